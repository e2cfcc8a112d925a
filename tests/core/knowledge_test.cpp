// The engine's pose and knowledge: resets, turns, stored walls, the turn-cost mode.
#include <gtest/gtest.h>

#include "engine/adach.h"

namespace kelvaro {
namespace {

TAdachForm Engine(int width, int height) {
  TAdachForm e;
  e.MazeWidth = width;
  e.MazeHeight = height;
  return e;
}

TEST(Knowledge, ConstructorSetsGoalsTo495AndEverythingElseToZero) {
  TAdachForm e;
  EXPECT_EQ(e.Goal, (std::array<int32_t, 4>{495, 495, 495, 495}));
  EXPECT_EQ(e.MazeWidth, 0);
  EXPECT_EQ(e.TurnCost, 0);
  EXPECT_EQ(e.KnownWalls, WallMap{});
}

TEST(Knowledge, InitMapsKinds) {
  TAdachForm e = Engine(16, 16);
  e.MouseCell = 77;
  e.MouseDir = kSouth;
  e.InitMaps(0);
  EXPECT_EQ(e.MouseCell, 0);
  EXPECT_EQ(e.MouseDir, kNorth);

  e.Visited.fill(kMapSet);
  e.InitMaps(1);
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(e.Visited[c], c == 0 ? 255 : 0);

  e.KnownWalls.fill(0x01);
  e.InitMaps(2);
  EXPECT_EQ(e.KnownWalls, NewMazeWalls(16, 16));
  EXPECT_EQ(e.KnownWalls[15], 0x33);
  EXPECT_EQ(e.KnownWalls[495], 0x66);
  EXPECT_EQ(e.KnownWalls[480], 0xCC);
  EXPECT_EQ(e.KnownWalls[16], 0);
  EXPECT_EQ(e.KnownWalls[496], 0);

  e.KnownWalls[100] = 0x02;  // kind 3 keeps what is there
  e.InitMaps(3);
  EXPECT_EQ(e.KnownWalls[100], 0x02);
  const WallMap before = e.KnownWalls;
  e.InitMaps(4);
  e.InitMaps(-1);
  EXPECT_EQ(e.KnownWalls, before);
}

TEST(Knowledge, StoreWallsTurnsRelativeSetsAndKeepsTheHighNibble) {
  TAdachForm e = Engine(32, 32);
  e.StoreWalls(5, kNorth, kRight | kLeft, 0);
  EXPECT_EQ(e.KnownWalls[5], 0x05);
  EXPECT_EQ(e.Visited[5], 255);

  e.KnownWalls[6] = 0x05;
  e.StoreWalls(6, kSouth, kFront, 1);
  EXPECT_EQ(e.KnownWalls[6], 0x0D);
  e.KnownWalls[6] = 0x05;
  e.StoreWalls(6, kSouth, kFront, 0);
  EXPECT_EQ(e.KnownWalls[6], 0x08);

  e.InitMaps(2);
  e.StoreWalls(0, kSouth, kFront, 0);
  EXPECT_EQ(e.KnownWalls[0], 0xD8);

  e.StoreWalls(7, kWest, 0x01, 0);
  const uint8_t a = e.KnownWalls[7];
  e.StoreWalls(7, kWest, 0x11, 0);
  EXPECT_EQ(e.KnownWalls[7], a);
}

TEST(Knowledge, TurnTestsRightThenLeftThenBack) {
  const struct {
    uint8_t relative, expected;
  } cases[] = {{0x22, kEast},  {0x88, kWest}, {0x44, kSouth},
               {0x11, kNorth}, {0, kNorth},   {0x66, kEast}};
  for (const auto& c : cases) {
    TAdachForm e;
    e.InitMaps(0);
    e.Turn(c.relative);
    EXPECT_EQ(e.MouseDir, c.expected) << int(c.relative);
  }
}

TEST(Knowledge, SetTurnCostIgnoresModesBelowMinusOne) {
  TAdachForm e;
  EXPECT_EQ(e.SetTurnCost(-1), 0);
  EXPECT_EQ(e.TurnCost, -1);
  EXPECT_EQ(e.SetTurnCost(-2), -1);
  EXPECT_EQ(e.TurnCost, -1);
  EXPECT_EQ(e.SetTurnCost(5), 0);
  EXPECT_EQ(e.TurnCost, 5);
}

}  // namespace
}  // namespace kelvaro
