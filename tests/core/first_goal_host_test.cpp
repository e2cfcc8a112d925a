// The first arrival at a goal during an exploration: a corridor where it is plain, and real
// contest mazes against the full track of the mouse.
#include "run/first_goal_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/cli_common.h"
#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "run/tracking_host.h"
#include "support/corridor_maze.h"

namespace kelvaro {
namespace {

TAdachForm Engine(const MazeSetup& values) {
  TAdachForm e;
  e.SetValues(values);
  ResetEngineForRun(e, RunSettings{});
  return e;
}

TEST(FirstGoalHost, CorridorReachesTheGoalAfterItsLength) {
  const WallMap w = testing::CorridorMaze();
  MazeValues values;
  values.MazeWidth = values.MazeHeight = 4;
  values.Goal.fill(testing::kCorridorGoal);
  TAdachForm e = Engine(values);
  FirstGoalHost host(w, values.Goal);
  const RunResult r = RunExploration(e, host);
  // At the goal the start-to-goal route enters no unvisited cell: the run ends there, having
  // turned once, from north to east.
  EXPECT_EQ(r.outcome, RunResult::kComplete);
  EXPECT_EQ(r.steps, 5);
  EXPECT_EQ(host.FirstGoalSteps(), 5);
  EXPECT_EQ(host.QuarterTurns(), 1);

  values.Goal.fill(kStartCell);
  TAdachForm onStart = Engine(values);
  FirstGoalHost startHost(w, values.Goal);
  RunExploration(onStart, startHost);
  EXPECT_EQ(startHost.FirstGoalSteps(), 0);
}

// A track drawn by hand, fed as the run loop feeds it (the mouse drawn, then the steps shown):
// north, east (a quarter), west (a reversal, two), north (a quarter), with the goal at step 3.
TEST(FirstGoalHost, CountsAHandDrawnTrack) {
  const std::vector<int32_t> goals = {CellIndex(0, 1)};
  FirstGoalHost host(NewMazeWalls(4, 4), goals);
  const struct {
    int32_t cell;
    uint8_t heading;
    std::optional<int32_t> firstGoal;
    int32_t quarterTurns;
  } steps[] = {{CellIndex(0, 1), kNorth, 1, 0},
               {CellIndex(1, 1), kEast, 1, 1},
               {CellIndex(0, 1), kWest, 1, 3},
               {CellIndex(0, 2), kNorth, 1, 4}};
  int32_t n = 0;
  for (const auto& s : steps) {
    host.DrawMouse(s.cell, s.heading);
    host.ShowSteps(++n);
    EXPECT_EQ(host.FirstGoalSteps(), s.firstGoal) << n;
    EXPECT_EQ(host.QuarterTurns(), s.quarterTurns) << n;
  }
  FirstGoalHost late(NewMazeWalls(4, 4), goals);
  EXPECT_EQ(late.FirstGoalSteps(), std::nullopt);
  late.DrawMouse(CellIndex(1, 0), kEast);
  late.ShowSteps(1);
  EXPECT_EQ(late.FirstGoalSteps(), std::nullopt);
  late.DrawMouse(CellIndex(1, 1), kNorth);
  late.ShowSteps(2);
  late.DrawMouse(CellIndex(0, 1), kWest);
  late.ShowSteps(3);
  EXPECT_EQ(late.FirstGoalSteps(), 3);
  EXPECT_EQ(late.QuarterTurns(), 3);  // east, north, west: a quarter each
}

TEST(FirstGoalHost, AgreesWithTheMousesTrackOnContestMazes) {
  const auto dir = std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no contest mazes at " << dir;
  int mazes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (++mazes > 8) break;
    const MazeReadResult read = ReadMazeFile(entry.path().string());
    ASSERT_TRUE(read) << cli::ErrorText(read.error());
    const MazeSetup values = cli::ChooseMazeValues(*read, {});
    TAdachForm a = Engine(values), b = Engine(values);
    FirstGoalHost first(read->walls, values.Goal);
    TrackingHost track(read->walls);
    RunExploration(a, first);
    RunExploration(b, track);
    const auto& t = track.Track();
    const auto at = std::find_if(t.begin(), t.end(), [&](const TrackStep& s) {
      return std::find(values.Goal.begin(), values.Goal.end(), s.cell) != values.Goal.end();
    });
    ASSERT_NE(at, t.end()) << entry.path();
    EXPECT_EQ(first.FirstGoalSteps(), at - t.begin() + 1) << entry.path();
    int turns = 0;
    uint8_t heading = kNorth;
    for (const TrackStep& s : t) {
      turns += s.heading == heading ? 0 : s.heading == Rotate(heading, kReverse) ? 2 : 1;
      heading = s.heading;
    }
    EXPECT_EQ(first.QuarterTurns(), turns) << entry.path();
  }
}

}  // namespace
}  // namespace kelvaro
