// Wall editing without a window: which cell edge a press on the maze picture hits, and the toggle
// of that edge on both cells that share it. The maze window calls these from its mouse handler.
// Free of Qt, like the geometry it reads.
#pragma once

#include <cstdint>
#include <optional>

#include "maze/grid.h"

namespace kelvaro {

// The edge a press hits, named from the cell that decides its state: the south or west side of a
// cell, or at the far edges of the grid the east side of column 31 or the north side of row 31.
// The cell always lies in the grid.
struct WallEdge {
  int cell = 0;
  uint8_t side = 0;
  bool operator==(const WallEdge&) const = default;
};

// The lattice band (see picture_geometry.h) that holds picture position (x, y); bands run on
// beyond the picture on every side.
struct Band {
  int u = 0;
  int v = 0;
  bool operator==(const Band&) const = default;
};
Band BandAt(int x, int y);

// The edge at picture position (x, y), or none for a grid corner or a press beyond the grid.
std::optional<WallEdge> WallEdgeAt(int x, int y);

// Removes the wall when the deciding cell has it, adds it otherwise; the neighbour always follows,
// so an edge whose two sides disagreed ends up consistent.
void ToggleWallEdge(WallMap& walls, const WallEdge& edge);

}  // namespace kelvaro
