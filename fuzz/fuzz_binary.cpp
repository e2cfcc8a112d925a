// The binary forms: 1024 bytes in either encoding, longer files, and the 256-byte 16x16 form.
#include <algorithm>
#include <vector>

#include "fuzz_check.h"
#include "mazefile/maze_file_internal.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  // Keep the input binary: plain text (blank lines before a drawing, say) and these first bytes
  // belong to the text form and the drawings. 0x80 starts no UTF-8 character and no BOM.
  if (!bytes.empty() && (bytes[0] == '0' || bytes[0] == 'o' || bytes[0] == '+' ||
                         mazefile_detail::IsPlainText(bytes)))
    bytes[0] = 0x80;
  const MazeReadResult r = ParseMaze(bytes, fuzz::kName);
  fuzz::CheckResult(r);
  if (!r) return 0;
  const LoadedMaze& m = *r;
  switch (m.form) {
    case MazeForm::kBinary:
      fuzz::Check(std::equal(m.walls.begin(), m.walls.end(), bytes.begin()), "raw bytes kept");
      break;
    case MazeForm::kBinaryNorthFirst: {
      // Both nibbles are equal, so the text form carries the maze whole.
      const std::string text = EncodeText(m.walls);
      const MazeReadResult again = ParseMaze(
          std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), fuzz::kName);
      fuzz::Check(again && again->walls == m.walls, "text round trip");
      break;
    }
    case MazeForm::kBinary16:
      for (int c = 0; c < kCells; ++c) {
        if (CellX(c) >= 16 || CellY(c) >= 16) fuzz::Check(m.walls[c] == 0, "16x16 corner only");
      }
      if (const auto again = EncodeBinary16(m.walls); again && (bytes[0] & 0x22)) {
        const MazeReadResult back = ParseMaze(*again, fuzz::kName);
        fuzz::Check(back && back->walls == m.walls, "16x16 round trip");
      }
      break;
    default:
      fuzz::Check(false, "a binary input read as another form");
  }
  return 0;
}
