// The flood: worked examples, wall sides and nibbles, the visited-only rule, and exact agreement
// of the frontier flood with a literal level sweep on random mazes.
#include <gtest/gtest.h>

#include <random>

#include "engine/adach.h"
#include "support/random_maze.h"
#include "support/step_map_sweep.h"

namespace kelvaro {
namespace {

TAdachForm FourByFour(int turnCost) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 4;
  e.SetTurnCost(turnCost);
  e.Targets[CellIndex(3, 3)] = kMapSet;
  return e;
}

TEST(StepMap, OpenFourByFourUnderEachMode) {
  const struct { int mode, result; } cases[] = {{-1, 7}, {0, 6}, {1, 7}, {5, 11}};
  for (const auto& c : cases) {
    TAdachForm e = FourByFour(c.mode);
    EXPECT_EQ(e.MakeStepMap(0, kNorth, 0), c.result) << "mode " << c.mode;
    EXPECT_EQ(e.FoundCell, 99);
    EXPECT_EQ(e.HeadingMap[CellIndex(1, 0)], kSouth) << "mode " << c.mode;
    EXPECT_EQ(e.KnownWalls[0], 0xDD);
  }
  TAdachForm e = FourByFour(0);
  e.MakeStepMap(0, kNorth, 0);
  EXPECT_EQ(e.StepMap[CellIndex(1, 2)], 3);
  EXPECT_EQ(e.HeadingMap[CellIndex(1, 2)], kEast);  // tie goes to the lower offering cell
}

TEST(StepMap, StartOnATargetStopsAtOnce) {
  TAdachForm e = FourByFour(1);
  e.Targets[0] = kMapSet;
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 0), 0);
  EXPECT_EQ(e.FoundCell, 0);
  for (int c = 1; c < kCells; ++c) ASSERT_EQ(e.StepMap[c], kUnreached);
}

TEST(StepMap, StartCellIsRebuiltAndCell32LeftAlone) {
  TAdachForm e = FourByFour(1);
  e.KnownWalls[0] = 0x02;  // a sensed north wall is dropped by every flood
  e.KnownWalls[32] = 0;
  e.MakeStepMap(0, kNorth, 0);
  EXPECT_EQ(e.KnownWalls[0], 0xDD);
  EXPECT_EQ(e.KnownWalls[32], 0x08 | 0x80);  // only the south boundary is ORed in
}

TEST(StepMap, AWallOnEitherSideOrInEitherNibbleBlocks) {
  for (int variant = 0; variant < 4; ++variant) {
    TAdachForm e;
    e.MazeWidth = e.MazeHeight = 2;
    e.SetTurnCost(0);
    e.Targets[1] = kMapSet;
    switch (variant) {
      case 0:
        e.KnownWalls[0] = 0x02;
        break;  // own side, low nibble (dropped: start cell)
      case 1:
        e.KnownWalls[1] = 0x08;
        break;  // neighbour's side, low nibble
      case 2:
        e.KnownWalls[1] = 0x80;
        break;  // neighbour's side, high nibble
      case 3:
        break;
    }
    const int32_t r = e.MakeStepMap(0, kNorth, 0);
    if (variant == 0 || variant == 3) {
      EXPECT_EQ(r, 1) << variant;
    } else {
      EXPECT_EQ(r, kNoTarget) << variant;  // the cell east is walled off from the start
    }
  }
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 3;
  e.SetTurnCost(0);
  e.Targets[CellIndex(1, 1)] = kMapSet;
  e.KnownWalls[CellIndex(0, 1)] = 0x40;       // east of (0,1), high nibble only
  e.KnownWalls[CellIndex(1, 2)] = 0x08;       // south of (1,2), low nibble only
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 0), 6);  // the long way round, entering from the east
  EXPECT_EQ(e.HeadingMap[CellIndex(1, 1)], kWest);
}

