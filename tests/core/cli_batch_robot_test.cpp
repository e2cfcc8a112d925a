// kelvaro-cli batch --robot: each row is what robot reports for that maze and firmware, under the
// robot file, seed and contest rules given, its contest sheet included; the summary's means of the
// sheets and --rank-by over them; CSV rows in order for any --jobs, shards that concatenate to the
// whole, mazes and firmwares that cannot run reported on their rows, and the options that do not
// go with --robot refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/test_firmware.h"

namespace kelvaro {
namespace {

using kelvaro::testing::TestFirmware;

using nlohmann::json;
using testing::CliRun;
using testing::RunCli;
using testing::ScratchDir;

const char kHeader[] =
    "maze,firmware,outcome,reached_goal,goal_time_s,time_s,collisions,distance_mm,contest_score_s,"
    "best_run_s,search_time_s,runs";

class CliBatchRobot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Small mazes: the reference firmware reaches their centre within the short time limit.
    for (int seed = 1; seed <= 3; ++seed) {
      const CliRun run = RunCli({"generate", dir_ / ("m" + std::to_string(seed) + ".txt"), "--seed",
                                 std::to_string(seed), "--size", "6x6"});
      ASSERT_EQ(run.status, 0) << run.err;
    }
  }
  std::string Maze(int seed) const { return dir_ / ("m" + std::to_string(seed) + ".txt"); }
  // Both firmwares over the three mazes, with `extra` after them.
  std::vector<std::string> Batch(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {
        "batch",        dir_.Path().string(),
        "--robot",      "straight=" + TestFirmware("straight"),
        "--robot",      std::string("ref=") + KELVARO_REFERENCE_FIRMWARE_PATH,
        "--time-limit", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // What the batch in `format` writes on stdout, with `more` options after those.
  std::string Output(const std::string& format, const std::vector<std::string>& more) const {
    std::vector<std::string> args = Batch({"--format", format});
    args.insert(args.end(), more.begin(), more.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }
  ScratchDir dir_;
};

// The columns batch gives a row from robot --json's contest sheet: its best score, the time of
// the best scored run, the clock when the first fast run started (else the whole clock) and the
// number of runs; seconds to the millisecond.
struct SheetColumns {
  explicit SheetColumns(const json& contest) {
    const auto millis = [](const json& seconds) {
      return seconds.is_null() ? json(nullptr)
                               : json(std::round(seconds.get<double>() * 1000) / 1000);
    };
    score = millis(contest["best_score_s"]);
    json best = nullptr, fastStart = nullptr;
    for (const json& run : contest["runs"]) {
      if (!run["score_s"].is_null() && (best.is_null() || run["time_s"] < best))
        best = run["time_s"];
      if (run["kind"] == "fast" && fastStart.is_null()) fastStart = run["clock_at_start_s"];
    }
    bestRun = millis(best);
    searchTime = millis(fastStart.is_null() ? contest["clock_s"] : fastStart);
    runs = contest["runs"].size();
  }
  json score, bestRun, searchTime, runs;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(CliBatchRobot, EachRowIsWhatRobotReportsForItsMazeAndFirmware) {
  const struct {
    std::string what;
    std::vector<std::string> batch;  // the options as batch takes them
    std::vector<std::string> robot;  // the same as robot takes them
  } cases[] = {
      {"defaults", {}, {}},
      {"the half robot, a seed and uk rules",
       {"--robot-file", "half", "--seed", "7", "--rules", "uk"},
       {"--robot", "half", "--seed", "7", "--rules", "uk"}},
      {"apec rules", {"--rules", "apec"}, {"--rules", "apec"}},
  };
  bool anyGoal = false, anyCollision = false;
  std::set<std::string> scored;  // the rules under which a row had a score to compare
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = Batch(c.batch);
    args.insert(args.end(), {"--format", "json", "--jobs", "2"});
    const CliRun batch = RunCli(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    const json runs = json::parse(batch.out)["runs"];
    ASSERT_EQ(runs.size(), 6u) << batch.out;
    for (int m = 0; m < 3; ++m) {
      for (const auto& [f, firmware] :
           {std::pair{0, TestFirmware("straight")}, {1, KELVARO_REFERENCE_FIRMWARE_PATH}}) {
        const json& row = runs[static_cast<size_t>(2 * m + f)];
        SCOPED_TRACE(row.dump());
        std::vector<std::string> one = {"robot",        Maze(m + 1), "--firmware", firmware,
                                        "--time-limit", "3",         "--json"};
        one.insert(one.end(), c.robot.begin(), c.robot.end());
        const CliRun run = RunCli(one);
        ASSERT_EQ(run.status, 0) << run.err;
        const json want = json::parse(run.out);
        EXPECT_EQ(row["maze"], Maze(m + 1));
        EXPECT_EQ(row["firmware"], f == 0 ? "straight" : "ref");
        for (const char* key : {"outcome", "reached_goal", "goal_time_s", "time_s", "collisions",
                                "distance_mm", "contest"})
          EXPECT_EQ(row[key], want[key]) << key;
        const SheetColumns sheet(want["contest"]);
        EXPECT_EQ(row["contest_score_s"], sheet.score);
        EXPECT_EQ(row["best_run_s"], sheet.bestRun);
        EXPECT_EQ(row["search_time_s"], sheet.searchTime);
        EXPECT_EQ(row["runs"], sheet.runs);
        anyGoal = anyGoal || want["reached_goal"].get<bool>();
        anyCollision = anyCollision || want["collisions"].get<int>() > 0;
        if (!sheet.score.is_null()) scored.insert(want["contest"]["rules"].get<std::string>());
      }
    }
  }
  // Runs that reach a goal and runs that hit a wall are among the rows compared.
  EXPECT_TRUE(anyGoal);
  EXPECT_TRUE(anyCollision);
  EXPECT_TRUE(scored.count("alljapan") && scored.count("apec"));
}

TEST_F(CliBatchRobot, TheSummaryHasTheMeansOfTheSheetsAndRanksFirmwaresByThem) {
  const auto summary = [&](const std::vector<std::string>& extra) {
    return json::parse(Output("json", extra));
  };
  // Given first, straight never scores: it leads only while nothing ranks.
  const json given = summary({});
  ASSERT_EQ(given["summary"].size(), 2u);
  EXPECT_EQ(given["summary"][0]["firmware"], "straight");
  EXPECT_EQ(given["summary"][0]["mean_contest_score_s"], nullptr);
  // The reference firmware's means are those of its rows' columns, to two decimals.
  const json& ref = given["summary"][1];
  ASSERT_EQ(ref["firmware"], "ref");
  for (const auto& [mean, column] : {std::pair{"mean_contest_score_s", "contest_score_s"},
                                     {"mean_best_run_s", "best_run_s"},
                                     {"mean_search_time_s", "search_time_s"}}) {
    double sum = 0;
    int count = 0;
    for (const json& row : given["runs"]) {
      if (row["firmware"] != "ref" || row[column].is_null()) continue;
      sum += row[column].get<double>();
      ++count;
    }
    ASSERT_GT(count, 0) << column;
    EXPECT_NEAR(ref[mean].get<double>(), sum / count, 0.0051) << mean;
  }
  for (const char* rank : {"contest", "best-run", "search-time"}) {
    SCOPED_TRACE(rank);
    const json ranked = summary({"--rank-by", rank});
    ASSERT_EQ(ranked["summary"].size(), 2u);
    // Straight's search ends at 1.501 s, before the reference firmware's time limit.
    EXPECT_EQ(ranked["summary"][0]["firmware"],
              std::string(rank) == "search-time" ? "straight" : "ref");
  }
}

TEST_F(CliBatchRobot, CsvRowsComeInOrderForAnyJobsAndShardsConcatenateToTheWhole) {
  const auto csv = [&](const std::vector<std::string>& extra) { return Output("csv", extra); };
  const std::string whole = csv({"--jobs", "1"});
  EXPECT_EQ(csv({"--jobs", "2"}), whole);
  const std::vector<std::string> lines = Lines(whole);
  ASSERT_EQ(lines.size(), 7u) << whole;
  EXPECT_EQ(lines[0], kHeader);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string prefix = Maze(static_cast<int>(i + 1) / 2) + (i % 2 ? ",straight," : ",ref,");
    EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
  }
  // The straight firmware returns at 1.501 s; the reference one runs to the limit.
  EXPECT_NE(lines[1].find(",returned,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(",1.501,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(",time limit,"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(",3.000,"), std::string::npos) << lines[2];
  std::string shards;
  for (const char* shard : {"1/4", "2/4", "3/4", "4/4"})
    shards += csv({"--shard", shard, "--jobs", "2"});
  EXPECT_EQ(shards, whole);
}

TEST_F(CliBatchRobot, AMazeOrAFirmwareThatCannotRunIsReportedOnItsRows) {
  std::ofstream(dir_ / "broken.txt") << "not a maze\n";
  const CliRun run =
      RunCli({"batch", dir_ / "broken.txt", Maze(1), "--robot", "none=" + TestFirmware("no_entry"),
              "--format", "csv", "--time-limit", "0.1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[1], dir_ / "broken.txt" + ",none,unreadable,,,,,,,,,");
  EXPECT_EQ(lines[2], Maze(1) + ",none,cannot-start,,,,,,,,,");
  EXPECT_NE(run.err.find("1 maze could not be read"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("1 run could not start:\n  " + Maze(1) + ", none: "), std::string::npos)
      << run.err;
}

TEST_F(CliBatchRobot, OptionsThatDoNotGoWithRobotAreRefusedBeforeAnyRun) {
  const std::string firmware = "s=" + TestFirmware("straight");
  const std::string maze = Maze(1);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--robot", firmware, "--program", "p=/bin/true"}, "give one of them"},
      {{"--robot", firmware, "--algorithms", "2"}, "--algorithms sets the built-in configurations"},
      {{"--robot", firmware, "--turn-costs", "1"}, "--turn-costs sets the built-in configurations"},
      {{"--robot", firmware, "--profile", "p.toml"}, "--profile sets the built-in configurations"},
      {{"--robot", firmware, "--rank-by", "total"},
       "--rank-by total is not measured for firmware runs; with --robot rank by contest"},
      {{"--robot", firmware, "--rank-by", "steps"}, "--rank-by steps is not measured"},
      {{"--robot", firmware, "--rules", dir_ / "missing.toml"}, "--rules: "},
      {{"--robot", firmware, "--timeout", "1"}, "--timeout goes with --program, not --robot"},
      {{"--robot-file", "half"}, "--robot-file goes with --robot"},
      {{"--time-limit", "1"}, "--time-limit goes with --robot"},
      {{"--robot", "straight"}, "expected NAME=FILE.so, got 'straight'"},
      {{"--robot", firmware, "--robot", firmware}, "two firmwares are named 's'"},
      {{"--robot", "s=" + dir_ / "missing.so"},
       "cannot load s (" + dir_ / "missing.so" + "): no such file"},
      {{"--robot", "s=" + dir_.Path().string()}, "it is not a regular file"},
      {{"--robot", firmware, "--robot-file", dir_ / "missing.toml"}, dir_ / "missing.toml"},
      {{"--robot", firmware, "--time-limit", "0"}, "not a number of seconds"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"batch", maze};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace kelvaro
