// The binary forms: 1024 bytes in cell index order, and the 256-byte 16x16 form of contest
// collections.
//
//   offset:  0    1    2  ...  31   32   33  ...  1023
//   cell:  (0,0)(0,1)(0,2)...(0,31)(1,0)(1,1)...(31,31)    column by column, south to north
//
// Wall-byte encoding: each byte is the wall byte as the document holds it (W 1, N 2, E 4, S 8 and
// the same in the high nibble). North-first encoding: the low nibble reads N 1, E 2, S 4, W 8 and
// the high nibble is ignored. A first byte with a bit of 0x22 set means north-first, because the
// start cell never has a North wall of its own in the wall-byte encoding.
//
// The 16x16 form: byte x*16+y is cell (x, y), same first-byte rule; contest files start with 0x0E.
#include <algorithm>

#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {
namespace {

bool IsNorthFirst(uint8_t firstByte) { return (firstByte & kNorth) != 0; }

uint8_t DecodeByte(uint8_t byte, bool northFirst) {
  return northFirst ? Rotate(byte & 0x0F, kTurnRight) : byte;
}

}  // namespace

MazeReadResult ParseBinary(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() < kBinaryFileSize) {
    Error error = Failure(name, ErrorCode::kBinaryWrongSize);
    error.size = static_cast<long long>(bytes.size());
    return error;
  }
  LoadedMaze maze;
  maze.fileKind = kFileKindBinary;
  const bool northFirst = IsNorthFirst(bytes[0]);
  maze.form = northFirst ? MazeForm::kBinaryNorthFirst : MazeForm::kBinary;
  // Anything past the 1024th byte is not part of the maze.
  for (int cell = 0; cell < kCells; ++cell) maze.walls[cell] = DecodeByte(bytes[cell], northFirst);
  return maze;
}

MazeReadResult ParseBinary16(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() != kBinary16FileSize) {
    Error error = Failure(name, ErrorCode::kBinary16WrongSize);
    error.size = static_cast<long long>(bytes.size());
    return error;
  }
  LoadedMaze maze;
  maze.fileKind = kFileKindBinary;
  maze.form = MazeForm::kBinary16;
  maze.imported = true;
  maze.width = 16;
  maze.height = 16;
  const bool northFirst = IsNorthFirst(bytes[0]);
  for (int i = 0; i < 256; ++i)
    maze.walls[CellIndex(i / 16, i % 16)] = DecodeByte(bytes[i], northFirst);
  return maze;
}

}  // namespace mazefile_detail

std::vector<uint8_t> EncodeBinary(const WallMap& walls) {
  return std::vector<uint8_t>(walls.begin(), walls.end());
}

std::optional<std::vector<uint8_t>> EncodeBinary16(const WallMap& walls) {
  for (int cell = 0; cell < kCells; ++cell) {
    if ((CellX(cell) >= 16 || CellY(cell) >= 16) && walls[cell] != 0) return std::nullopt;
  }
  if (!IsWalled(walls[kStartCell], kEast)) return std::nullopt;
  std::vector<uint8_t> bytes(kBinary16FileSize);
  for (int i = 0; i < 256; ++i) {
    const uint8_t w = walls[CellIndex(i / 16, i % 16)];
    // Either nibble marks a wall; the file has room for one.
    bytes[i] = Rotate(static_cast<uint8_t>((w | (w >> 4)) & 0x0F), kTurnLeft) & 0x0F;
  }
  return bytes;
}

}  // namespace kelvaro
