// kelvaro-cli mouse end to end: bad arguments and programs that cannot start, the JSON report,
// the transcript and the log with the flood-fill example, and SIGTERM to kelvaro-cli ending the
// program and what it started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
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
using testing::StartCli;

// Drives kelvaro-cli from outside, as a shell would, and judges it by exit status, output and the
// files it leaves. Tests that need only the result use RunCli, which hands back status and output
// together. Tests that must act during a run use StartCli, which gives a process id: they poll the
// growing log until the program has printed its process ids, send a signal, then collect
// kelvaro-cli with waitpid. That order matters, because the checks on leftover processes mean
// something only once the ids are known.
const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
// The four centre cells of a 16x16 maze: 16 / 2 is 8, so x and y are each 7 or 8.
const std::vector<std::string> kContest16 = {"--size", "16x16",  "--goal", "7,7",    "--goal",
                                             "7,8",    "--goal", "8,7",    "--goal", "8,8"};

// Nested calls build a command line from left to right. The part with "--" and the program has to
// come last, since what follows "--" belongs to the program and not to kelvaro-cli.
std::vector<std::string> Args(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// Signal 0 delivers nothing and only asks whether the process exists. A zombie still exists, so
// this turns true only after the process has ended and been reaped; a refusal for lack of
// permission does not count as gone.
bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(CliMouse, BadArgumentsAndProgramsThatCannotStart) {
  // The timeouts probe both ends of the range: 1e9 is above it, 1e-9 is positive but below it, and
  // 1e999 is too large for a double. Each message is a fragment to be found in the error text.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"mouse"}, "no maze file given"},
      {{"mouse", kMaze}, "no program given"},
      {{"mouse", kMaze, "--max-moves", "-1", "--", "x"}, "--max-moves"},
      {{"mouse", kMaze, "--max-commands", "1e3", "--", "x"}, "--max-commands"},
      {{"mouse", kMaze, "--timeout", "0", "--", "x"}, "--timeout"},
      {{"mouse", kMaze, "--timeout", "1e9", "--", "x"}, "seconds from 0.001 to 1000000"},
      {{"mouse", kMaze, "--timeout", "1e-9", "--", "x"}, "seconds from 0.001 to 1000000"},
      {{"mouse", kMaze, "--timeout", "1e999", "--", "x"}, "seconds from 0.001 to 1000000"},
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
    // Exactly one newline means the error is a single line, with no usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(CliMouse, HelpGivesTheRangeOfTheTimeout) {
  const auto run = RunCli({"mouse", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("0.001 to 1000000"), std::string::npos) << run.out;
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
      "stats",        "error",         "elapsed_ms",   "contest",
      "goals"};
  for (const auto& key : keys) EXPECT_TRUE(j.contains(key)) << key;
  // Together with the loop above, the equal count makes this the exact set of keys, so a key added
  // to the report must be added here too.
  EXPECT_EQ(j.size(), keys.size());
  EXPECT_EQ(j["outcome"], "exited");
  EXPECT_EQ(j["exit_code"], 0);
  EXPECT_EQ(j["reached_goal"], true);
  // Equal because the program stops on reaching the goal and makes no move afterwards.
  EXPECT_EQ(j["first_goal_half_steps"], j["half_steps"]);
  // One search run to the goal, then the program ends and the contest with it.
  ASSERT_EQ(j["contest"]["runs"].size(), 1u);
  EXPECT_EQ(j["contest"]["runs"][0]["kind"], "search");
  EXPECT_EQ(j["contest"]["best_score_s"], j["contest"]["clock_s"]);
  EXPECT_EQ(j["crashes"], 0);
  EXPECT_EQ(j["invalid_lines"], 0);
  EXPECT_TRUE(j["error"].is_null());
  const int x = j["final_cell"][0], y = j["final_cell"][1];
  // The flood fill may enter the goal room through any of its four cells, so the exact one is left
  // open.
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
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  EXPECT_EQ(t.back().rfind("setColor ", 0), 0u) << "no reply: the line stands alone";
  EXPECT_NE(ReadWhole(log).find("at the centre"), std::string::npos);

  // The same run without --json and --log, so the report is plain text and the program's stderr
  // comes through.
  const auto text =
      RunCli(Args({"mouse", kMaze}, Args(kContest16, {"--", KELVARO_FLOOD_MOUSE_PATH})));
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out.rfind("outcome: exited (exit code 0)\ngoal: reached after ", 0), 0u)
      << text.out;
  EXPECT_NE(text.err.find("at the centre"), std::string::npos) << "stderr passed through";
}

