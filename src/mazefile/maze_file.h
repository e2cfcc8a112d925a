// Reading and writing maze files. Every reader returns either a whole maze or an error with the
// file and what is wrong; nothing half-read is ever passed on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/safe_writer.h"
#include "maze/error.h"
#include "maze/grid.h"
#include "maze/maze_document.h"

namespace kelvaro {

enum class MazeForm {
  kBinary,            // 1024 bytes, wall-byte encoding
  kBinaryNorthFirst,  // 1024 bytes, north-first nibbles (read only)
  kText,              // 34 lines of hexadecimal words
  kBinary16,          // 256 bytes, a 16x16 maze (read only, imported)
  kAsciiArt,          // posts, dashes and bars (read only, imported)
  kNum,               // one "x y N E S W" line per cell (imported)
};

struct LoadedMaze {
  WallMap walls{};
  int32_t fileKind = kFileKindBinary;  // 1 binary, 2 text; imported forms count as binary
  MazeForm form = MazeForm::kBinary;
  std::string title;      // the text form's title, else empty
  bool imported = false;  // read from a form this program never writes
  // Size and goals that the file itself offers (imported forms only).
  std::optional<int> width;
  std::optional<int> height;
  std::vector<int> goals;  // cell indices of every G cell, ascending (a 3x3 goal room has nine)
};

// A whole maze, or the error (with the file's name as its path) that kept it from being read.
using MazeReadResult = Result<LoadedMaze>;

// Reads any form; `name` is the error's path.
MazeReadResult ParseMaze(std::span<const uint8_t> bytes, const std::string& name);
MazeReadResult ReadMazeFile(const std::string& path);

inline constexpr std::size_t kBinaryFileSize = 1024;
inline constexpr std::size_t kBinary16FileSize = 256;
inline constexpr std::size_t kTextFileSize = 1520;

// The two forms the program writes.
std::vector<uint8_t> EncodeBinary(const WallMap& walls);
std::string EncodeText(const WallMap& walls);

// Exports for other tools; the readers above read them back to the same walls.
// A drawing of the south-west width x height corner (sizes are clamped to 1..32): posts 'o', walls
// "---" and '|', 'S' on the start cell, 'G' on the goal cells inside the area (a goal on the start
// cell shows 'G'), LF line ends. A side is drawn when either cell records it, in either nibble; the
// border is always drawn closed, as the boundary walls close it in every run.
std::string EncodeAsciiArt(const WallMap& walls, int width, int height, std::span<const int> goals);
// The 256-byte 16x16 form: byte x*16+y is cell (x, y) as a north-first nibble (North 1, East 2,
// South 4, West 8) of both nibbles of its wall byte. Empty when the maze does not fit: a wall bit
// in a cell outside the 16x16 corner, or a start cell without an East wall (its first byte would
// then not be read back in the north-first encoding).
std::optional<std::vector<uint8_t>> EncodeBinary16(const WallMap& walls);

// One "x y N E S W" line per cell of the width x height corner (sizes are clamped to 1..32), x
// by x, y = 0 the south row; a side is 1 when either cell records it, the border always. No goals.
std::string EncodeNum(const WallMap& walls, int width, int height);

// The binary form for FileKind 1, the text form for any other value.
Result<void> SaveMazeFile(const std::string& path, const WallMap& walls, int32_t fileKind);

}  // namespace kelvaro
