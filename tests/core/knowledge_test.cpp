// What the mouse knows: after a run through a maze drawn by hand, exactly the cells it could reach
// and their true walls; and the engine's fixed reset and wall-storing values.
#include <gtest/gtest.h>

#include <set>

#include "engine/adach.h"
#include "run/exploration_run.h"
#include "run/run_settings.h"
#include "support/corridor_maze.h"

namespace kelvaro {
namespace {

// A 3x2 maze with a dead end: from the start north to (0,1), east through (1,1) to the goal
// (2,1); (1,0) and (2,0) form a pocket entered from (1,1) only, closed off from the start.
WallMap Pocket() {
  WallMap w = NewMazeWalls(3, 2);
  AddWall(w, CellIndex(0, 0), kEast);
  AddWall(w, CellIndex(2, 1), kSouth);
  return w;
}

TEST(Knowledge, AfterARunTheMouseKnowsTheTrueWallsOfEveryCellItVisited) {
  const std::set<int> corridor = {0,
                                  CellIndex(0, 1),
                                  CellIndex(0, 2),
                                  CellIndex(0, 3),
                                  CellIndex(1, 3),
                                  testing::kCorridorGoal};
  const std::set<int> pocketWay = {0, CellIndex(0, 1), CellIndex(1, 1), CellIndex(2, 1)};
  std::set<int> pocketAll = pocketWay;
  pocketAll.insert({CellIndex(1, 0), CellIndex(2, 0)});
  const struct {
    const char* name;
    WallMap walls;
    int width, height, goal;
    std::set<int> reachable;  // every cell a mouse can stand on
    std::set<int> mustVisit;  // the only way to the goal
  } cases[] = {
      {"corridor", testing::CorridorMaze(), 4, 4, testing::kCorridorGoal, corridor, corridor},
      {"pocket", Pocket(), 3, 2, CellIndex(2, 1), pocketAll, pocketWay},
  };
  for (const auto& c : cases) {
    TAdachForm e;
    MazeValues values;
    values.MazeWidth = c.width;
    values.MazeHeight = c.height;
    values.Goal.fill(c.goal);
    e.SetValues(values);
    ResetEngineForRun(e, RunSettings{});
    HeadlessHost host(c.walls);
    ASSERT_EQ(RunExploration(e, host).outcome, RunResult::kComplete) << c.name;
    for (int cell = 0; cell < kCells; ++cell) {
      const bool visited = e.Visited[cell] != 0;
      if (c.mustVisit.count(cell)) {
        EXPECT_TRUE(visited) << c.name << " cell " << cell;
      }
      if (!c.reachable.count(cell)) {
        EXPECT_FALSE(visited) << c.name << " cell " << cell;
      }
      if (!visited) continue;
      // Every side of a visited cell was sensed on entry or is the side it was entered by.
      for (uint8_t side : kDirections) {
        EXPECT_EQ(IsWalled(e.KnownWalls[cell], side), IsWalled(c.walls[cell], side))
            << c.name << " cell " << cell << " side " << int(side);
      }
    }
  }
}

// The engine's fixed values: the known walls after a reset of a 16x16 maze, and
// sensed walls stored by heading, replacing or merged into what was known.
TEST(Knowledge, ResetAndStoredWallValues) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 16;
  e.KnownWalls.fill(0x01);
  e.InitMaps(2);
  const struct {
    int cell;
    uint8_t wallByte;
  } reset[] = {{0, 0xDD}, {32, 0x99}, {15, 0x33}, {495, 0x66}, {480, 0xCC}, {16, 0}, {496, 0}};
  for (const auto& r : reset) EXPECT_EQ(e.KnownWalls[r.cell], r.wallByte) << r.cell;

  const struct {
    uint8_t before, heading, sensed;
    int32_t merge;
    uint8_t after;
  } stored[] = {
      {0x00, kNorth, kRight | kLeft, 0, 0x05},  // facing north, walls right and left: West, East
      {0x05, kSouth, kFront, 1, 0x0D},          // merged
      {0x05, kSouth, kFront, 0, 0x08},          // replaced
      {0xD0, kSouth, kFront, 0, 0xD8},          // the high nibble is kept
  };
  for (const auto& s : stored) {
    e.KnownWalls[5] = s.before;
    e.Visited[5] = 0;
    e.StoreWalls(5, s.heading, s.sensed, s.merge);
    EXPECT_EQ(e.KnownWalls[5], s.after) << int(s.before) << " " << int(s.heading);
    EXPECT_EQ(e.Visited[5], kMapSet);
  }
}

}  // namespace
}  // namespace kelvaro
