// kelvaro-cli batch with users' mouse programs: the CSV header and row order, the same output for
// any --jobs, shards that concatenate, built-in rows beside the programs, a program that cannot
// start, bad --program values, runs waiting for descriptors, rows written as they finish; and the
// first arrival at a goal in explore's JSON.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::RunCli;
using testing::StartCli;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string kPrograms = KELVARO_MOUSE_PROGRAMS_DIR;
const char kHeader[] =
    "maze,program,outcome,reached_goal,first_goal_half_steps,half_steps,turns,crashes,score,"
    "contest_score_s,best_run_s,search_time_s,runs";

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
  EXPECT_EQ(lines[0], kHeader);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 13u) << lines[i];
    const bool program = i % 2 == 1;
    EXPECT_NE(f[0].find("m" + std::to_string((i + 1) / 2) + ".maz"), std::string::npos);
    EXPECT_EQ(f[1], program ? "flood" : "builtin-a2-t1");
    EXPECT_EQ(f[2], program ? "exited" : "complete");
    EXPECT_EQ(f[3], "true");
    EXPECT_EQ(f[7], "0");
    // Under the default rules the best score is the best run's time.
    EXPECT_EQ(f[9], f[10]) << lines[i];
    if (program) {
      EXPECT_EQ(f[4], f[5]) << "the flood mouse stops at the first goal cell";
      EXPECT_FALSE(f[8].empty());
      // One search run that ends the contest with the program: all of it is searching.
      EXPECT_EQ(f[12], "1") << lines[i];
      EXPECT_EQ(f[10], f[11]) << lines[i];
    } else {
      // The exploration, then the fast run over what it learnt: faster than the search.
      EXPECT_EQ(f[12], "2") << lines[i];
      EXPECT_LT(std::stod(f[10]), std::stod(f[11])) << lines[i];
      EXPECT_TRUE(f[8].empty()) << "built-in runs have no score";
      EXPECT_EQ(std::stoi(f[5]) % 2, 0) << "whole cells";
    }
  }
  // Both find the goal in a maze they do not know; neither is told the way.
  EXPECT_NE(one.err.find("flood"), std::string::npos) << one.err;
  EXPECT_NE(one.err.find("builtin-a2-t1"), std::string::npos) << one.err;
}

