// The hit test of wall editing: picture pixels to bands of 11 scaled pixels, bands to edges.
#include "maze/wall_hit.h"

namespace kelvaro {

namespace {

constexpr int kBand = 11;
constexpr int kTopBand = 2 * kColumns;  // the band of the north edge line, counted from the bottom

}  // namespace

std::optional<WallEdge> WallEdgeAt(int x, int y) {
  // The picture's pitch is 22.5 pixels, two bands of 11 after scaling by 0.975; even bands hold
  // the grid lines, odd bands the insides of columns and rows. Truncation toward zero throughout.
  const int sx = static_cast<int>(x * 0.975);
  const int sy = static_cast<int>(y * 0.975);
  const int u = (sx + 3) / kBand;
  const int v = kTopBand - (sy + 3) / kBand;
  const int cx = u / 2;
  const int cy = v / 2;
  if (u % 2 != 0) {
    // A horizontal edge: the south side of (cx, cy); the parity of v does not matter here.
    if (cx < 0 || cx >= kColumns || cy < 0) return std::nullopt;
    if (cy == kColumns) return WallEdge{CellIndex(cx, kColumns - 1), kNorth};
    return WallEdge{CellIndex(cx, cy), kSouth};
  }
  if (v % 2 == 0) return std::nullopt;  // a grid corner
  if (cx < 0 || cx > kColumns || cy < 0 || cy >= kColumns) return std::nullopt;
  if (cx == kColumns) return WallEdge{CellIndex(kColumns - 1, cy), kEast};
  return WallEdge{CellIndex(cx, cy), kWest};
}

void ToggleWallEdge(WallMap& walls, const WallEdge& edge) {
  if (IsWalled(walls[edge.cell], edge.side)) {
    RemoveWall(walls, edge.cell, edge.side);
  } else {
    AddWall(walls, edge.cell, edge.side);
  }
}

}  // namespace kelvaro
