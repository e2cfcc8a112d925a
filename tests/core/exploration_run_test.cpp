// The exploration loop against a recording host: reports, re-plans on sensed walls, the start cell
// never sensed, abort, and real contest mazes when they are at hand.
#include "run/exploration_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/error_text.h"
#include "cli/explore_report.h"
#include "mazefile/maze_file.h"

namespace kelvaro {
namespace {

struct RecordingHost : RunHost {
  explicit RecordingHost(const WallMap& w) : walls(w) {}
  bool Running() override {
    return stopAfterSteps < 0 || static_cast<int>(statuses.size()) < stopAfterSteps;
  }
  void ShowKnowledge(const TAdachForm&) override { ++plans; }
  void DrawRoute(const uint8_t*, int32_t cell, uint8_t heading) override {
    routesFrom.push_back({cell, heading});
  }
  void DrawMouse(int32_t cell, uint8_t) override { mouseCells.push_back(cell); }
  void Wait() override {}
  void ShowSteps(int32_t steps) override { statuses.push_back(std::to_string(steps) + "歩"); }
  uint8_t TrueWalls(int32_t cell) override { return walls[cell]; }

  WallMap walls;
  int stopAfterSteps = -1;
  int plans = 0;
  std::vector<std::pair<int32_t, uint8_t>> routesFrom;
  std::vector<int32_t> mouseCells;
  std::vector<std::string> statuses;
};

TAdachForm Engine(int width, int height, int goalCell, int algorithm = 2, int turnCost = 1) {
  TAdachForm e;
  e.MazeWidth = width;
  e.MazeHeight = height;
  e.Goal.assign(kMaxGoals, goalCell);
  RunSettings s;
  s.SearchAlgorithm = algorithm;
  s.RunMode = turnCost;
  ResetEngineForRun(e, s);
  return e;
}

TEST(ExplorationRun, CorridorRunReportsStepsRouteAndTurns) {
  // 3 north, a right turn, 2 east: the only way to the goal (2,3) in a 4x4 maze.
  WallMap w = NewMazeWalls(4, 4);
  for (int y = 0; y < 3; ++y) AddWall(w, CellIndex(0, y), kEast);
  for (int x = 1; x < 4; ++x) AddWall(w, CellIndex(x, 3), kSouth);
  AddWall(w, CellIndex(2, 3), kEast);
  TAdachForm e = Engine(4, 4, CellIndex(2, 3));
  RecordingHost host(w);
  const RunResult r = RunExploration(e, host);
  ASSERT_EQ(r.outcome, RunResult::kComplete);
  EXPECT_EQ(cli::ExploreCaption(r), "探索終了");
  EXPECT_EQ(r.routeCode, (std::vector<uint8_t>{0xC3, 0x42, 0xC2}));
  EXPECT_EQ(r.routeLength, 5);
  EXPECT_EQ(r.turns, 1);
  EXPECT_EQ(cli::ExploreReport(r), "探索歩数 " + std::to_string(r.steps) + "歩\n\n最短経路 5歩1折");
  ASSERT_FALSE(host.statuses.empty());
  EXPECT_EQ(host.statuses.front(), "1歩");
  EXPECT_EQ(host.statuses.back(), std::to_string(r.steps) + "歩");
  EXPECT_EQ(r.plans, host.plans);
  EXPECT_FALSE(r.cycleStop);
}

TEST(ExplorationRun, FrontWallWithCellsToGoStopsThereAndPlansAgain) {
  WallMap w = NewMazeWalls(2, 4);
  AddWall(w, CellIndex(0, 1), kNorth);
  TAdachForm e = Engine(2, 4, CellIndex(0, 3), 1);
  RecordingHost host(w);
  const RunResult r = RunExploration(e, host);
  ASSERT_EQ(r.outcome, RunResult::kComplete);
  ASSERT_GE(host.routesFrom.size(), 2u);
  EXPECT_EQ(host.routesFrom[0], (std::pair<int32_t, uint8_t>{0, kNorth}));
  EXPECT_EQ(host.routesFrom[1], (std::pair<int32_t, uint8_t>{1, kNorth}));  // stayed in (0,1)
  EXPECT_EQ(host.mouseCells[0], 1);
  EXPECT_NE(host.mouseCells[1], 2);  // never through the wall
}

TEST(ExplorationRun, TurnIntoASensedSideWallPlansAgainWithoutTurning) {
  // The planner assumes (0,1) open to the east; the true maze walls it.
  WallMap w = NewMazeWalls(2, 2);
  AddWall(w, CellIndex(0, 1), kEast);
  TAdachForm e = Engine(2, 2, CellIndex(1, 1), 1, 0);
  RecordingHost host(w);
  const RunResult r = RunExploration(e, host);
  ASSERT_EQ(r.outcome, RunResult::kNoRoute);
  EXPECT_EQ(cli::ExploreCaption(r), "探索不能");
  EXPECT_EQ(cli::ExploreReport(r), "探索歩数 1歩");
  ASSERT_EQ(host.routesFrom.size(), 1u);
  EXPECT_EQ(r.finalCell, 1);
  EXPECT_EQ(r.finalHeading, kNorth);  // the right turn was not taken
}

TEST(ExplorationRun, GoalOnStartReportsZeroEverything) {
  TAdachForm e = Engine(4, 4, 0);
  RecordingHost host(NewMazeWalls(4, 4));
  const RunResult r = RunExploration(e, host);
  EXPECT_EQ(r.outcome, RunResult::kComplete);
  EXPECT_EQ(cli::ExploreReport(r), "探索歩数 0歩\n\n最短経路 0歩0折");
  EXPECT_TRUE(host.mouseCells.empty());
}

TEST(ExplorationRun, StartCellIsNeverSensed) {
  WallMap w = NewMazeWalls(1, 4);
  w[0] |= kNorth;  // a wall the mouse never senses: it leaves north all the same
  TAdachForm e = Engine(1, 4, 3, 0);
  RecordingHost host(w);
  const RunResult r = RunExploration(e, host);
  ASSERT_FALSE(host.mouseCells.empty());
  EXPECT_EQ(host.mouseCells[0], 1);
  EXPECT_EQ(r.outcome, RunResult::kComplete);
}

TEST(ExplorationRun, FrontWallBeforeAStraightContinuationIsNotDrivenThrough) {
  // Cell 1 was entered heading south before, so the wall north of it was never sensed; the route
  // north is one visited run followed by an unvisited one.
  TAdachForm e = Engine(1, 5, 4, 0);
  e.Visited[1] = kMapSet;
  WallMap w = NewMazeWalls(1, 5);
  w[1] |= kNorth;  // recorded on this side only
  RecordingHost host(w);
  const RunResult r = RunExploration(e, host);
  EXPECT_EQ(host.mouseCells, std::vector<int32_t>{1});
  EXPECT_EQ(r.outcome, RunResult::kNoRoute);
  EXPECT_EQ(r.steps, 1);
}

TEST(ExplorationRun, ClearedRunningFlagEndsSilently) {
  TAdachForm e = Engine(8, 8, CellIndex(7, 7));
  RecordingHost host(NewMazeWalls(8, 8));
  host.stopAfterSteps = 3;
  const RunResult r = RunExploration(e, host);
  EXPECT_EQ(r.outcome, RunResult::kAborted);
  EXPECT_TRUE(cli::ExploreReport(r).empty());
  EXPECT_EQ(host.statuses.size(), 3u);
  EXPECT_EQ(host.mouseCells.size(), 3u);  // stopped after the wait, before sensing
}

// The headless host keeps its own maze: one built from a temporary senses the same walls as one
// built from a maze that outlives it.
TEST(ExplorationRun, HeadlessHostKeepsItsOwnMaze) {
  const auto corridor = [] {
    WallMap w = NewMazeWalls(4, 4);
    for (int y = 0; y < 3; ++y) AddWall(w, CellIndex(0, y), kEast);
    for (int x = 1; x < 4; ++x) AddWall(w, CellIndex(x, 3), kSouth);
    return w;
  };
  const WallMap kept = corridor();
  TAdachForm a = Engine(4, 4, CellIndex(2, 3));
  HeadlessHost fromKept(kept);
  const RunResult want = RunExploration(a, fromKept);
  TAdachForm b = Engine(4, 4, CellIndex(2, 3));
  HeadlessHost fromTemporary(corridor());
  const RunResult got = RunExploration(b, fromTemporary);
  EXPECT_EQ(got.steps, want.steps);
  EXPECT_EQ(got.routeCode, want.routeCode);
  EXPECT_EQ(b.KnownWalls, a.KnownWalls);
}

TEST(ExplorationRun, CountRouteSumsRunsAndCountsTurns) {
  const uint8_t code[] = {0, 0x82, 0x02, 0xC3};  // read from the end: run 3, right, run 2
  const RouteCount count = CountRoute(RouteCode(&code[3]));
  EXPECT_EQ(count.length, 5);
  EXPECT_EQ(count.turns, 1);
}

// Every 32x32 contest maze under every configuration ends with a report whose route runs from the
// start to a goal and never through a wall the mouse knew. The visited-only rule lets the route
// cross single unvisited cells, whose walls the mouse never saw; only there may it meet a true
// wall.
TEST(ExplorationRun, ContestMazesAllEndWithARealRoute) {
  const std::filesystem::path dir =
      std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no contest mazes at " << dir;
  int runs = 0, unseenWalls = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const MazeReadResult read = ReadMazeFile(entry.path().string());
    ASSERT_TRUE(read) << cli::ErrorText(read.error());
    const LoadedMaze& m = *read;
    const MazeSetup values = cli::ChooseMazeValues(m, {});
    const auto& goals = values.Goal;
    for (int algorithm = 0; algorithm <= 3; ++algorithm) {
      for (int mode = -1; mode <= 5; ++mode) {
        TAdachForm e = Engine(values.MazeWidth, values.MazeHeight, 0, algorithm, mode);
        e.Goal = goals;
        HeadlessHost host(m.walls);
        const RunResult r = RunExploration(e, host);
        ++runs;
        ASSERT_EQ(r.outcome, RunResult::kComplete)
            << entry.path() << " " << algorithm << " " << mode;
        ASSERT_TRUE(r.hasRoute);
        int cell = 0;
        uint8_t h = kNorth;
        for (const RouteElement element : RouteCode::InReadingOrder(r.routeCode)) {
          for (int n = 0; n < element.RunLength(); ++n) {
            const int next = cell + MoveDelta(h);
            ASSERT_FALSE((e.KnownWalls[cell] & h) || (e.KnownWalls[next] & Rotate(h, kReverse)))
                << entry.path() << " crosses a known wall at cell " << cell;
            if ((m.walls[cell] & h) || (m.walls[next] & Rotate(h, kReverse))) {
              ++unseenWalls;
              ASSERT_TRUE(!e.Visited[cell] || !e.Visited[next])
                  << entry.path() << " crosses a true wall between visited cells at " << cell;
            }
            cell = next;
          }
          h = element.HeadingAfter(h);
        }
        EXPECT_TRUE(std::find(goals.begin(), goals.end(), cell) != goals.end())
            << entry.path() << " ends at " << cell;
      }
    }
  }
  EXPECT_EQ(runs, 33 * 28);
  std::printf("%d runs, %d route steps through walls next to unvisited cells\n", runs, unseenWalls);
}

}  // namespace
}  // namespace kelvaro