TEST(StepMap, VisitedOnlyReachesNeighboursOfVisitedCellsAndTargets) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 4;
  e.SetTurnCost(0);
  e.InitMaps(1);
  e.Targets[CellIndex(3, 3)] = kMapSet;
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 1), kNoTarget);
  for (int c = 0; c < kCells; ++c) {
    if (c == 0 || c == 1) continue;
    EXPECT_EQ(e.StepMap[c], kUnreached) << c;
  }
  e.Targets[2] = kMapSet;  // a target beyond the open neighbour is reached
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 1), 2);
}

TEST(StepMap, OnlyWayOutBehindCostsAnAboutTurn) {
  for (int mode : {-1, 0, 3}) {
    TAdachForm e;
    e.MazeWidth = e.MazeHeight = 4;
    e.SetTurnCost(mode);
    e.KnownWalls[2] = kNorth;  // (0,2): open only to the south
    e.KnownWalls[CellIndex(1, 2)] = kWest;
    e.Targets[1] = kMapSet;
    EXPECT_EQ(e.MakeStepMap(2, kNorth, 0), mode < 0 ? 3 : mode + 2) << mode;
  }
}

TEST(StepMap, TargetBeyondLevel1023IsNoRoute) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 32;
  e.SetTurnCost(5);  // a serpentine with a dear turn in every column
  for (int x = 0; x < 32; ++x) {
    for (int y = 0; y < 32; ++y) {
      if (x < 31 && !((x % 2 == 0 && y == 31) || (x % 2 == 1 && y == 0)))
        AddWall(e.KnownWalls, CellIndex(x, y), kEast);
    }
  }
  e.Targets[CellIndex(31, 0)] = kMapSet;  // 1023 moves and 62 dear turns away
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 0), kNoTarget);
  EXPECT_EQ(e.FoundCell, 0);
  e.SetTurnCost(0);
  EXPECT_EQ(e.MakeStepMap(0, kNorth, 0), 1023);
}

TEST(StepMap, FrontierEqualsLevelSweepOnRandomMazes) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> size(1, 32), coin(0, 1), dir(0, 3);
  std::uniform_real_distribution<double> density(0.0, 0.6), unit(0.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    TAdachForm fast;
    fast.MazeWidth = size(rng);
    fast.MazeHeight = size(rng);
    fast.KnownWalls = testing::RandomWalls(rng, fast.MazeWidth, fast.MazeHeight, density(rng));
    const double visitedShare = unit(rng);
    const int targets = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int c = 0; c < kCells; ++c) {
      if (CellX(c) >= fast.MazeWidth || CellY(c) >= fast.MazeHeight) continue;
      fast.Visited[c] = unit(rng) < visitedShare ? kMapSet : 0;
    }
    for (int t = 0; t < targets; ++t)
      fast.Targets[CellIndex(size(rng) - 1, size(rng) - 1)] = kMapSet;
    const int start = CellIndex(std::uniform_int_distribution<int>(0, fast.MazeWidth - 1)(rng),
                                std::uniform_int_distribution<int>(0, fast.MazeHeight - 1)(rng));
    const uint8_t heading = kDirections[dir(rng)];
    for (int mode = -1; mode <= 5; ++mode) {
      for (int visitedOnly = 0; visitedOnly <= 1; ++visitedOnly) {
        TAdachForm a = fast;
        TAdachForm b = fast;
        a.SetTurnCost(mode);
        b.SetTurnCost(mode);
        const int32_t ra = a.MakeStepMap(start, heading, visitedOnly);
        const int32_t rb = testing::MakeStepMapSweep(b, start, heading, visitedOnly);
        ASSERT_EQ(ra, rb) << "trial " << trial << " mode " << mode;
        ASSERT_EQ(a.FoundCell, b.FoundCell) << "trial " << trial << " mode " << mode;
        ASSERT_EQ(a.StepMap, b.StepMap) << "trial " << trial << " mode " << mode;
        ASSERT_EQ(a.HeadingMap, b.HeadingMap) << "trial " << trial << " mode " << mode;
        ASSERT_EQ(a.KnownWalls, b.KnownWalls) << "trial " << trial;
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro
