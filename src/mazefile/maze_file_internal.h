// Shared by the readers and writers of src/mazefile; not part of the public interface.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "mazefile/maze_file.h"

namespace kelvaro::mazefile_detail {

// An error of the file `name`.
Error Failure(const std::string& name, ErrorCode code);

// Each assumes ParseMaze has already picked its form from the first byte and the size.
MazeReadResult ParseBinary(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseBinary16(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseText(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ParseAsciiArt(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace kelvaro::mazefile_detail
