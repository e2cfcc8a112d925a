// The hit test of wall editing: picture pixels to bands of 11 scaled pixels, bands to edges.
#include "picture/wall_hit.h"

#include "picture/picture_geometry.h"

namespace kelvaro {

namespace {

constexpr int kTopBand = 2 * kColumns;  // the band of the north edge line, counted from the bottom

// The edge on `side` of (x, y), provided that cell lies in the grid: every edge leaves through
// here, so none can name a cell outside it.
std::optional<WallEdge> EdgeOf(int x, int y, uint8_t side) {
  if (x < 0 || x >= kColumns || y < 0 || y >= kColumns) return std::nullopt;
  return WallEdge{CellIndex(x, y), side};
}

}  // namespace

Band BandAt(int x, int y) {
  // Truncation toward zero throughout, also for positions left of or above the picture.
  const int sx = static_cast<int>(x * kHitScale);
  const int sy = static_cast<int>(y * kHitScale);
  return {(sx + kBandShift) / kBandWidth, kTopBand - (sy + kBandShift) / kBandWidth};
}

std::optional<WallEdge> WallEdgeAt(int x, int y) {
  // Even bands hold the grid lines, odd bands the insides of columns and rows.
  const auto [u, v] = BandAt(x, y);
  const int cx = u / 2;
  const int cy = v / 2;
  if (u % 2 != 0) {
    // A horizontal edge: the south side of (cx, cy); the parity of v does not matter here. The
    // north edge line belongs to row 31 alone.
    if (cy == kColumns) return EdgeOf(cx, kColumns - 1, kNorth);
    return EdgeOf(cx, cy, kSouth);
  }
  if (v % 2 == 0) return std::nullopt;  // a grid corner
  // A vertical edge: the west side of (cx, cy); the east edge line belongs to column 31 alone.
  if (cx == kColumns) return EdgeOf(kColumns - 1, cy, kEast);
  return EdgeOf(cx, cy, kWest);
}

void ToggleWallEdge(WallMap& walls, const WallEdge& edge) {
  if (IsWalled(walls[edge.cell], edge.side)) {
    RemoveWall(walls, edge.cell, edge.side);
  } else {
    AddWall(walls, edge.cell, edge.side);
  }
}

}  // namespace kelvaro
