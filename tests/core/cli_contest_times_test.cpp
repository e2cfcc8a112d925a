// kelvaro-cli explore's contest times: values worked out by hand for small mazes from the motion
// profile's figures, and --profile changes them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "maze/grid.h"
#include "maze/maze_document.h"
#include "mazefile/maze_file.h"
#include "support/cli_process.h"
#include "support/corridor_maze.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";

// Two hand-drawn mazes whose runs are plain: a 1x4 corridor straight north to the goal, and the
// 4x4 corridor (3 north, 2 east). In both the mouse goes along the corridor and stops at the goal.
WallMap Straight() { return NewMazeWalls(1, 4); }

// The classic profile (a maze of 16x16 or less): search at 500 mm/s over 180 mm cells, 0.36 s a
// cell; 1.5 s for the first cell from rest; 0.291 s for a cell entered after a 90 degree turn. A
// fast run along walls starts and ends at 500 mm/s and accelerates at 5000 mm/s^2 towards 2000
// mm/s: the 540 mm from the start cell's centre to the goal's, too short to reach top speed, peak
// at v^2 = 500^2 + 5000 * 540 over each half, 2 * (sqrt(2950000) - 500) / 5000 = 0.48702 s.
TEST(CliContestTimes, HandComputedTimesOfSmallMazes) {
  testing::ScratchDir dir;
  const struct {
    const char* name;
    WallMap walls;
    const char* size;
    const char* goal;
    int steps;
    double searchSeconds;
  } cases[] = {
      {"straight", Straight(), "1x4", "0,3", 3, 1.5 + 0.36 + 0.36},
      {"corridor", testing::CorridorMaze(), "4x4", "2,3", 5, 1.5 + 0.36 + 0.36 + 0.291 + 0.36},
  };
  for (const auto& c : cases) {
    const std::string maze = dir / (std::string(c.name) + ".txt");
    ASSERT_TRUE(SaveMazeFile(maze, c.walls, kFileKindText));
    const CliRun run = RunCli({"explore", maze, "--size", c.size, "--goal", c.goal, "--json"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["steps"], c.steps) << c.name;
    EXPECT_EQ(j["first_goal_steps"], c.steps) << c.name;
    EXPECT_EQ(j["profile"], "classic") << c.name;
    EXPECT_NEAR(j["search_time_s"].get<double>(), c.searchSeconds, 0.0005) << c.name;
  }
}

TEST(CliContestTimes, StraightCorridorInWords) {
  testing::ScratchDir dir;
  const std::string maze = dir / "straight.txt";
  ASSERT_TRUE(SaveMazeFile(maze, Straight(), kFileKindText));
  const CliRun run = RunCli({"explore", maze, "--size", "1x4", "--goal", "0,3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "探索終了\n探索歩数 3歩\n\n最短経路 3歩0折\n\nprofile: classic\nsearch time: 2.220 s\n"
            "fast run: 0.487 s  S3\nfast run with diagonals: 0.487 s  S3\n"
            "best possible fast run with diagonals: 0.487 s  S3\n\n"
            "contest: alljapan (600 s, 5 runs)\n"
            "run  kind    clock at start  time      goal  touches  score\n"
            "  1  search  0.000           2.220     yes   0        2.220\n"
            "  2  fast    2.220           0.487     yes   0        0.487\n"
            "best score: 0.487 s\ncontest clock: 2.707 s\n");
}

TEST(CliContestTimes, ProfileFileChangesTheTimes) {
  testing::ScratchDir dir;
  const std::string slow = dir / "slow.toml", bad = dir / "bad.toml";
  std::ofstream(slow) << "name = \"slow mouse\"\n[search]\nspeed_mm_s = 250\n";
  std::ofstream(bad) << "[search]\nspeed = 250\n";
  const CliRun base = RunCli({"explore", kMaze, "--json"});
  const CliRun changed = RunCli({"explore", kMaze, "--json", "--profile", slow});
  ASSERT_EQ(changed.status, 0) << changed.err;
  const nlohmann::json a = nlohmann::json::parse(base.out), b = nlohmann::json::parse(changed.out);
  EXPECT_EQ(b["profile"], "slow mouse");
  // Half the classic search speed: every straight cell of the search takes twice as long.
  EXPECT_GT(b["search_time_s"].get<double>(), a["search_time_s"].get<double>());
  EXPECT_EQ(b["fast_run_diagonal_s"], a["fast_run_diagonal_s"]);
  EXPECT_EQ(b["steps"], a["steps"]);

  const CliRun refused = RunCli({"explore", kMaze, "--profile", bad});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "kelvaro-cli: " + bad + ":2: unknown key 'search.speed'\n");
}

}  // namespace
}  // namespace kelvaro
