// Shared by the readers and writers of src/mazefile; not part of the public interface.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "mazefile/maze_file.h"

namespace kelvaro::mazefile_detail {

// An error of the file `name`.
Error Failure(const std::string& name, ErrorCode code);

// Each assumes ParseMaze has already picked its form from the first bytes and the size.
MazeReadResult ParseBinary(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseBinary16(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseText(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseNum(std::span<const uint8_t> bytes, const std::string& name);
// A first line of six whole numbers: no other form starts so.
bool LooksLikeNum(std::span<const uint8_t> bytes);
// `cut`: the bytes are the beginning of a longer file.
MazeReadResult ParseAsciiArt(std::span<const uint8_t> bytes, const std::string& name,
                             bool cut = false);
// Text that is neither form's first byte: a byte-order mark, blank lines or spaces before a
// drawing or the numbers of the text form, or text that is no maze at all.
MazeReadResult ParsePlainText(std::span<const uint8_t> bytes, const std::string& name, bool cut);
// True for what no binary maze is: a byte-order mark, or only printable ASCII, tabs, line ends
// and whole UTF-8 characters.
bool IsPlainText(std::span<const uint8_t> bytes);

}  // namespace kelvaro::mazefile_detail
