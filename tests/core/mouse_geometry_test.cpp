// The half-cell grid: the blocked test from centres and side midpoints on a small drawn maze,
// one-sided walls, and the N-half-steps-away test.
#include <gtest/gtest.h>

#include "mouse/half_grid.h"
#include "support/drawn_mouse_maze.h"

namespace kelvaro::mouse {
namespace {

// 3x3, north up. Walls inside: east of (0,0), east of (0,1), between (1,0) and (1,1).
WallMap DrawnWalls() { return testing::DrawnMouseMaze().walls; }

// A cell centre has two odd coordinates, 2x+1 and 2y+1, and a side midpoint has one odd and one
// even, so {1, 4} lies on the side between cells (0,1) and (0,2).
struct BlockedCase {
  HalfPoint at;
  int heading;
  bool blocked;
  const char* why;
};

// The cell whose side decides a diagonal depends on the heading: from {1, 4}, north-east leads to
// {2, 5} on the east side of (0,2), and south-east to {2, 3} on the east side of (0,1).
TEST(MouseGeometry, BlockedFromCentresAndSideMidpoints) {
  const WallMap walls = DrawnWalls();
  const BlockedCase cases[] = {
      {{1, 1}, kN, false, "centre, open side"},
      {{1, 1}, kE, true, "centre, inner wall"},
      {{1, 1}, kS, true, "centre, boundary"},
      {{1, 1}, kNE, true, "centre, diagonal meets a post"},
      {{3, 3}, kNW, true, "centre, diagonal meets a post"},
      {{1, 2}, kE, true, "side midpoint, along the side"},
      {{1, 2}, kW, true, "side midpoint, along the side"},
      {{1, 2}, kN, false, "side midpoint, across into a centre"},
      {{1, 2}, kS, false, "side midpoint, across back"},
      {{1, 4}, kNE, false, "south side of (0,2), NE lands on its open east side"},
      {{1, 4}, kSE, true, "north side of (0,1), SE lands on its walled east side"},
      {{1, 4}, kNW, true, "diagonal onto the boundary"},
      {{4, 3}, kNE, false, "west side of (2,1), NE: its north side"},
      {{4, 3}, kSE, false, "west side of (2,1), SE: its south side"},
      {{4, 3}, kNW, false, "east side of (1,1), NW: its north side"},
      {{4, 3}, kSW, true, "east side of (1,1), SW: its south side is walled"},
      {{4, 3}, kN, true, "side midpoint, along the side"},
      {{4, 3}, kW, false, "side midpoint, across"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Blocked(walls, c.at, c.heading), c.blocked)
        << "(" << c.at.u << "," << c.at.v << ") " << kHeadingNames[c.heading] << ": " << c.why;
  }
}

TEST(MouseGeometry, OneSidedWallIsReadFromTheCellItBelongsTo) {
  WallMap walls = DrawnWalls();
  // Keep the wall between (1,0) and (1,1) on (1,0)'s side only.
  walls[CellIndex(1, 1)] &= static_cast<uint8_t>(~kSouth);
  // The north bit of (1,0) decides here, while the step south from (1,1) reads the bit just
  // cleared, so the same side blocks in one direction only.
  EXPECT_TRUE(Blocked(walls, CellCentre(1, 0), kN));
  EXPECT_FALSE(Blocked(walls, {3, 2}, kN)) << "across a side midpoint never looks at walls";
  EXPECT_FALSE(Blocked(walls, CellCentre(1, 1), kS));
  // This diagonal and the next both end at {3, 2}, so the answer depends on the cell crossed and
  // not on the point reached.
  EXPECT_FALSE(Blocked(walls, {4, 3}, kSW)) << "the diagonal crosses (1,1) and reads its side";
  EXPECT_TRUE(Blocked(walls, {2, 1}, kNE)) << "the diagonal crosses (1,0) and reads its side";
}

// From {1, 1} heading north, four half steps reach {1, 5}, the centre of (0,2), and the fifth
// would land on the boundary at v = 6. Zero and negative counts give false.
TEST(MouseGeometry, BlockedWithinCountsHalfStepsAhead) {
  const WallMap walls = DrawnWalls();
  struct {
    int64_t halfSteps;
    bool blocked;
  } const cases[] = {{-3, false}, {0, false}, {1, false}, {4, false}, {5, true}, {1000, true}};
  for (const auto& c : cases)
    EXPECT_EQ(BlockedWithin(walls, kStartCentre, kN, c.halfSteps), c.blocked) << c.halfSteps;
  // Along a side midpoint the first half step is already blocked.
  EXPECT_TRUE(BlockedWithin(walls, {1, 2}, kE, 1));
}

// One unit of turn is 45 degrees, positive clockwise: E less three units goes through NE and N to
// NW. Without a count, Advanced takes one half step.
TEST(MouseGeometry, TurnsWrapAroundAllEightHeadings) {
  EXPECT_EQ(Turned(kN, -1), kNW);
  EXPECT_EQ(Turned(kNW, 2), kNE);
  EXPECT_EQ(Turned(kS, 4), kN);
  EXPECT_EQ(Turned(kE, -3), kNW);
  EXPECT_EQ(Advanced({1, 1}, kNE, 2), (HalfPoint{3, 3}));
  EXPECT_EQ(Advanced({4, 3}, kSW), (HalfPoint{3, 2}));
}

}  // namespace
}  // namespace kelvaro::mouse
