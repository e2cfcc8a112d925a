// The text form: numbers, commas and white space in any arrangement.
#include <vector>

#include "fuzz_check.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  // The first byte '0' is what makes a file text.
  if (size == 0 || data[0] != '0') bytes.push_back('0');
  bytes.insert(bytes.end(), data, data + size);
  const MazeReadResult r = ParseMaze(bytes, fuzz::kName);
  fuzz::CheckResult(r);
  if (!r) return 0;
  // Six plain numbers on the first line make a cell list, the one other form that may start so.
  if (r->form == MazeForm::kNum) {
    const std::string cells = EncodeNum(r->walls, r->width.value_or(32), r->height.value_or(32));
    const MazeReadResult again = ParseMaze(
        std::span(reinterpret_cast<const uint8_t*>(cells.data()), cells.size()), fuzz::kName);
    fuzz::Check(
        again && again->form == MazeForm::kNum &&
            EncodeNum(again->walls, again->width.value_or(32), again->height.value_or(32)) == cells,
        "cell list round trip");
    return 0;
  }
  fuzz::Check(r->form == MazeForm::kText && r->fileKind == kFileKindText, "read as text");
  fuzz::Check(r->title.size() <= 16 && r->title.find('\0') == std::string::npos, "title");
  const std::string text = EncodeText(r->walls);
  fuzz::Check(text.size() == kTextFileSize, "1520 bytes written");
  const MazeReadResult again =
      ParseMaze(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), fuzz::kName);
  fuzz::Check(again && again->walls == r->walls, "text round trip");
  return 0;
}
