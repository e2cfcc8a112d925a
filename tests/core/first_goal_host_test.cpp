// The first arrival at a goal during an exploration: a corridor where it is plain, and real
// contest mazes against the full track of the mouse.
#include "run/first_goal_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/cli_common.h"
#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "run/tracking_host.h"

namespace kelvaro {
namespace {

TAdachForm Engine(const MazeValues& values) {
  TAdachForm e;
  e.SetValues(values);
  ResetEngineForRun(e, RunSettings{});
  return e;
}

TEST(FirstGoalHost, CorridorReachesTheGoalAfterItsLength) {
  // 3 north, then 2 east to the goal (2,3): the only way.
  WallMap w = NewMazeWalls(4, 4);
  for (int y = 0; y < 3; ++y) AddWall(w, CellIndex(0, y), kEast);
  for (int x = 1; x < 4; ++x) AddWall(w, CellIndex(x, 3), kSouth);
  AddWall(w, CellIndex(2, 3), kEast);
  MazeValues values;
  values.MazeWidth = values.MazeHeight = 4;
  values.Goal.fill(CellIndex(2, 3));
  TAdachForm e = Engine(values);
  FirstGoalHost host(w, values.Goal);
  const RunResult r = RunExploration(e, host);
  EXPECT_EQ(host.FirstGoalSteps(), 5);
  EXPECT_GE(r.steps, 5);
  EXPECT_GE(host.QuarterTurns(), 1);

  values.Goal.fill(kStartCell);
  TAdachForm onStart = Engine(values);
  FirstGoalHost startHost(w, values.Goal);
  RunExploration(onStart, startHost);
  EXPECT_EQ(startHost.FirstGoalSteps(), 0);
}

TEST(FirstGoalHost, AgreesWithTheMousesTrackOnContestMazes) {
  const auto dir = std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no contest mazes at " << dir;
  int mazes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (++mazes > 8) break;
    const MazeReadResult read = ReadMazeFile(entry.path().string());
    ASSERT_TRUE(read) << cli::ErrorText(read.error());
    const MazeValues values = cli::ChooseMazeValues(*read, {});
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
