// kelvaro-cli mouse end to end: bad arguments and programs that cannot start, the JSON report,
// the transcript and the log with the flood-fill example, and SIGTERM to kelvaro-cli ending the
// program and what it started.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::ReadWhole;
using testing::RunCli;
using testing::ScratchDir;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
const std::vector<std::string> kContest16 = {"--size", "16x16",  "--goal", "7,7",    "--goal",
                                             "7,8",    "--goal", "8,7",    "--goal", "8,8"};

std::vector<std::string> Args(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(CliMouse, BadArgumentsAndProgramsThatCannotStart) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"mouse"}, "no maze file given"},
      {{"mouse", kMaze}, "no program given"},
      {{"mouse", kMaze, "--max-moves", "-1", "--", "x"}, "--max-moves"},
      {{"mouse", kMaze, "--max-commands", "1e3", "--", "x"}, "--max-commands"},
      {{"mouse", kMaze, "--timeout", "0", "--", "x"}, "--timeout"},
      {{"mouse", kMaze, "--verbose", "--", "x"}, "unknown option --verbose"},
      {{"mouse", "/nonexistent-kelvaro-folder/m.maz", "--", "x"}, "m.maz"},
      {{"mouse", kMaze, "--", "/nonexistent-kelvaro-folder/mouse"},
       "cannot start /nonexistent-kelvaro-folder/mouse: No such file"},
      {{"mouse", kMaze, "--cwd", "/nonexistent-kelvaro-folder", "--", KELVARO_FLOOD_MOUSE_PATH},
       "cannot start " KELVARO_FLOOD_MOUSE_PATH ": working folder"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(CliMouse, JsonTranscriptAndLogOfAFloodFillRun) {
  ScratchDir scratch;
  const std::string transcript = scratch / "transcript", log = scratch / "log";
  const auto run = RunCli(Args({"mouse", kMaze, "--json", "--transcript", transcript, "--log", log},
                               Args(kContest16, {"--", KELVARO_FLOOD_MOUSE_PATH})));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << "the program's stderr went to the log";
  const auto j = nlohmann::json::parse(run.out);
  const std::vector<std::string> keys = {
      "outcome",      "exit_code",     "reached_goal", "first_goal_half_steps",
      "half_steps",   "turns",         "crashes",      "commands",
      "wall_queries", "invalid_lines", "final_cell",   "final_heading",
      "stats",        "error",         "elapsed_ms"};
  for (const auto& key : keys) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j.size(), keys.size());
  EXPECT_EQ(j["outcome"], "exited");
  EXPECT_EQ(j["exit_code"], 0);
  EXPECT_EQ(j["reached_goal"], true);
  EXPECT_EQ(j["first_goal_half_steps"], j["half_steps"]);
  EXPECT_EQ(j["crashes"], 0);
  EXPECT_EQ(j["invalid_lines"], 0);
  EXPECT_TRUE(j["error"].is_null());
  const int x = j["final_cell"][0], y = j["final_cell"][1];
  EXPECT_TRUE((x == 7 || x == 8) && (y == 7 || y == 8)) << j["final_cell"];
  EXPECT_EQ(j["stats"].size(), 10u);
  EXPECT_EQ(j["stats"]["total-distance"], j["half_steps"]);
  EXPECT_EQ(j["stats"]["best-run-distance"], j["half_steps"]);
  EXPECT_LT(j["stats"]["score"].get<double>(), 2000);

  std::istringstream lines(ReadWhole(transcript));
  std::vector<std::string> t;
  for (std::string line; std::getline(lines, line);) t.push_back(line);
  EXPECT_EQ(static_cast<int>(t.size()), j["commands"].get<int>());
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], "mazeWidth -> 16");
  EXPECT_EQ(t[1], "mazeHeight -> 16");
  EXPECT_EQ(t.back().rfind("setColor ", 0), 0u) << "no reply: the line stands alone";
  EXPECT_NE(ReadWhole(log).find("at the centre"), std::string::npos);

  const auto text =
      RunCli(Args({"mouse", kMaze}, Args(kContest16, {"--", KELVARO_FLOOD_MOUSE_PATH})));
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out.rfind("outcome: exited (exit code 0)\ngoal: reached after ", 0), 0u)
      << text.out;
  EXPECT_NE(text.err.find("at the centre"), std::string::npos) << "stderr passed through";
}

TEST(CliMouse, SigtermToKelvaroEndsTheProgramAndItsChild) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir scratch;
  const std::string log = scratch / "log";
  std::vector<std::string> all = {KELVARO_CLI_PATH,
                                  "mouse",
                                  kMaze,
                                  "--log",
                                  log,
                                  "--",
                                  "/usr/bin/python3",
                                  std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/hang_with_child.py"};
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t cli = 0;
  ASSERT_EQ(posix_spawn(&cli, KELVARO_CLI_PATH, nullptr, nullptr, argv.data(), environ), 0);
  int program = 0, child = 0;
  for (int i = 0; i < 600 && !child; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The log is written beside its file until the run ends.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
      if (!child) std::sscanf(ReadWhole(entry.path()).c_str(), "pid %d child %d", &program, &child);
  }
  ASSERT_GT(child, 0) << "the program did not start";
  ::kill(cli, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(cli, &status, 0), cli);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(Gone(program));
  EXPECT_TRUE(Gone(child));
}

}  // namespace
}  // namespace kelvaro