// What a run has logged so far: the log is written beside its file until the run ends.
std::string LogSoFar(const ScratchDir& scratch) {
  // Matching part of the file name finds the log under its temporary name as well as its final
  // one. Only the file name is searched, so the folder's own path cannot match.
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
    if (entry.path().filename().string().find("log") != std::string::npos)
      return ReadWhole(entry.path());
  // Before a log exists the empty text makes the callers' sscanf fail, and they go on polling.
  return {};
}

// Waits up to a minute for `done`; true when it came.
template <class Condition>
bool WaitFor(Condition done) {
  // 1200 waits of 50 ms make 60 seconds.
  for (int i = 0; i < 1200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One more look, for a condition that came true during the last sleep.
  return done();
}

// Every signal that ends a terminal session ends the program and what it started, keeps the
// transcript so far, and then ends kelvaro-cli by that same signal.
TEST(CliMouse, SignalsToKelvaroEndTheProgramAndItsChild) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir scratch;
    const std::string log = scratch / "log", transcript = scratch / "transcript";
    // SIGQUIT dumps core by default; the limit of 0 keeps core files from being written.
    const pid_t cli = StartCli(
        {"mouse", kMaze, "--size", "16x16", "--log", log, "--transcript", transcript, "--",
         "/usr/bin/python3", std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/talk_then_hang.py"},
        "/dev/null", "", "ulimit -c 0");
    // Must hold before the kill below: a process id of 0 or -1 would signal a whole group or every
    // process the test may reach.
    ASSERT_GT(cli, 0);
    int program = 0, child = 0;
    // sscanf returns 2 only when both ids were read, so a line cut off before the second id keeps
    // the wait going. A timeout shows up in the assertion on child.
    WaitFor([&] {
      return std::sscanf(LogSoFar(scratch).c_str(), "pid %d child %d", &program, &child) == 2;
    });
    ASSERT_GT(child, 0) << "the program did not start";
    ::kill(cli, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(cli, &status, 0), cli);
    // Death by the signal itself is required; an ordinary exit with a status such as 143 would not
    // pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // Checked once with no polling: both processes must be gone by the time kelvaro-cli has ended.
    EXPECT_TRUE(Gone(program));
    EXPECT_TRUE(Gone(child));
    EXPECT_EQ(ReadWhole(transcript), "mazeWidth -> 16\n");
    // Cleans up after a failed expectation, so a hanging program does not outlive the test.
    for (const pid_t left : {program, child})
      if (!Gone(left)) ::kill(left, SIGKILL);
  }
}

// A helper that ends after leaving the program's group is reaped while the run goes on: in a long
// run or batch such zombies would otherwise pile up.
TEST(CliMouse, EndedHelpersAreReapedDuringTheRun) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir scratch;
  const std::string log = scratch / "log";
  const pid_t cli = StartCli({"mouse", kMaze, "--log", log, "--", "/usr/bin/python3",
                              std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/short_helper.py"},
                             "/dev/null", "", "ulimit -c 0");
  ASSERT_GT(cli, 0);
  int helper = 0;
  WaitFor([&] { return std::sscanf(LogSoFar(scratch).c_str(), "helper %d", &helper) == 1; });
  ASSERT_GT(helper, 0) << "the program did not start";
  // Gone stays false for a zombie, so this passes only if something has reaped the helper.
  EXPECT_TRUE(WaitFor([&] { return Gone(helper); })) << "the ended helper stays a zombie";
  int status = 0;
  // With WNOHANG, 0 means kelvaro-cli is still running, which shows that the helper was reaped
  // during the run and not at its end.
  EXPECT_EQ(::waitpid(cli, &status, WNOHANG), 0) << "the run is still going";
  ::kill(cli, SIGTERM);
  ASSERT_EQ(::waitpid(cli, &status, 0), cli);
}

}  // namespace
}  // namespace kelvaro
