// The mouse program's geometry: eight headings on the half-cell grid, half steps, and the blocked
// test behind every wall query and move, read from the maze's wall bytes.
//
//   half-cell coordinates (u, v) of cell (x, y):
//
//        (2x,2y+2)  (2x+1,2y+2)  (2x+2,2y+2)      corner   N side   corner
//        (2x,2y+1)  (2x+1,2y+1)  (2x+2,2y+1)      W side   centre   E side
//        (2x,2y)    (2x+1,2y)    (2x+2,2y)        corner   S side   corner
//
// The mouse stands on a centre (both odd) or a side midpoint (one even), never on a corner.
#pragma once

#include <array>
#include <cstdint>

#include "maze/grid.h"

namespace kelvaro::mouse {

// Clockwise from north: one step of the index is a 45 degree turn to the right.
enum Heading : int { kN = 0, kNE, kE, kSE, kS, kSW, kW, kNW };
inline constexpr int kHeadings = 8;
inline constexpr std::array<const char*, kHeadings> kHeadingNames = {"N", "NE", "E", "SE",
                                                                     "S", "SW", "W", "NW"};

// Turns in eighths of a full turn (positive to the right).
constexpr int Turned(int heading, int eighths) { return ((heading + eighths) % 8 + 8) % 8; }
constexpr bool IsDiagonal(int heading) { return heading % 2 != 0; }

struct HalfPoint {
  int u = 1;
  int v = 1;
  bool operator==(const HalfPoint&) const = default;
};

struct HalfPose {
  HalfPoint at;
  int heading = kN;
  bool operator==(const HalfPose&) const = default;
};

inline constexpr HalfPoint kStartCentre = {1, 1};

constexpr HalfPoint CellCentre(int x, int y) { return {2 * x + 1, 2 * y + 1}; }
constexpr bool IsCentre(HalfPoint p) { return p.u % 2 != 0 && p.v % 2 != 0; }
// The cell a point belongs to: its own cell for a centre, the one to the north or east of a side.
constexpr int CellXOf(HalfPoint p) { return p.u / 2; }
constexpr int CellYOf(HalfPoint p) { return p.v / 2; }

int HeadingDu(int heading);
int HeadingDv(int heading);
constexpr HalfPoint Advanced(HalfPoint p, int heading, int steps = 1);

// The wall side a 90 degree heading faces, as a direction code of src/maze.
uint8_t SideOf(int heading);

// True when one half step from `p` along `heading` is blocked in `walls`.
bool Blocked(const WallMap& walls, HalfPoint p, int heading);

// True when any of the `halfSteps` half steps ahead is blocked (fewer than one counts as one).
bool BlockedWithin(const WallMap& walls, HalfPoint p, int heading, int64_t halfSteps);

namespace detail {
inline constexpr std::array<int, kHeadings> kDu = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr std::array<int, kHeadings> kDv = {1, 1, 0, -1, -1, -1, 0, 1};
}  // namespace detail

constexpr HalfPoint Advanced(HalfPoint p, int heading, int steps) {
  return {p.u + steps * detail::kDu[heading], p.v + steps * detail::kDv[heading]};
}

}  // namespace kelvaro::mouse
