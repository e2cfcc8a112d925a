// The blocked test on the half-cell grid.
#include "mouse/half_grid.h"

#include <algorithm>

namespace kelvaro::mouse {

namespace {

constexpr int kMaxHalf = kHalfCells - 1;

bool InGrid(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kColumns; }

bool Walled(const WallMap& walls, int x, int y, uint8_t side) {
  // A cell off the grid has no floor to stand on: treat its sides as walls.
  return !InGrid(x, y) || IsWalled(walls[CellIndex(x, y)], side);
}

}  // namespace

uint8_t SideOf(int heading) {
  switch (heading) {
    case kN:
      return kNorth;
    case kE:
      return kEast;
    case kS:
      return kSouth;
    case kW:
      return kWest;
    default:
      return 0;
  }
}

bool Blocked(const WallMap& walls, HalfPoint p, int heading) {
  const int du = kHeadingDu[heading], dv = kHeadingDv[heading];
  const HalfPoint q = Advanced(p, heading);
  if (q.u < 0 || q.v < 0 || q.u > kMaxHalf || q.v > kMaxHalf) return true;
  const bool uEven = p.u % 2 == 0, vEven = p.v % 2 == 0;
  if (!uEven && !vEven) {
    // A centre: diagonals point at a corner post; a straight heading meets the cell's own side.
    if (IsDiagonal(heading)) return true;
    return Walled(walls, p.u / 2, p.v / 2, SideOf(heading));
  }
  if (uEven && vEven) return true;  // a corner post; the mouse never stands there
  if (uEven) {
    // The midpoint of a west/east side: along it towards a post, across it into a centre.
    if (du == 0) return true;
    if (dv == 0) return false;
    // A diagonal crosses the cell it enters and lands on that cell's north or south side.
    const int x = du > 0 ? p.u / 2 : p.u / 2 - 1;
    return Walled(walls, x, p.v / 2, dv > 0 ? kNorth : kSouth);
  }
  // The midpoint of a south/north side.
  if (dv == 0) return true;
  if (du == 0) return false;
  const int y = dv > 0 ? p.v / 2 : p.v / 2 - 1;
  return Walled(walls, p.u / 2, y, du > 0 ? kEast : kWest);
}

bool BlockedWithin(const WallMap& walls, HalfPoint p, int heading, int64_t halfSteps) {
  // The grid is closed off at its edge, so a long query ends there at the latest.
  for (int64_t i = 0; i < std::max<int64_t>(halfSteps, 1); ++i) {
    if (Blocked(walls, p, heading)) return true;
    p = Advanced(p, heading);
  }
  return false;
}

}  // namespace kelvaro::mouse
