// kelvaro-cli explore's contest times: the report's lines come first and unchanged, the times and
// routes after them agree between the text and the JSON, and --profile changes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";

std::string Millis(const nlohmann::json& seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds.get<double>());
  return text;
}

TEST(CliContestTimes, TextAndJsonAgreeAndTheReportComesFirst) {
  const CliRun text = RunCli({"explore", kMaze});
  const CliRun json = RunCli({"explore", kMaze, "--json"});
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const std::string report = "探索終了\n" + j["report"].get<std::string>() + "\n";
  ASSERT_EQ(text.out.substr(0, report.size()), report);
  // The JSON keeps its keys in their order and adds the times after them.
  const std::string keys[] = {"outcome",
                              "steps",
                              "route_length",
                              "turns",
                              "route_code",
                              "plans",
                              "final_cell",
                              "final_heading",
                              "report",
                              "cycle_stop",
                              "first_goal_steps",
                              "profile",
                              "search_time_s",
                              "fast_run_s",
                              "fast_run_diagonal_s",
                              "best_possible_fast_run_diagonal_s",
                              "fast_run_route",
                              "fast_run_diagonal_route",
                              "best_possible_fast_run_diagonal_route"};
  size_t at = 0;
  for (const std::string& key : keys) {
    const size_t found = json.out.find("\"" + key + "\": ", at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  EXPECT_EQ(j["profile"], "classic");
  const std::string expected =
      report + "\nprofile: classic\nsearch time: " + Millis(j["search_time_s"]) +
      " s\nfast run: " + Millis(j["fast_run_s"]) + " s  " + j["fast_run_route"].get<std::string>() +
      "\nfast run with diagonals: " + Millis(j["fast_run_diagonal_s"]) + " s  " +
      j["fast_run_diagonal_route"].get<std::string>() +
      "\nbest possible fast run with diagonals: " + Millis(j["best_possible_fast_run_diagonal_s"]) +
      " s  " + j["best_possible_fast_run_diagonal_route"].get<std::string>() + "\n";
  EXPECT_EQ(text.out, expected);
  EXPECT_LE(j["fast_run_diagonal_s"].get<double>(), j["fast_run_s"].get<double>());
  EXPECT_LE(j["best_possible_fast_run_diagonal_s"].get<double>(),
            j["fast_run_diagonal_s"].get<double>());
  EXPECT_EQ(j["fast_run_route"].get<std::string>().rfind("S", 0), 0u) << "starts north";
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
