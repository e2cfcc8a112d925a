// The half-cell lattice and the eight headings on it: where the mouse programs move, where the
// fast-run search plans, and what the pictures draw through.
//
//   half-cell coordinates (u, v) of cell (x, y):
//
//        (2x,2y+2)  (2x+1,2y+2)  (2x+2,2y+2)      post     N side   post
//        (2x,2y+1)  (2x+1,2y+1)  (2x+2,2y+1)      W side   centre   E side
//        (2x,2y)    (2x+1,2y)    (2x+2,2y)        post     S side   post
#pragma once

#include <array>

#include "maze/grid.h"

namespace kelvaro {

// u and v run from 0 to 2 * kColumns.
inline constexpr int kHalfCells = 2 * kColumns + 1;

// A point of the lattice.
struct HalfPoint {
  int u = 0;
  int v = 0;
  bool operator==(const HalfPoint&) const = default;
};

// Both odd: a cell centre. One odd: the middle of a side. Both even: a post.
constexpr bool IsCellCentre(int u, int v) { return u % 2 != 0 && v % 2 != 0; }

// Clockwise from north: one step of the index is a 45 degree turn to the right; even headings run
// along the walls, odd ones diagonally.
inline constexpr int kHeadings = 8;
inline constexpr int kHeadingNorth = 0;

// One half step along each heading.
inline constexpr std::array<int, kHeadings> kHeadingDu = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr std::array<int, kHeadings> kHeadingDv = {1, 1, 0, -1, -1, -1, 0, 1};

// Turns in eighths of a full turn (positive to the right).
constexpr int Turned(int heading, int eighths) {
  return ((heading + eighths) % kHeadings + kHeadings) % kHeadings;
}
constexpr bool IsDiagonal(int heading) { return heading % 2 != 0; }
// Clockwise from north, as a picture turns.
constexpr double HeadingDegrees(int heading) { return 45.0 * heading; }

}  // namespace kelvaro
