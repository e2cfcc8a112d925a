// The mouse program's geometry: its names for the eight headings, points and poses on the
// half-cell lattice of maze/half_cells.h, half steps, and the blocked test behind every wall query
// and move, read from the maze's wall bytes. The mouse stands on a centre or a side midpoint,
// never on a post.
#pragma once

#include <array>
#include <cstdint>

#include "maze/grid.h"
#include "maze/half_cells.h"

namespace kelvaro::mouse {

// The headings of maze/half_cells.h as the protocol names them.
enum Heading : int { kN = kHeadingNorth, kNE, kE, kSE, kS, kSW, kW, kNW };
inline constexpr std::array<const char*, kHeadings> kHeadingNames = {"N", "NE", "E", "SE",
                                                                     "S", "SW", "W", "NW"};

using ::kelvaro::HalfPoint;
inline constexpr HalfPoint kStartCentre = {1, 1};

// Where the mouse stands and faces; by default at the start, facing north.
struct HalfPose {
  HalfPoint at = kStartCentre;
  int heading = kN;
  bool operator==(const HalfPose&) const = default;
};

constexpr HalfPoint CellCentre(int x, int y) { return {2 * x + 1, 2 * y + 1}; }
constexpr bool IsCentre(HalfPoint p) { return IsCellCentre(p.u, p.v); }
// The cell a point belongs to: its own cell for a centre, the one to the north or east of a side.
constexpr int CellXOf(HalfPoint p) { return p.u / 2; }
constexpr int CellYOf(HalfPoint p) { return p.v / 2; }

constexpr HalfPoint Advanced(HalfPoint p, int heading, int steps = 1);

// The wall side a 90 degree heading faces, as a direction code of src/maze.
uint8_t SideOf(int heading);

// True when one half step from `p` along `heading` is blocked in `walls`.
bool Blocked(const WallMap& walls, HalfPoint p, int heading);

// True when any of the `halfSteps` half steps ahead is blocked (fewer than one counts as one).
bool BlockedWithin(const WallMap& walls, HalfPoint p, int heading, int64_t halfSteps);

constexpr HalfPoint Advanced(HalfPoint p, int heading, int steps) {
  return {p.u + steps * kHeadingDu[heading], p.v + steps * kHeadingDv[heading]};
}

}  // namespace kelvaro::mouse
