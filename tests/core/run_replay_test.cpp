// The state rebuilt at a step equals the state the run had there, taken live at every step by a
// host of its own, over contest mazes (when at hand) and a generated one under several settings.
#include "run/run_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "run/run_record.h"
#include "support/random_maze.h"

namespace kelvaro {
namespace {

// Takes a picture of the engine at every running check; the last one before a move is the state
// of the step the mouse leaves, and the final plan gives the state of the last step.
class LiveHost : public RunHost {
 public:
  LiveHost(const TAdachForm& engine, const WallMap& walls) : engine_(engine), walls_(walls) {}

  bool Running() override {
    pending_ = Picture(false);
    return true;
  }
  void ShowKnowledge(const TAdachForm&) override {
    ++plans_;
    route_.clear();
    aim_.clear();
    routeCell_ = 0;
    routeHeading_ = 0;
  }
  void Planned(const TAdachForm&, const PlanResult& plan) override {
    lastPlan_ = plan.kind;
    if (!plan.IsRoute()) moments.push_back(Picture(true));
  }
  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    route_ = CopyRoute(route);
    routeCell_ = cell;
    routeHeading_ = heading;
  }
  void DrawMouse(int32_t cell, uint8_t) override {
    moments.push_back(pending_);
    ++entries[cell];
    entriesByStep.push_back(entries);
  }
  void Wait() override {}
  void ShowSteps(int32_t) override {}
  uint8_t TrueWalls(int32_t cell) override { return walls_[cell]; }
  void Aimed(const uint8_t* route) { aim_ = CopyRoute(route); }

  std::vector<RunMoment> moments;  // moments[n]: the state at step n
  IntMap entries{};
  std::vector<IntMap> entriesByStep{IntMap{}};

 private:
  RunMoment Picture(bool finished) const {
    RunMoment m;
    m.step = static_cast<int32_t>(moments.size());
    m.plans = plans_;
    m.cell = engine_.MouseCell;
    m.heading = engine_.MouseDir;
    m.algorithm = engine_.Algorithm;
    m.finished = finished;
    m.lastPlan = lastPlan_;
    m.knownWalls = engine_.KnownWalls;
    m.visited = engine_.Visited;
    m.stepMap = engine_.StepMap;
    m.routeCell = routeCell_;
    m.routeHeading = routeHeading_;
    m.route = route_;
    m.aim = aim_;
    return m;
  }

  const TAdachForm& engine_;
  const WallMap& walls_;
  RunMoment pending_;
  int32_t plans_ = 0;
  PlanResult::Kind lastPlan_ = PlanResult::kNoRoute;
  std::vector<uint8_t> route_, aim_;
  int32_t routeCell_ = 0;
  uint8_t routeHeading_ = 0;
};

struct Case {
  const char* maze;  // under the shared mazes folder; empty for the generated maze
  int algorithm;
  int turnCost;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.maze[0] ? std::filesystem::path(info.param.maze).stem().string()
                                        : std::string("generated");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_a" + std::to_string(info.param.algorithm) + "_t" +
         std::to_string(info.param.turnCost + 1);
}

class RunReplay : public ::testing::TestWithParam<Case> {};

TEST_P(RunReplay, RebuiltStateEqualsLiveStateAtEveryStep) {
  const Case& c = GetParam();
  WallMap walls;
  MazeSetup values;
  if (c.maze[0]) {
    const std::filesystem::path path = std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / c.maze;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "contest maze folder absent: " << path;
    const MazeReadResult read = ReadMazeFile(path.string());
    ASSERT_TRUE(read) << cli::ErrorText(read.error());
    walls = read->walls;
    values = cli::ChooseMazeValues(*read, {});
  } else {
    std::mt19937 rng(14);
    walls = testing::PerfectMaze(rng, 16, 16);
    RemoveWall(walls, kStartCell, kNorth);  // open north, walled east, still connected
    AddWall(walls, kStartCell, kEast);
    values.MazeWidth = values.MazeHeight = 16;
    values.Goal = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)};
  }
  RunSettings settings;
  settings.SearchAlgorithm = c.algorithm;
  settings.RunMode = c.turnCost;

  TAdachForm engine;
  engine.SetValues(values);
  ResetEngineForRun(engine, settings);
  LiveHost live(engine, walls);
  engine.DrawAimedRoute = [&live](const uint8_t* route, int32_t, uint8_t, int32_t) {
    live.Aimed(route);
  };
  const RunResult result = RunExploration(engine, live);
  ASSERT_EQ(result.outcome, RunResult::kComplete);
  ASSERT_EQ(live.moments.size(), static_cast<size_t>(result.steps) + 1);
  ASSERT_TRUE(live.moments.back().finished);

  const RunRecord record = RecordExploration(walls, values, settings);
  ASSERT_EQ(record.cells.size(), static_cast<size_t>(result.steps));
  // The replayer at every step, in a shuffled order so each state is rebuilt after an unrelated
  // one; a replay from the start at every seventh step and the last.
  RunReplayer replayer(record);
  ASSERT_EQ(replayer.LastStep(), result.steps);
  std::vector<int32_t> order(result.steps + 1);
  for (int32_t n = 0; n <= result.steps; ++n) order[n] = n;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  bool aimed = false;
  for (const int32_t n : order) {
    const RunMoment& want = live.moments[n];
    for (const bool fromStart : {false, true}) {
      if (fromStart && n % 7 != 0 && n != result.steps) continue;
      const RunMoment rebuilt = fromStart ? StateAtStep(record, n) : replayer.At(n);
      SCOPED_TRACE(std::string(fromStart ? "from the start" : "replayer") + ", step " +
                   std::to_string(n));
      ASSERT_EQ(rebuilt.step, n);
      // The cheap fields first, so a failure says what went wrong.
      ASSERT_EQ(rebuilt.cell, want.cell);
      ASSERT_EQ(rebuilt.heading, want.heading);
      ASSERT_EQ(rebuilt.plans, want.plans);
      ASSERT_EQ(rebuilt.route, want.route);
      ASSERT_EQ(rebuilt.aim, want.aim);
      ASSERT_TRUE(rebuilt == want) << "maps differ";
    }
    if (n > 0) {
      ASSERT_EQ(want.cell, record.cells[n - 1].cell) << "step " << n;
    }
    ASSERT_EQ(EntryCounts(record, n), live.entriesByStep[n]) << "step " << n;
    aimed = aimed || !want.aim.empty();
  }
  // Algorithm 1 aims at the start-to-goal route at every plan.
  if (c.algorithm == 1) {
    EXPECT_TRUE(aimed);
  }
  EXPECT_EQ(StateAtStep(record, result.steps + 10), live.moments.back());
  EXPECT_EQ(StateAtStep(record, -3), live.moments.front());
  EXPECT_EQ(replayer.At(result.steps + 10), live.moments.back());
  EXPECT_EQ(replayer.At(-3), live.moments.front());
}

INSTANTIATE_TEST_SUITE_P(Mazes, RunReplay,
                         ::testing::Values(Case{"", 0, 1}, Case{"", 1, -1}, Case{"", 2, 3},
                                           Case{"", 3, 5}, Case{"halfsize/japan2008hef.txt", 2, 1},
                                           Case{"halfsize/chubu-42-2025-hs.txt", 1, 0},
                                           Case{"halfsize/japan2016hef.txt", 3, 4},
                                           Case{"halfsize/japan2021hef.txt", 0, -1},
                                           Case{"classic/japan2018.txt", 2, 2},
                                           Case{"classic/apec2016.txt", 1, 5}),
                         Name);

}  // namespace
}  // namespace kelvaro
