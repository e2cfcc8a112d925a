// The contest sheet on the command line: explore's sheet of the built-in run worked by hand,
// mouse --rules and what it changes for the program, and rules files refused with where and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "maze/grid.h"
#include "mazefile/maze_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::ReadWhole;
using testing::RunCli;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";

// The 1x4 corridor of the contest times' tests, classic profile: the exploration takes 2.22 s to
// the goal and ends there; the fast run S3 takes 2 (sqrt(2950000) - 500) / 5000 s. Run 2 starts at
// 2.22 s. Under apec its score adds 2.22 / 30; no touch was made.
TEST(CliContestSheet, ExploreSheetOfTheBuiltInRun) {
  testing::ScratchDir dir;
  const std::string maze = dir / "straight.txt";
  ASSERT_TRUE(SaveMazeFile(maze, NewMazeWalls(1, 4), kFileKindText));
  const double s3 = 2 * (std::sqrt(2950000.0) - 500) / 5000;
  const struct {
    const char* rules;
    double run2Score;
  } cases[] = {{"alljapan", s3}, {"apec", s3 + 2.22 / 30}, {"uk", s3}};
  for (const auto& c : cases) {
    const CliRun run =
        RunCli({"explore", maze, "--size", "1x4", "--goal", "0,3", "--json", "--rules", c.rules});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out)["contest"];
    EXPECT_EQ(j["rules"], c.rules);
    ASSERT_EQ(j["runs"].size(), 2u) << c.rules;
    const auto& r1 = j["runs"][0];
    const auto& r2 = j["runs"][1];
    EXPECT_EQ(r1["kind"], "search");
    EXPECT_NEAR(r1["time_s"].get<double>(), 2.22, 1e-6);
    EXPECT_NEAR(r1["score_s"].get<double>(), 2.22, 1e-6);
    EXPECT_EQ(r2["kind"], "fast");
    EXPECT_NEAR(r2["clock_at_start_s"].get<double>(), 2.22, 1e-6);
    EXPECT_NEAR(r2["time_s"].get<double>(), s3, 1e-6);
    EXPECT_EQ(r2["touches"], 0);
    EXPECT_NEAR(r2["score_s"].get<double>(), c.run2Score, 1e-6) << c.rules;
    EXPECT_NEAR(j["best_score_s"].get<double>(), c.run2Score, 1e-6) << c.rules;
    EXPECT_NEAR(j["clock_s"].get<double>(), 2.22 + s3, 1e-6);
  }
}

// The program drives into the start cell's west wall, asks wasReset, answers with ackReset when it
// is true, and sets off north. The sheet counts one touch either way; only --rules given makes
// wasReset true (the default keeps the protocol as it is).
TEST(CliContestSheet, MouseRulesLiftTheMouseOnlyWhenGiven) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  testing::ScratchDir dir;
  const std::string program = std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/crash_then_run.py";
  const struct {
    std::vector<std::string> rules;
    const char* name;
    const char* wasReset;
  } cases[] = {{{}, "alljapan", "wasReset -> false"},
               {{"--rules", "uk"}, "uk", "wasReset -> true"},
               {{"--rules", "alljapan"}, "alljapan", "wasReset -> true"}};
  for (const auto& c : cases) {
    const std::string transcript = dir / "t.txt";
    std::vector<std::string> args = {"mouse", kMaze, "--json", "--transcript", transcript};
    args.insert(args.end(), c.rules.begin(), c.rules.end());
    args.insert(args.end(), {"--", "/usr/bin/python3", program});
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadWhole(transcript).find(c.wasReset), std::string::npos) << c.name;
    const nlohmann::json j = nlohmann::json::parse(run.out)["contest"];
    EXPECT_EQ(j["rules"], c.name);
    ASSERT_EQ(j["runs"].size(), 1u) << c.name;
    EXPECT_EQ(j["runs"][0]["touches"], 1) << c.name;
    EXPECT_EQ(j["runs"][0]["reached_goal"], false);
    EXPECT_TRUE(j["best_score_s"].is_null());
  }
}

TEST(CliContestSheet, BadRulesAreRefusedWithFileLineAndKey) {
  testing::ScratchDir dir;
  const std::string rules = dir / "club.toml";
  std::ofstream(rules) << "name = \"club\"\nruns = 0\n";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"explore", kMaze, "--rules", rules}, rules + ":2: key 'runs'"},
      {{"mouse", kMaze, "--rules", rules, "--", "/bin/true"}, rules + ":2: key 'runs'"},
      {{"explore", kMaze, "--rules", "worlds"}, "worlds: cannot be read"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kelvaro
