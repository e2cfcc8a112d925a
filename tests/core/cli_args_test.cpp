// kelvaro-cli's arguments: every bad one ends with exit status 2 and one line on stderr, every
// command has its help, and the number lists of batch parse as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;

// Runs kelvaro-cli through RunCli with tables of argument lists and compares its exit status,
// standard output and standard error with what each table expects. Status 2 stands for refused
// arguments and 1 for work that failed after they were accepted. Only the number list test calls
// the parser directly. Where a maze is needed the cases use this fixture, so that the refusal
// comes from the other arguments.
const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
// Nothing can be written here, should a bad argument slip through to writing.
const std::string kNowhere = "/nonexistent-kelvaro-folder/out";

TEST(CliArgs, BadArgumentsExitWithStatusTwoAndOneLine) {
  // The cases cover missing arguments, unknown names, values outside their range and options that
  // exclude each other. Shards count from 1, so 0/4 and 5/4 both fall outside. The render cases
  // are listed whether or not KELVARO_CLI_DRAWING is defined, so status 2 is expected of them in
  // either build.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"explore"},
      {"explore", kMaze, "--algorithm", "4"},
      {"explore", kMaze, "--turn-cost"},
      {"explore", "/nonexistent-kelvaro-folder/maze.maz"},
      {"explore", kMaze, "--profile", "/nonexistent-kelvaro-folder/mouse.toml"},
      {"explore", kMaze, "--profile", ""},
      {"batch", kMaze, "--rank-by", "speed"},
      {"batch"},
      {"batch", kMaze, "--algorithms", "0-4"},
      {"batch", kMaze, "--turn-costs", "3-1"},
      {"batch", kMaze, "--turn-costs", "1,,2"},
      {"batch", kMaze, "--jobs", "0"},
      {"batch", kMaze, "--format", "xml"},
      {"batch", kMaze, "--shard", "0/4"},
      {"batch", kMaze, "--shard", "5/4"},
      {"batch", kMaze, "--shard", "1-4"},
      {"batch", kMaze, "--verbose"},
      {"render", kMaze},
      {"render", kMaze, "-o"},
      {"render", kMaze, "-o", kNowhere, "--no-run", "--step-map"},
      {"render", kMaze, "-o", kNowhere, "--goal", "40,1"},
      {"render", kMaze, "-o", kNowhere, "--route", "sideways"},
      {"render", kMaze, "-o", kNowhere, "--profile", kMaze},
      {"render", "-o", kNowhere, "--record", kMaze, "--route", "diagonal"},
      {"convert", kMaze},
      {"convert", kMaze, kNowhere, "--to", "png"},
      {"convert", "/nonexistent-kelvaro-folder/maze.maz", kNowhere},
      {"convert", kMaze, kNowhere, "extra"},
      {"generate"},
      {"generate", kNowhere, "--size", "33x16"},
      {"generate", kNowhere, "--size", "16x1"},
      {"generate", kNowhere, "--size", "16"},
      {"generate", kNowhere, "--loops", "1.5"},
      {"generate", kNowhere, "--loops", "nan"},
      {"generate", kNowhere, "--seed", "-1"},
      {"generate", kNowhere, "--goal", "16,3"},
      {"generate", kNowhere, "--goal", "14,14,3x3"},
      {"check"},
      {"check", "--json"},
      {"check", kMaze, "--size", "33x16"},
      {"check", kMaze, "--no-such-option"},
      {"generate", kNowhere, "--style", "fancy"},
      {"generate", kNowhere, "--style", "contest", "--loops", "0.2"},
      {"generate", kNowhere, "--style", "contest", "--goal", "7,7"},
      {"generate", kNowhere, "--style", "contest", "--size", "7x16"},
      {"statistics"},
      {"statistics", kMaze, "--style", "fancy"},
      {"statistics", kMaze, "--size", "7x16"},
  };
  for (const auto& args : cases) {
    // The joined arguments label each failure, since all cases share the same checks.
    std::string shown;
    for (const std::string& a : args) shown += " " + a;
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << shown;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(run.err.rfind("kelvaro-cli: ", 0), 0u) << shown << ": " << run.err;
    // Exactly one newline means no usage text or second message follows the error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
    // Errors must stay out of standard output, where a script would take them for a report.
    EXPECT_EQ(run.out, "") << shown;
  }
}

TEST(CliArgs, EveryCommandHasHelpAndTheTopLevelHelpListsThemAll) {
  const CliRun top = RunCli({"--help"});
  // Fatal, unlike the checks below, because the loop searches this text for each command.
  ASSERT_EQ(top.status, 0);
  std::vector<std::string> commands = {"explore", "batch", "convert", "generate",
                                       "mouse",   "check", "robot",   "statistics"};
#ifdef KELVARO_CLI_DRAWING
  // Only a build with drawing has to list render in its help.
  commands.push_back("render");
#endif
  for (const std::string& command : commands) {
    // The line break, two spaces and trailing space tie the match to a command's own entry, so a
    // mention inside some description does not count.
    EXPECT_NE(top.out.find("\n  " + command + " "), std::string::npos) << command;
    const CliRun help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.out.rfind("usage: kelvaro-cli " + command + " ", 0), 0u) << help.out;
  }
}

