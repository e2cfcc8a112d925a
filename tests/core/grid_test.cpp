// The grid model: wall bytes of a fresh maze, rotation, relative directions, wall writers, and the
// eight headings of the half-cell lattice.
#include "maze/grid.h"

#include <gtest/gtest.h>

#include "maze/half_cells.h"

namespace kelvaro {
namespace {

// Pins the numbers the maze code computes with. A cell's index is x * 32 + y, so a move is one
// addition. A wall byte holds the same four bits in both nibbles, from West as 0x11 through North
// and East to South as 0x88, so a clockwise quarter turn shifts the set by one bit and wraps South
// round to West. The tests share no state, so their order does not matter.
TEST(Grid, NewFullSizeMazeHoldsBoundaryAndStartWallOnBothSides) {
  const WallMap w = NewMazeWalls(32, 32);
  for (int c = 0; c < kCells; ++c) {
    const int x = CellX(c), y = CellY(c);
    uint8_t expected = 0;
    if (x == 0) expected |= kWest;
    if (y == 31) expected |= kNorth;
    if (x == 31) expected |= kEast;
    if (y == 0) expected |= kSouth;
    // The wall east of the start is stored twice, here and as the west side of cell 32, its
    // neighbour (1,0). Cell 0 thus has West, East and South: 1 + 4 + 8 = 0xD in each nibble.
    if (c == 0) expected |= kEast;
    if (c == 32) expected |= kWest;
    EXPECT_EQ(w[c], expected) << "cell " << c;
  }
  EXPECT_EQ(w[0], 0xDD);
  EXPECT_EQ(w[32], 0x99);
  EXPECT_EQ(w[31], 0x33);
  EXPECT_EQ(w[1023], 0x66);
  EXPECT_EQ(w[992], 0xCC);
}

TEST(Grid, SmallMazesKeepWallsInsideTheirArea) {
  const WallMap one = NewMazeWalls(1, 1);
  EXPECT_EQ(one[0], 0xFF);
  // The far side of the start wall is written even where cell 32 lies outside the maze, so the
  // loop below must skip it.
  EXPECT_EQ(one[32], 0x11);
  for (int c = 1; c < kCells; ++c) {
    if (c == 32) continue;
    EXPECT_EQ(one[c], 0) << c;
  }

  const WallMap sixteen = NewMazeWalls(16, 16);
  // The stride stays 32 whatever the maze's size: (15,15) is cell 15 * 32 + 15 = 495, not 255.
  EXPECT_EQ(sixteen[CellIndex(15, 15)], 0x66);
  EXPECT_EQ(sixteen[CellIndex(15, 0)], 0xCC);
  EXPECT_EQ(sixteen[CellIndex(0, 15)], 0x33);
  for (int c = 0; c < kCells; ++c) {
    if (CellX(c) < 16 && CellY(c) < 16) continue;
    EXPECT_EQ(sixteen[c], 0) << c;
  }
}

TEST(Grid, SizesOutsideTheGridLayNoBoundary) {
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{33, 32}, std::pair{-1, -1}}) {
    WallMap expected{};
    // A size that gets no boundary still gets the start wall, so the map is not all zero.
    expected[0] = kEast;
    expected[32] = kWest;
    EXPECT_EQ(NewMazeWalls(w, h), expected) << w << "x" << h;
  }
}

