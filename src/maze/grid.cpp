// Wall writers of the grid model.
#include "maze/grid.h"

namespace kelvaro {

void AddWall(WallMap& walls, int cell, uint8_t side) {
  walls[cell] |= side;
  if (const int n = NeighbourInGrid(cell, side); n >= 0) walls[n] |= Rotate(side, kReverse);
}

void RemoveWall(WallMap& walls, int cell, uint8_t side) {
  walls[cell] &= static_cast<uint8_t>(~side);
  if (const int n = NeighbourInGrid(cell, side); n >= 0)
    walls[n] &= static_cast<uint8_t>(~Rotate(side, kReverse));
}

void OrBoundaryWalls(WallMap& walls, int width, int height) {
  // The engine's size is 0 until valid settings are applied, and a refused setting leaves it so;
  // such a size would walk the boundary off the grid.
  if (width < kMinMazeSize || width > kMaxMazeSize || height < kMinMazeSize ||
      height > kMaxMazeSize) {
    return;
  }
  for (int y = 0; y <= height - 1; ++y) walls[CellIndex(0, y)] |= kWest;
  for (int x = 0; x <= width - 1; ++x) walls[CellIndex(x, height - 1)] |= kNorth;
  for (int y = height - 1; y >= 0; --y) walls[CellIndex(width - 1, y)] |= kEast;
  for (int x = width - 1; x >= 0; --x) walls[CellIndex(x, 0)] |= kSouth;
}

void ApplyStartAndBoundaryWalls(WallMap& walls, int width, int height) {
  walls[kStartCell] = kEast;
  walls[CellIndex(1, 0)] = kWest;
  OrBoundaryWalls(walls, width, height);
}

WallMap NewMazeWalls(int width, int height) {
  WallMap walls{};
  ApplyStartAndBoundaryWalls(walls, width, height);
  return walls;
}

}  // namespace kelvaro
