// kelvaro-cli batch with users' mouse programs: the CSV header and row order, the same output for
// any --jobs, shards that concatenate, built-in rows beside the programs, a program that cannot
// start, bad --program values; and the first arrival at a goal in explore's JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::RunCli;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

class CliBatchPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three contest-like 16x16 mazes (the four centre goals) that every program can solve.
    for (int seed = 1; seed <= 3; ++seed) {
      const std::string path = dir_ / ("m" + std::to_string(seed) + ".maz");
      const auto run =
          RunCli({"generate", path, "--seed", std::to_string(seed), "--to", "binary16"});
      ASSERT_EQ(run.status, 0) << run.err;
    }
  }
  std::vector<std::string> Batch(std::vector<std::string> extra) {
    std::vector<std::string> args = {"batch", dir_.Path().string(), "--program",
                                     std::string("flood=") + KELVARO_FLOOD_MOUSE_PATH};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  testing::ScratchDir dir_;
};

TEST_F(CliBatchPrograms, CsvRowsInOrderForAnyNumberOfJobs) {
  const auto one =
      RunCli(Batch({"--algorithms", "2", "--turn-costs", "1", "--format", "csv", "--jobs", "1"}));
  const auto two =
      RunCli(Batch({"--algorithms", "2", "--turn-costs", "1", "--format", "csv", "--jobs", "2"}));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, two.out);
  const auto lines = Lines(one.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 2);
  EXPECT_EQ(
      lines[0],
      "maze,program,outcome,reached_goal,first_goal_half_steps,half_steps,turns,crashes,score");
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 9u) << lines[i];
    const bool program = i % 2 == 1;
    EXPECT_NE(f[0].find("m" + std::to_string((i + 1) / 2) + ".maz"), std::string::npos);
    EXPECT_EQ(f[1], program ? "flood" : "builtin-a2-t1");
    EXPECT_EQ(f[2], program ? "exited" : "complete");
    EXPECT_EQ(f[3], "true");
    EXPECT_EQ(f[7], "0");
    if (program) {
      EXPECT_EQ(f[4], f[5]) << "the flood mouse stops at the first goal cell";
      EXPECT_FALSE(f[8].empty());
    } else {
      EXPECT_TRUE(f[8].empty()) << "built-in runs have no score";
      EXPECT_EQ(std::stoi(f[5]) % 2, 0) << "whole cells";
    }
  }
  // Both find the goal in a maze they do not know; neither is told the way.
  EXPECT_NE(one.err.find("flood"), std::string::npos) << one.err;
  EXPECT_NE(one.err.find("builtin-a2-t1"), std::string::npos) << one.err;
}

TEST_F(CliBatchPrograms, ShardsConcatenateAndJsonHasEveryRun) {
  const auto whole = RunCli(Batch({"--format", "csv"}));
  const auto first = RunCli(Batch({"--format", "csv", "--shard", "1/2"}));
  const auto second = RunCli(Batch({"--format", "csv", "--shard", "2/2"}));
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(first.out + second.out, whole.out);
  EXPECT_EQ(Lines(whole.out).size(), 1u + 3) << "no built-in rows unless asked for";

  const auto json = RunCli(Batch({"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["runs"].size(), 3u);
  EXPECT_EQ(j["runs"][0]["program"], "flood");
  EXPECT_EQ(j["runs"][0]["exit_code"], 0);
  EXPECT_EQ(j["summary"][0]["runs"], 3);
  EXPECT_EQ(j["summary"][0]["reached_goal"], 3);
}

TEST_F(CliBatchPrograms, AProgramThatCannotStartIsReportedOnItsRows) {
  const auto run =
      RunCli(Batch({"--program", "missing=/nonexistent-kelvaro-folder/mouse", "--format", "csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 2);
  EXPECT_EQ(Fields(lines[2])[1], "missing");
  EXPECT_EQ(Fields(lines[2])[2], "cannot-start");
  EXPECT_EQ(Fields(lines[1])[2], "exited");
}

// A maze that cannot be read gives rows that say so, but no run that missed the goal: the summary
// counts it apart and names it, as the built-in batch does.
TEST_F(CliBatchPrograms, UnreadableMazesAreCountedApartFromRuns) {
  {
    std::ofstream broken(dir_ / "m0.maz", std::ios::binary);
    broken << "not a maze";
  }
  const auto json = RunCli(Batch({"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["runs"].size(), 4u);
  EXPECT_EQ(j["runs"][0]["outcome"], "unreadable");
  EXPECT_EQ(j["summary"][0]["runs"], 3);
  EXPECT_EQ(j["summary"][0]["reached_goal"], 3);
  EXPECT_EQ(j["summary"][0]["unreadable"], 1);
  ASSERT_EQ(j["unreadable"].size(), 1u);
  EXPECT_NE(j["unreadable"][0]["maze"].get<std::string>().find("m0.maz"), std::string::npos);

  const auto table = RunCli(Batch({}));
  ASSERT_EQ(table.status, 0) << table.err;
  const auto lines = Lines(table.out);
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("program ");
  });
  ASSERT_NE(header, lines.end()) << table.out;
  ASSERT_NE(header + 1, lines.end());
  std::istringstream flood(*(header + 1));
  std::string name, runs, reached, unreadable;
  flood >> name >> runs >> reached >> unreadable;
  EXPECT_EQ(runs + " " + reached + " " + unreadable, "3 3 1") << table.out;
  EXPECT_NE(table.out.find("1 maze could not be read:\n  "), std::string::npos) << table.out;
}

TEST_F(CliBatchPrograms, BadProgramOptions) {
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{"--program", "no-equals-sign"},
                                             {"--program", "=cmd"},
                                             {"--program", "x='unclosed"},
                                             {"--program", "x="},
                                             {"--program", "flood=other"},
                                             {"--program", "builtin-a2-t1=other"},
                                             {"--program", "builtin-x=other"},
                                             {"--timeout", "-1"}}) {
    const auto run = RunCli(Batch(extra));
    EXPECT_EQ(run.status, 2) << extra.back() << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(CliBatchPrograms, ExploreReportsItsFirstArrivalAtAGoal) {
  const auto run = RunCli({"explore", dir_ / "m1.maz", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  ASSERT_TRUE(j["first_goal_steps"].is_number()) << run.out;
  EXPECT_GT(j["first_goal_steps"].get<int>(), 0);
  EXPECT_LE(j["first_goal_steps"].get<int>(), j["steps"].get<int>());
}

}  // namespace
}  // namespace kelvaro