TEST(Grid, RotationTableRowsAndTurns) {
  // The row is a wall set as one nibble, the column the number of clockwise quarter turns. Row 5,
  // West and East, gives North and South (0xAA) after one turn and itself after two.
  EXPECT_EQ(kRotation[0], (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(kRotation[15], (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(kRotation[1], (std::array<uint8_t, 4>{0x11, 0x22, 0x44, 0x88}));
  EXPECT_EQ(kRotation[3], (std::array<uint8_t, 4>{0x33, 0x66, 0xCC, 0x99}));
  EXPECT_EQ(kRotation[5], (std::array<uint8_t, 4>{0x55, 0xAA, 0x55, 0xAA}));
  EXPECT_EQ(kRotation[8], (std::array<uint8_t, 4>{0x88, 0x11, 0x22, 0x44}));
  EXPECT_EQ(Rotate(kWest, kTurnRight), kNorth);
  EXPECT_EQ(Rotate(kNorth, kReverse), kSouth);
  EXPECT_EQ(Rotate(kSouth, kTurnLeft), kEast);
}

TEST(Grid, RelativeToAbsolute) {
  EXPECT_EQ(RelativeToAbsolute(kFront | kLeft, kEast), kEast | kNorth);
  // Facing west, relative and absolute bits coincide, so all sixteen sets must come back
  // unchanged.
  for (int set = 0; set < 16; ++set)
    EXPECT_EQ(RelativeToAbsolute(static_cast<uint8_t>(set * 0x11), kWest), set * 0x11);
  EXPECT_EQ(RelativeToAbsolute(kRight | kLeft, kNorth), kEast | kWest);
}

TEST(Grid, MoveDeltasAndWalledTest) {
  EXPECT_EQ(MoveDelta(kWest), -32);
  EXPECT_EQ(MoveDelta(kNorth), 1);
  EXPECT_EQ(MoveDelta(kEast), 32);
  EXPECT_EQ(MoveDelta(kSouth), -1);
  // 0x12 has a different bit in each nibble, so it is no direction and moves nowhere.
  EXPECT_EQ(MoveDelta(0x12), 0);
  EXPECT_TRUE(IsWalled(0x20, kNorth));  // high nibble alone counts
  EXPECT_FALSE(IsWalled(0x20, kEast));
}

// The headings' half steps agree with the four directions' moves, a quarter turn turns the step
// clockwise, and a diagonal lies between its two neighbours.
TEST(Grid, HalfCellHeadingsAgreeWithTheDirectionsAndTurns) {
  const uint8_t along[] = {kNorth, kEast, kSouth, kWest};
  for (int h = 0; h < kHeadings; ++h) {
    const int du = kHeadingDu[h], dv = kHeadingDv[h];
    // Two heading steps make a quarter turn, which takes (du, dv) to (dv, -du): north (0, 1)
    // becomes east (1, 0).
    const int right = Turned(h, 2);
    EXPECT_EQ(kHeadingDu[right], dv) << "heading " << h;
    EXPECT_EQ(kHeadingDv[right], -du) << "heading " << h;
    EXPECT_EQ(Turned(h, -1), (h + 7) % 8);
    if (IsDiagonal(h)) {
      const int before = Turned(h, -1), after = Turned(h, 1);
      EXPECT_EQ(du, kHeadingDu[before] + kHeadingDu[after]) << "heading " << h;
      EXPECT_EQ(dv, kHeadingDv[before] + kHeadingDv[after]) << "heading " << h;
    } else {
      // Straight headings are the even ones, so h / 2 picks the direction: heading 2 is East, and
      // 1 * 32 + 0 is its move.
      EXPECT_EQ(du * kColumns + dv, MoveDelta(along[h / 2])) << "heading " << h;
    }
  }
  EXPECT_EQ(kHeadingDv[kHeadingNorth], 1);
  // A cell's centre has two odd lattice coordinates; one even coordinate already puts the point on
  // the cell's border.
  EXPECT_TRUE(IsCellCentre(2 * 5 + 1, 2 * 7 + 1));
  EXPECT_FALSE(IsCellCentre(2 * 5, 2 * 7 + 1));
  EXPECT_FALSE(IsCellCentre(0, 0));
}

TEST(Grid, WallWritersKeepBothSidesAndStayInsideTheGrid) {
  WallMap w{};
  AddWall(w, CellIndex(1, 1), kSouth);
  EXPECT_EQ(w[CellIndex(1, 1)], kSouth);
  EXPECT_EQ(w[CellIndex(1, 0)], kNorth);
  RemoveWall(w, CellIndex(1, 1), kSouth);
  EXPECT_EQ(w, WallMap{});

  AddWall(w, CellIndex(31, 5), kEast);  // the grid's edge: no neighbour to write
  AddWall(w, CellIndex(0, 0), kSouth);
  // Plain index arithmetic would give neighbours 997 + 32 = 1029 and 0 - 1, both outside the map.
  // Two non-zero bytes mean that each call marked its own cell alone.
  int walled = 0;
  for (uint8_t b : w) walled += b != 0;
  EXPECT_EQ(walled, 2);
}

}  // namespace
}  // namespace kelvaro