// --rank-by orders the programs' summary by the contest sheet's means, least first; the measures
// of the built-in runs alone are refused.
TEST_F(CliBatchPrograms, RankByContestMeasures) {
  for (const char* rank : {"contest", "best-run", "search-time"}) {
    const auto run = RunCli(
        Batch({"--algorithms", "2", "--turn-costs", "1", "--format", "json", "--rank-by", rank}));
    ASSERT_EQ(run.status, 0) << rank << run.err;
    const auto j = nlohmann::json::parse(run.out);
    const char* key = std::string(rank) == "contest"    ? "mean_contest_score_s"
                      : std::string(rank) == "best-run" ? "mean_best_run_s"
                                                        : "mean_search_time_s";
    ASSERT_EQ(j["summary"].size(), 2u) << rank;
    EXPECT_LE(j["summary"][0][key].get<double>(), j["summary"][1][key].get<double>()) << rank;
    for (const auto& row : j["runs"]) EXPECT_TRUE(row.contains("contest_score_s")) << rank;
  }
  const auto refused = RunCli(Batch({"--rank-by", "fast-run"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("ranks the built-in configurations only"), std::string::npos)
      << refused.err;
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

TEST_F(CliBatchPrograms, ProgramsThatCannotStartAreRefusedBeforeTheBatch) {
  testing::ScratchDir scripts;
  const std::string badInterpreter = scripts / "bad-interpreter";
  std::ofstream(badInterpreter) << "#!/nonexistent-kelvaro-folder/python3\n";
  std::filesystem::permissions(badInterpreter, std::filesystem::perms::owner_all);
  const struct {
    std::vector<std::string> extra;
    std::string message;
  } cases[] = {
      {{"--program", "missing=/nonexistent-kelvaro-folder/mouse"},
       "cannot start missing (/nonexistent-kelvaro-folder/mouse): No such file"},
      {{"--program", "source=" + kPrograms + "/left_hand_mouse.cpp"}, "Permission denied"},
      {{"--cwd", "/nonexistent-kelvaro-folder"}, "working folder /nonexistent-kelvaro-folder"},
      {{"--program", "script=" + badInterpreter},
       "the interpreter /nonexistent-kelvaro-folder/python3 on its #! line"},
      {{"--program", "./mouse --speed=3"}, "is the name missing?"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(Batch(c.extra));
    EXPECT_EQ(run.status, 2) << c.extra.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST_F(CliBatchPrograms, HelpListsTheOutcomes) {
  const auto run = RunCli({"batch", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* outcome : {"exited", "invalid-command", "move-limit", "command-limit", "timeout",
                              "crash-stop", "complete", "no_route", "unreadable", "cannot-start"})
    EXPECT_NE(run.out.find(outcome), std::string::npos) << outcome;
}

// Running out of open files while many runs start side by side is waited out, not recorded.
TEST_F(CliBatchPrograms, RunsWaitForFreeDescriptorsInsteadOfFailing) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers test whether memory is readable through a pipe; with no descriptor left their
  // type check reports a sound object as damaged. The normal build runs this test.
  GTEST_SKIP() << "the sanitizers need free descriptors of their own";
#endif
  std::vector<std::string> args = {"batch", dir_.Path().string(), "--format", "csv", "--jobs",
                                   "18"};
  for (int p = 0; p < 6; ++p) {
    args.push_back("--program");
    args.push_back("p" + std::to_string(p) + "=/usr/bin/python3 " + kPrograms + "/width_gate.py");
  }
  testing::ScratchDir out;
  const pid_t cli = StartCli(args, out / "stdout", out / "stderr", "ulimit -n 24");
  ASSERT_GT(cli, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(cli, &status, 0), cli);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << status << testing::ReadWhole(out / "stderr");
  const auto lines = Lines(testing::ReadWhole(out / "stdout"));
  ASSERT_EQ(lines.size(), 1u + 3 * 6);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i])[2], "exited") << lines[i];
}

// CSV rows are written as their runs end: an interrupted batch keeps the rows it finished, and
// nothing of the run the signal cut short.
TEST(CliBatchProgramsStreaming, AnInterruptedCsvBatchKeepsItsFinishedRows) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  testing::ScratchDir dir, out;
  // The gate program finishes in the 16-wide mazes a and c and waits for ever in b.
  const std::pair<const char*, const char*> mazes[] = {
      {"a", "16x16"}, {"b", "8x8"}, {"c", "16x16"}};
  for (const auto& [name, size] : mazes) {
    const auto run =
        RunCli({"generate", dir / (std::string(name) + ".txt"), "--size", size, "--to", "art"});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const pid_t cli =
      StartCli({"batch", dir.Path().string(), "--format", "csv", "--jobs", "1", "--timeout", "600",
                "--program", "gate=/usr/bin/python3 " + kPrograms + "/width_gate.py"},
               out / "stdout", out / "stderr");
  ASSERT_GT(cli, 0);
  const auto rows = [&] { return Lines(testing::ReadWhole(out / "stdout")); };
  bool written = false;
  for (int i = 0; i < 1200 && !written; ++i) {
    written = rows().size() >= 2;
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(cli, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(cli, &status, 0), cli);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  ASSERT_TRUE(written) << "no row was written while the batch ran";
  const auto lines = rows();
  ASSERT_EQ(lines.size(), 2u) << testing::ReadWhole(out / "stdout");
  EXPECT_EQ(lines[0], kHeader);
  EXPECT_EQ(lines[1].rfind(dir / "a.txt" + ",gate,exited,", 0), 0u) << lines[1];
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
