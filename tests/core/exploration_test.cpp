// The one exploration: what it notes beside the run loop (track, first goal, turns, record) agrees
// with the loop and the hosts run on their own, and a host that stops the run gets the run so far.
#include "run/exploration.h"

#include <gtest/gtest.h>

#include <random>

#include "run/first_goal_host.h"
#include "support/random_maze.h"

namespace kelvaro {
namespace {

struct Maze {
  WallMap walls;
  MazeValues values;
};

Maze Generated() {
  std::mt19937 rng(11);
  Maze m;
  m.walls = testing::PerfectMaze(rng, 16, 16);
  RemoveWall(m.walls, CellIndex(5, 6), kNorth);  // a loop, so plans get re-made on the way
  m.values.MazeWidth = m.values.MazeHeight = 16;
  m.values.Goal = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)};
  return m;
}

RunSettings Settings(int algorithm, int turnCost) {
  RunSettings s;
  s.SearchAlgorithm = algorithm;
  s.RunMode = turnCost;
  return s;
}

TAdachForm Engine(const MazeValues& values) {
  TAdachForm e;
  e.SetValues(values);
  return e;
}

// A headless host that stops the run after a number of steps.
struct StoppingHost : HeadlessHost {
  StoppingHost(const WallMap& walls, int32_t stopAfter)
      : HeadlessHost(walls), stopAfter(stopAfter) {}
  bool Running() override { return steps < stopAfter; }
  void ShowSteps(int32_t s) override { steps = s; }
  int32_t stopAfter;
  int32_t steps = 0;
};

TEST(Exploration, AgreesWithTheLoopAndTheHostsOnTheirOwn) {
  const Maze m = Generated();
  const struct { int algorithm, turnCost; } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("algorithm " + std::to_string(c.algorithm));
    const RunSettings settings = Settings(c.algorithm, c.turnCost);
    TAdachForm alone = Engine(m.values);
    ResetEngineForRun(alone, settings);
    FirstGoalHost first(m.walls, m.values.Goal);
    TrackingHost track(first);
    const RunResult expected = RunExploration(alone, track);

    TAdachForm engine = Engine(m.values);
    const Exploration run = Explore(engine, m.walls, settings, true);
    EXPECT_EQ(run.result.outcome, expected.outcome);
    EXPECT_EQ(run.result.steps, expected.steps);
    EXPECT_EQ(run.result.routeCode, expected.routeCode);
    EXPECT_EQ(run.track, track.Track());
    EXPECT_EQ(run.firstGoalSteps, first.FirstGoalSteps());
    EXPECT_EQ(run.quarterTurns, first.QuarterTurns());
    ASSERT_TRUE(run.record);
    EXPECT_EQ(*run.record, RecordExploration(m.walls, m.values, settings));
    EXPECT_EQ(run.record->end, EndOfRun(run.result));
    EXPECT_EQ(engine.KnownWalls, alone.KnownWalls);

    // Without a record asked for, none is kept; the run is the same.
    TAdachForm again = Engine(m.values);
    const Exploration plain = Explore(again, m.walls, settings);
    EXPECT_FALSE(plain.record);
    EXPECT_EQ(plain.track, run.track);
  }
}

TEST(Exploration, AHostThatStopsTheRunGetsTheRunSoFar) {
  const Maze m = Generated();
  TAdachForm engine = Engine(m.values);
  StoppingHost host(m.walls, 6);
  const Exploration run = Explore(engine, host, m.walls, Settings(2, 1), true);
  EXPECT_EQ(run.result.outcome, RunResult::kAborted);
  EXPECT_EQ(run.result.steps, 6);
  EXPECT_EQ(run.track.size(), 6u);
  ASSERT_TRUE(run.record);
  EXPECT_EQ(run.record->cells.size(), 5u);  // the sixth cell was entered, never sensed
  EXPECT_EQ(run.record->end.outcome, RunResult::kAborted);
  EXPECT_EQ(ReplayDifference(*run.record), "");
}

}  // namespace
}  // namespace kelvaro
