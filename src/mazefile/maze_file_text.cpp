// The text form: 34 lines of "%x," numbers with CR LF, the north row first.
//
//   0x00000000,0x00000000,\r\n                              title bytes 0-7
//   0x00000000,0x00000000,\r\n                              title bytes 8-15
//   0x91111111,0x11111111,0x11111111,0x11111113,\r\n        row 31, cells x = 0..31 west to east
//   0x80000000,0x00000000,0x00000000,0x00000002,\r\n        row 30
//   ...
//   0xec444444,0x44444444,0x44444444,0x44444446,\r\n        row 0
//
// The title is the header words' bytes, each word most significant byte first, up to the first
// zero byte. A row digit is a north-first nibble (N 1, E 2, S 4, W 8); digit d (1..8) of word w
// (1..4) is cell x = 8(w-1) + d-1. Reading goes by numbers and commas, not by lines, so white
// space may stand before any number, and nothing after the 132nd number is looked at.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {
namespace {

constexpr int kHeaderNumbers = 4;
constexpr int kRowNumbers = kColumns * 4;
constexpr int kTextNumbers = kHeaderNumbers + kRowNumbers;

// The C locale's white space, as a formatted read skips it.
bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class NumberReader {
 public:
  NumberReader(std::span<const uint8_t> bytes, const std::string& name)
      : bytes_(bytes), name_(name) {}

  // Reads number `index` (1-based) as "%x,".
  Result<uint32_t> Next(int index) {
    size_t p = pos_;
    while (p < bytes_.size() && IsSpace(bytes_[p])) ++p;
    if (p == bytes_.size()) {
      Error error = Problem(ErrorCode::kTextEndsEarly, index, p);
      error.size = index - 1;
      return error;
    }
    const size_t start = p;
    if (p + 2 < bytes_.size() && bytes_[p] == '0' &&
        (bytes_[p + 1] == 'x' || bytes_[p + 1] == 'X') && HexValue(bytes_[p + 2]) >= 0) {
      p += 2;
    }
    uint64_t v = 0;
    const size_t firstDigit = p;
    for (; p < bytes_.size() && HexValue(bytes_[p]) >= 0; ++p) {
      v = v * 16 + static_cast<uint64_t>(HexValue(bytes_[p]));
      if (v > 0xFFFFFFFFu) return Problem(ErrorCode::kTextNumberTooLarge, index, start);
    }
    if (p == firstDigit) return Problem(ErrorCode::kTextNotHex, index, start);
    if (p == bytes_.size() || bytes_[p] != ',')
      return Problem(ErrorCode::kTextNoComma, index, start);
    pos_ = p + 1;
    return static_cast<uint32_t>(v);
  }

 private:
  int LineAt(size_t p) const {
    int line = 1;
    for (size_t i = 0; i < p && i < bytes_.size(); ++i) line += bytes_[i] == '\n';
    return line;
  }

  Error Problem(ErrorCode code, int index, size_t at) const {
    Error error = Failure(name_, code);
    error.item = index;
    error.line = LineAt(at);
    return error;
  }

  std::span<const uint8_t> bytes_;
  const std::string& name_;
  size_t pos_ = 0;
};

}  // namespace

MazeReadResult ParseText(std::span<const uint8_t> bytes, const std::string& name) {
  NumberReader reader(bytes, name);
  uint32_t numbers[kTextNumbers];
  for (int i = 0; i < kTextNumbers; ++i) {
    const Result<uint32_t> number = reader.Next(i + 1);
    if (!number) return number.error();
    numbers[i] = *number;
  }

  LoadedMaze maze;
  maze.fileKind = kFileKindText;
  maze.form = MazeForm::kText;
  char title[4 * kHeaderNumbers];
  for (int b = 0; b < 4 * kHeaderNumbers; ++b)
    title[b] = static_cast<char>((numbers[b / 4] >> (24 - 8 * (b % 4))) & 0xFF);
  maze.title.assign(title, std::find(std::begin(title), std::end(title), '\0'));
  for (int i = 0; i < kColumns; ++i) {
    for (int w = 1; w <= 4; ++w) {
      const uint32_t word = numbers[kHeaderNumbers + 4 * i + (w - 1)];
      for (int d = 1; d <= 8; ++d) {
        const uint8_t nibble = (word >> (4 * (8 - d))) & 0x0F;
        maze.walls[CellIndex(8 * (w - 1) + d - 1, kColumns - 1 - i)] = Rotate(nibble, kTurnRight);
      }
    }
  }
  return maze;
}

}  // namespace mazefile_detail

std::string EncodeText(const WallMap& walls) {
  std::string out;
  out.reserve(kTextFileSize);
  char line[64];
  for (int i = 0; i < 2; ++i) {
    std::snprintf(line, sizeof line, "0x%08x,0x%08x,\r\n", 0u, 0u);
    out += line;
  }
  for (int i = 0; i < kColumns; ++i) {
    const int y = kColumns - 1 - i;
    uint32_t words[4] = {};
    for (int w = 1; w <= 4; ++w) {
      for (int d = 1; d <= 8; ++d) {
        // Only the low nibble is written: the form has one digit per cell.
        const uint32_t nibble =
            Rotate(walls[CellIndex(8 * (w - 1) + d - 1, y)] & 0x0F, kTurnLeft) & 0x0F;
        words[w - 1] |= nibble << (4 * (8 - d));
      }
    }
    std::snprintf(line, sizeof line, "0x%08x,0x%08x,0x%08x,0x%08x,\r\n", words[0], words[1],
                  words[2], words[3]);
    out += line;
  }
  return out;
}

}  // namespace kelvaro