TEST(CliArgs, NumberListsKeepTheOrderGivenAndTakeEachValueOnce) {
  struct Case {
    const char* text;
    std::vector<int> values;
  };
  // A leading minus is a sign and the next one a range dash: -1-1 runs from -1 to 1, and -1--1
  // holds just -1. In 5,1-2,1 the range adds 1 and 2 after the 5, and the final 1 is dropped as
  // already present.
  const Case cases[] = {
      {"0-3", {0, 1, 2, 3}},  {"-1,0,5", {-1, 0, 5}}, {"-1-1", {-1, 0, 1}},
      {"5,1-2,1", {5, 1, 2}}, {"-1--1", {-1}},        {"2", {2}},
  };
  // The limits -1 and 5 are inclusive, as the cases holding both values show.
  for (const Case& c : cases) EXPECT_EQ(cli::ParseIntList(c.text, -1, 5), c.values) << c.text;
  // Empty entries, unfinished ranges, downward ranges, letters and a wrong separator are all
  // refused. So is a range with one end outside the limits: 0-9 passes 5 at the top and -2-0
  // starts below -1, and neither is cut down to fit.
  for (const char* bad : {"", "0-", "-", "1,", "3-1", "6", "-2-0", "0-9", "a", "1;2"})
    EXPECT_THROW(cli::ParseIntList(bad, -1, 5), cli::UsageError) << bad;
}

// Not only the status: the line says what is wrong with the argument.
TEST(CliArgs, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // the whole line after "kelvaro-cli: "
  };
  // A number beyond 32 bits is still reported against the range where the option has one, while
  // --size calls the number itself too large. An empty output name counts as a missing one. The
  // last case expects 1: its arguments are well formed, and it is the saving that fails.
  const Case cases[] = {
      {{"explore", kMaze, "--algorithm", "99999999999"},
       2,
       "--algorithm: 99999999999 is outside 0..3"},
      {{"explore", kMaze, "--turn-cost", "-99999999999"},
       2,
       "--turn-cost: -99999999999 is outside -1..5"},
      {{"explore", kMaze, "--size", "99999999999x16"},
       2,
       "--size: '99999999999' is too large a number (beyond 32 bits)"},
      {{"explore", kMaze, "--size", "16x16x16"},
       2,
       "--size: expected two numbers as AxB, got '16x16x16'"},
      {{"explore", kMaze, "--goal", "1,2,3"}, 2, "--goal: expected X,Y or X,Y,WxH, got '1,2,3'"},
      {{"explore", kMaze, "--goal", "1,x"}, 2, "--goal: 'x' is not an integer"},
      {{"explore", kMaze, "--show-step-map"},
       2,
       "--show-step-map adds to the JSON report and needs --json"},
      {{"convert", kMaze, ""},
       2,
       "convert needs a maze file and an output file (see kelvaro-cli convert --help)"},
      {{"convert", kMaze, "/nonexistent-kelvaro-folder/newfile.maz/"},
       1,
       "cannot save /nonexistent-kelvaro-folder/newfile.maz/: the name ends in '/', which makes it "
       "a folder's name, not a file's"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << shown;
    // Compares all of standard error, so extra lines fail the test as well as a changed wording.
    EXPECT_EQ(run.err, "kelvaro-cli: " + c.message + "\n") << shown;
  }
}

// A report that cannot be written is an error, whatever the command had to say.
TEST(CliArgs, AReportThatCannotBeWrittenFails) {
  // On Linux this device opens normally but refuses each write as if the disk were full, so the
  // error appears only when output is written.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  // Text and JSON reports of both commands are covered; batch is held to one algorithm and one
  // turn cost to keep the work small.
  const std::vector<std::vector<std::string>> cases = {
      {"explore", kMaze},
      {"explore", kMaze, "--json"},
      {"batch", kMaze, "--algorithms", "2", "--turn-costs", "1"},
      {"batch", kMaze, "--algorithms", "2", "--turn-costs", "1", "--format", "json"},
  };
  for (const auto& args : cases) {
    // The second argument sends the command's standard output to the full device, while standard
    // error is still captured for the check below.
    const CliRun run = RunCli(args, "/dev/full");
    EXPECT_EQ(run.status, 1) << args[0] << " " << args.back();
    // Only this part of the message is fixed; a reason may follow it.
    EXPECT_NE(run.err.find("kelvaro-cli: cannot write to standard output"), std::string::npos)
        << run.err;
  }
}

// One refusal for a goal outside the maze, whichever command is given it.
TEST(CliArgs, AGoalOutsideTheMazeGetsTheSameMessageEverywhere) {
  const std::string line = "kelvaro-cli: goal 2 (3,9) is outside the 8x8 maze\n";
  // The first goal lies inside the 8x8 maze and the second does not, since 9 exceeds the height.
  // The expected line must therefore name goal 2, which shows that goals are numbered from 1 in
  // the order given.
  const std::vector<std::string> goals = {"--size", "8x8", "--goal", "1,1", "--goal", "3,9"};
  std::vector<std::vector<std::string>> cases = {
      {"explore", kMaze},
      {"convert", kMaze, kNowhere, "--to", "art"},
      {"generate", kNowhere, "--seed", "1"},
  };
#ifdef KELVARO_CLI_DRAWING
  cases.push_back({"render", kMaze, "-o", kNowhere});
#endif
  // Taken by value because the shared goal options are appended to each list.
  for (std::vector<std::string> args : cases) {
    args.insert(args.end(), goals.begin(), goals.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args[0];
    // The output folder does not exist, so this exact line also shows that the goal is refused
    // before any attempt to save.
    EXPECT_EQ(run.err, line) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
  }
}

}  // namespace
}  // namespace kelvaro
