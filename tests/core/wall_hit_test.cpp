// Wall editing's hit test and toggle: presses on the maze picture against the walls they change.
#include "picture/wall_hit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "picture/picture_geometry.h"

namespace kelvaro {
namespace {

struct Press {
  int x, y;
  std::vector<std::pair<int, uint8_t>> flipped;  // (cell, side) whose wall changes
};

// Positions on the picture and the sides they toggle; the start maze's sides all agree, so a
// toggle shows as both nibbles of each named side flipping and nothing else.
const std::vector<Press> kPresses = {
    {35, 700, {{CellIndex(1, 1), kSouth}, {CellIndex(1, 0), kNorth}}},  // line between rows
    {24, 690, {{CellIndex(1, 1), kWest}, {CellIndex(0, 1), kEast}}},    // line between columns
    {24, 700, {}},                                                      // a grid corner
    {35, 690, {{CellIndex(1, 1), kSouth}, {CellIndex(1, 0), kNorth}}},  // inside a cell
    {2, 690, {{CellIndex(0, 1), kWest}}},                               // west edge
    {35, 722, {{CellIndex(1, 0), kSouth}}},                             // south edge
    {35, 735, {{CellIndex(1, 0), kSouth}}},                             // just below it
    {722, 690, {{CellIndex(31, 1), kEast}}},                            // east edge
    {35, 2, {{CellIndex(1, 31), kNorth}}},                              // north edge
    {731, 690, {}},                                                     // beyond the east edge
    {35, 742, {}},                                                      // beyond the south edge
};

void Press(WallMap& walls, int x, int y) {
  if (const auto edge = WallEdgeAt(x, y)) ToggleWallEdge(walls, *edge);
}

TEST(WallHit, EachPressTogglesExactlyItsEdgeAndASecondPressRestores) {
  const WallMap start = NewMazeWalls(kColumns, kColumns);
  for (const auto& p : kPresses) {
    SCOPED_TRACE(testing::Message() << "press at (" << p.x << ", " << p.y << ")");
    WallMap expected = start;
    for (const auto& [cell, side] : p.flipped) expected[cell] ^= side;
    WallMap walls = start;
    Press(walls, p.x, p.y);
    EXPECT_EQ(walls, expected);
    Press(walls, p.x, p.y);
    EXPECT_EQ(walls, start);
  }
}

// The deciding cell's state wins and its neighbour is forced to agree.
TEST(WallHit, DisagreeingSidesEndConsistent) {
  const int p = CellIndex(1, 1), q = CellIndex(1, 0);
  WallMap onlyP{};
  onlyP[p] = kSouth;
  Press(onlyP, 35, 700);
  EXPECT_EQ(onlyP[p], 0);
  EXPECT_EQ(onlyP[q], 0);

  WallMap onlyQ{};
  onlyQ[q] = kNorth;
  Press(onlyQ, 35, 700);
  EXPECT_EQ(onlyQ[p], kSouth);
  EXPECT_EQ(onlyQ[q], kNorth);

  // One nibble is enough to count as a wall.
  WallMap highNibble{};
  highNibble[p] = 0x80;
  Press(highNibble, 35, 700);
  EXPECT_EQ(highNibble[p], 0);
}

// Every grid line of the drawn picture, pressed halfway along each edge, hits that edge.
TEST(WallHit, EveryDrawnEdgeIsHitAtItsMiddle) {
  const auto pos = [](int k) { return k * 720 / kColumns; };
  for (int j = 0; j < kColumns; ++j) {
    for (int i = 0; i <= kColumns; ++i) {
      const WallEdge want = i < kColumns ? WallEdge{CellIndex(i, j), kWest}
                                         : WallEdge{CellIndex(kColumns - 1, j), kEast};
      EXPECT_EQ(WallEdgeAt(pos(i) + 2, 711 - pos(j)), want)
          << "vertical line " << i << " row " << j;
    }
  }
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j <= kColumns; ++j) {
      const WallEdge want = j < kColumns ? WallEdge{CellIndex(i, j), kSouth}
                                         : WallEdge{CellIndex(i, kColumns - 1), kNorth};
      EXPECT_EQ(WallEdgeAt(pos(i) + 13, 722 - pos(j)), want) << "column " << i << " line " << j;
    }
  }
}

// Presses beyond the grid on any side hit nothing, however far out: no edge may name a cell outside
// the grid (above the picture, the band past the north edge line once gave cell 1025).
TEST(WallHit, PressesBeyondTheGridHitNothing) {
  const std::vector<std::pair<int, int>> outside = {
      {710, -30}, {35, -30}, {-30, 690}, {731, 690}, {35, 742}, {2000, 2000}, {-2000, -2000}};
  for (const auto& [x, y] : outside) EXPECT_EQ(WallEdgeAt(x, y), std::nullopt) << x << ", " << y;
}

// The drawing's half-cell lattice and the hit test's bands are one grid: every lattice point (the
// posts, the middles of the sides, the cell centres) lies in its own band.
TEST(WallHit, EveryLatticePointLiesInItsOwnBand) {
  for (int u = 0; u < kHalfCells; ++u) {
    for (int v = 0; v < kHalfCells; ++v) {
      const PicturePoint p = LatticePoint(u, v);
      EXPECT_EQ(BandAt(p.x, p.y), (Band{u, v})) << "lattice " << u << ", " << v;
    }
  }
}

}  // namespace
}  // namespace kelvaro
