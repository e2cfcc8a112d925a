// The maze model every other part shares: the 32x32 grid and its cell index, the wall byte,
// direction codes with their move deltas, the rotation table and the boundary walls.
#pragma once

#include <array>
#include <cstdint>

namespace kelvaro {

inline constexpr int kColumns = 32;  // and rows: the grid is always 32x32
inline constexpr int kCells = kColumns * kColumns;
inline constexpr int kMinMazeSize = 1;
inline constexpr int kMaxMazeSize = kColumns;
inline constexpr int kStartCell = 0;
inline constexpr uint8_t kMapSet = 255;  // a set entry of a byte map

// A heading or a wall side: the same bit in both nibbles.
inline constexpr uint8_t kWest = 0x11;
inline constexpr uint8_t kNorth = 0x22;
inline constexpr uint8_t kEast = 0x44;
inline constexpr uint8_t kSouth = 0x88;
inline constexpr std::array<uint8_t, 4> kDirections = {kWest, kNorth, kEast, kSouth};

// The mouse's own frame uses the same bit positions; it coincides with the absolute one facing
// west.
inline constexpr uint8_t kFront = 0x11;
inline constexpr uint8_t kRight = 0x22;
inline constexpr uint8_t kBack = 0x44;
inline constexpr uint8_t kLeft = 0x88;

// Rotation table columns.
inline constexpr int kSame = 0;
inline constexpr int kTurnRight = 1;
inline constexpr int kReverse = 2;
inline constexpr int kTurnLeft = 3;

using WallMap = std::array<uint8_t, kCells>;
using ByteMap = std::array<uint8_t, kCells>;
using IntMap = std::array<int32_t, kCells>;

constexpr int CellIndex(int x, int y) { return x * kColumns + y; }
constexpr int CellX(int cell) { return cell / kColumns; }
constexpr int CellY(int cell) { return cell % kColumns; }

constexpr int MoveDelta(uint8_t direction) {
  switch (direction) {
    case kWest:
      return -kColumns;
    case kNorth:
      return 1;
    case kEast:
      return kColumns;
    case kSouth:
      return -1;
    default:
      return 0;
  }
}

constexpr bool IsWalled(uint8_t wallByte, uint8_t side) { return (wallByte & side) != 0; }

// Row n, column k: n rotated left by k places within four bits, in both nibbles. Rotating left
// takes West to North, so column 1 turns right, 2 reverses and 3 turns left.
inline constexpr std::array<std::array<uint8_t, 4>, 16> kRotation = [] {
  std::array<std::array<uint8_t, 4>, 16> table{};
  for (int n = 0; n < 16; ++n) {
    for (int k = 0; k < 4; ++k) {
      const int r = ((n << k) | (n >> (4 - k))) & 0x0F;
      table[n][k] = static_cast<uint8_t>(r * 0x11);
    }
  }
  return table;
}();

constexpr uint8_t Rotate(uint8_t value, int column) { return kRotation[value & 0x0F][column]; }

// The column that turns the mouse's relative frame into absolute sides for a heading.
constexpr int HeadingColumn(uint8_t heading) {
  switch (heading) {
    case kNorth:
      return 1;
    case kEast:
      return 2;
    case kSouth:
      return 3;
    default:
      return 0;
  }
}

constexpr uint8_t RelativeToAbsolute(uint8_t relative, uint8_t heading) {
  return Rotate(relative, HeadingColumn(heading));
}

// The cell across `side`, or -1 when that side is the edge of the grid.
constexpr int NeighbourInGrid(int cell, uint8_t side) {
  const int x = CellX(cell), y = CellY(cell);
  switch (side) {
    case kWest:
      return x > 0 ? cell - kColumns : -1;
    case kNorth:
      return y < kColumns - 1 ? cell + 1 : -1;
    case kEast:
      return x < kColumns - 1 ? cell + kColumns : -1;
    case kSouth:
      return y > 0 ? cell - 1 : -1;
    default:
      return -1;
  }
}

// Add or remove a wall on both cells that share it (one cell only at the grid's edge).
void AddWall(WallMap& walls, int cell, uint8_t side);
void RemoveWall(WallMap& walls, int cell, uint8_t side);

// ORs the boundary walls of a width x height maze into `walls`; a size outside 1..32 adds none.
void OrBoundaryWalls(WallMap& walls, int width, int height);

// The start cell's east wall on both sides, then the boundary walls: what a reset of the
// known-wall map gives on top of `walls`.
void ApplyStartAndBoundaryWalls(WallMap& walls, int width, int height);

// A fresh maze of the given size: the known-wall map right after a full reset.
WallMap NewMazeWalls(int width, int height);

}  // namespace kelvaro
