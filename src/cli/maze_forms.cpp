// Encoding a maze in a chosen form, with the reason when the 16x16 form cannot hold it.
#include "cli/maze_forms.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "cli/cli_common.h"
#include "cli/error_text.h"
#include "mazefile/maze_file.h"

namespace kelvaro::cli {

namespace {

constexpr int kSmallSize = 16;

// Why EncodeBinary16 refused: the first walled cell outside the corner, or the start cell.
std::string WhyNotBinary16(const WallMap& walls) {
  for (int cell = 0; cell < kCells; ++cell) {
    if ((CellX(cell) >= kSmallSize || CellY(cell) >= kSmallSize) && walls[cell] != 0) {
      return "cell (" + std::to_string(CellX(cell)) + ", " + std::to_string(CellY(cell)) +
             ") lies outside 16x16 and has walls";
    }
  }
  return "the start cell has no east wall, and a 16x16 file without one is not read back as such";
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

OutputForm ParseOutputForm(const std::string& name) {
  if (name == "binary") return OutputForm::kBinary;
  if (name == "text") return OutputForm::kText;
  if (name == "art") return OutputForm::kArt;
  if (name == "binary16") return OutputForm::kBinary16;
  if (name == "num") return OutputForm::kNum;
  throw UsageError("'" + name + "' is not one of binary, text, art, binary16, num");
}

OutputForm FormForPath(const std::string& path) {
  std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tail == ".txt") return OutputForm::kArt;
  return tail == ".num" ? OutputForm::kNum : OutputForm::kBinary;
}

std::vector<uint8_t> EncodeMaze(OutputForm form, const WallMap& walls, int width, int height,
                                std::span<const int> goals, const std::string& outPath) {
  switch (form) {
    case OutputForm::kBinary:
      // The first byte chooses the encoding when the file is read: with a north wall on the start
      // cell it chooses the north-first one, and the file reads back as another maze.
      if (IsWalled(walls[kStartCell], kNorth)) {
        throw UsageError(outPath +
                         ": the start cell has a north wall, which the binary form cannot hold "
                         "(the file would read back as a different maze); write the text form "
                         "with --to text");
      }
      return EncodeBinary(walls);
    case OutputForm::kText:
      return Bytes(EncodeText(walls));
    case OutputForm::kArt:
      return Bytes(EncodeAsciiArt(walls, width, height, goals));
    case OutputForm::kNum:
      return Bytes(EncodeNum(walls, width, height));
    case OutputForm::kBinary16:
      if (auto bytes = EncodeBinary16(walls)) return *bytes;
      throw UsageError(outPath +
                       ": the maze does not fit the 16x16 form: " + WhyNotBinary16(walls));
  }
  throw std::logic_error("unknown output form");
}

void WriteMaze(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path == kStandardOutput) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      throw std::runtime_error(std::string("cannot write to standard output: ") +
                               std::strerror(errno));
    }
    return;
  }
  if (auto written = WriteFileSafely(path, bytes); !written)
    throw std::runtime_error(ErrorText(written.error()));
}

}  // namespace kelvaro::cli
