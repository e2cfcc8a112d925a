// Telling the forms apart, and reading maze files from disk (through the small-file reader).
#include <algorithm>
#include <array>
#include <cctype>

#include "files/small_file.h"
#include "files/utf8.h"
#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {

Error Failure(const std::string& name, ErrorCode code) {
  Error error;
  error.code = code;
  error.path = name;
  return error;
}

}  // namespace mazefile_detail

namespace {

using mazefile_detail::Failure;

// The text form's numbers may be preceded by any amount of white space; past this much a file is
// no maze anyone made, and only its beginning is looked at.
constexpr size_t kReadLimit = size_t{1} << 20;

constexpr std::array<uint8_t, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};

}  // namespace

namespace mazefile_detail {

bool IsPlainText(std::span<const uint8_t> bytes) {
  if (bytes.size() >= kByteOrderMark.size() &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), bytes.begin()))
    return true;
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t c = bytes[i];
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F)) {
      ++i;
      continue;
    }
    // A whole UTF-8 character of two to four bytes, as a title in any language would have.
    const size_t length =
        c >= 0x80 ? Utf8Length({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, i) : 0;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

MazeReadResult ParsePlainText(std::span<const uint8_t> bytes, const std::string& name, bool cut) {
  if (bytes.size() >= kByteOrderMark.size() &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), bytes.begin()))
    bytes = bytes.subspan(kByteOrderMark.size());
  size_t p = 0, line = 1, lineStart = 0;
  for (; p < bytes.size() && std::isspace(bytes[p]); ++p) {
    if (bytes[p] == '\n') {
      ++line;
      lineStart = p + 1;
    }
  }
  if (p == bytes.size()) return Failure(name, ErrorCode::kBlankText);
  const char c = static_cast<char>(bytes[p]);
  if (c == 'o' || c == '+') {
    if (p != lineStart) {
      Error error = Failure(name, ErrorCode::kArtIndented);
      error.line = static_cast<int>(line);
      error.column = static_cast<int>(p - lineStart + 1);
      return error;
    }
    return ParseAsciiArt(bytes, name, cut);
  }
  // The text form's reading skips white space before every number, "0x" or not.
  if (std::isxdigit(static_cast<unsigned char>(c))) return ParseText(bytes, name);
  // What the line starts with, up to 20 bytes and not in the middle of a character.
  size_t end = p;
  while (end < bytes.size() && end < p + 20 && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  while (end < bytes.size() && end > p && (bytes[end] & 0xC0) == 0x80) --end;
  const std::string start(bytes.begin() + static_cast<std::ptrdiff_t>(p),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
  Error error = Failure(name, ErrorCode::kNotAMaze);
  error.line = static_cast<int>(line);
  error.value = start;
  return error;
}

}  // namespace mazefile_detail

namespace {

// Reads whatever form the bytes are in; `cut` when they are the beginning of a longer file.
MazeReadResult ParseMazeBytes(std::span<const uint8_t> bytes, const std::string& name, bool cut) {
  using namespace mazefile_detail;
  if (bytes.empty()) return Failure(name, ErrorCode::kEmptyFile);
  // A text file starts with the '0' of "0x"; a drawing with a post. Neither byte can start a
  // binary file this program writes: both have a bit of 0x22 but not the boundary walls of 0xDD.
  // The text form's numbers are hexadecimal with commas; six plain numbers start a cell list.
  if (LooksLikeNum(bytes)) return ParseNum(bytes, name);
  if (bytes[0] == '0') return ParseText(bytes, name);
  if (bytes[0] == 'o' || bytes[0] == '+') return ParseAsciiArt(bytes, name, cut);
  // Binary mazes are full of control bytes (0x00, 0x11) and bytes that are no UTF-8: text that
  // starts some other way is still text, never 1024 wall bytes.
  if (IsPlainText(bytes)) return ParsePlainText(bytes, name, cut);
  if (bytes.size() == kBinary16FileSize) return ParseBinary16(bytes, name);
  return ParseBinary(bytes, name);
}

}  // namespace

MazeReadResult ParseMaze(std::span<const uint8_t> bytes, const std::string& name) {
  return ParseMazeBytes(bytes, name, false);
}

MazeReadResult ReadMazeFile(const std::string& path) {
  SmallFileOptions options;
  options.limit = kReadLimit;
  options.larger = SmallFileOptions::Larger::kCut;
  Result<SmallFile> file = ReadSmallFile(path, options);
  if (!file) return file.error();
  return ParseMazeBytes(file->bytes, path, file->cut);
}

Result<void> SaveMazeFile(const std::string& path, const WallMap& walls, int32_t fileKind) {
  if (fileKind == kFileKindBinary) return WriteFileSafely(path, EncodeBinary(walls));
  const std::string text = EncodeText(walls);
  return WriteFileSafely(path,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kelvaro
