// kelvaro-cli check: each rule's line with what is at fault, one JSON object per maze, a broken
// rule reported with exit status 0, and an unreadable maze refused before any report. Then the
// contest collection, when it is at hand: every maze is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::ScratchDir;

// Goal (2,2)-(3,3) with a second way in from the north: rule 4 alone is broken.
constexpr char kTwoEntrances[] =
    "o---o---o---o---o---o---o\n"
    "|       |   |   |       |\n"
    "o---o   o   o   o   o---o\n"
    "|                       |\n"
    "o---o   o---o   o   o---o\n"
    "|       | G   G |       |\n"
    "o---o   o   o   o   o---o\n"
    "|       | G   G |       |\n"
    "o---o   o   o---o   o---o\n"
    "|                       |\n"
    "o   o   o   o   o   o---o\n"
    "| S |   |   |   |       |\n"
    "o---o---o---o---o---o---o\n";

// Binary mode keeps line ends as they are on each platform. The stream is a temporary, so it is
// flushed and closed at the end of its statement, before the CLI opens the path returned here.
std::string Write(const ScratchDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CliCheck, EachRuleHasALineAndABrokenOneNamesItsWalls) {
  ScratchDir dir;
  const std::string maze = Write(dir, "two.txt", kTwoEntrances);
  const CliRun run = RunCli({"check", maze});
  ASSERT_EQ(run.status, 0) << run.err;
  // The sides rule 4 names are the gaps, below (2,2) and above (3,3). The route length counts
  // moves: north to (0,1), east twice to (2,1), north into (2,2), which makes 4. The straight
  // counts cells with both ends, as in row 1 from (0,1) to (5,1), which makes 6.
  EXPECT_EQ(run.out, maze +
                         ": 6x6, goal area (2,2) (2,3) (3,2) (3,3)\n"
                         "  1 pass  the boundary is closed\n"
                         "  2 pass  every cell can be reached from the start\n"
                         "  3 pass  the start cell is open only to the north\n"
                         "  4 FAIL  the goal area has no walls inside and one entrance: walls "
                         "(2,2)S (3,3)N\n"
                         "  5 pass  the posts inside the goal area have no wall\n"
                         "  6 pass  every other post has a wall\n"
                         "  7 pass  no wall follower reaches the goal\n"
                         "  8 info  shortest route 4 cells (1 route), 15 dead ends, longest "
                         "straight 6 cells\n");
}

TEST(CliCheck, JsonHasOneObjectPerMazeAndGoalsGivenReplaceTheDrawings) {
  ScratchDir dir;
  const std::string maze = Write(dir, "two.txt", kTwoEntrances);
  // The same path given twice must yield two reports, so repeated mazes are not merged, and the
  // one goal applies to both.
  const CliRun run = RunCli({"check", "--json", maze, maze, "--goal", "0,5"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int objects = 0;
  while (std::getline(lines, line)) {
    ++objects;
    // Each line is parsed by itself, so an object spread over several lines would fail here.
    const auto report = nlohmann::json::parse(line);
    EXPECT_EQ(report["maze"], maze);
    EXPECT_EQ(report["goal_area"], nlohmann::json::parse("[[0,5]]"));
    EXPECT_FALSE(report["pass"].get<bool>());
    // A corner goal is reached along the boundary, and the single cell has one way in.
    EXPECT_TRUE(report["rules"][3]["pass"].get<bool>());
    // The array counts from 0, so index 6 is rule 7 of the text report and index 3 above is rule
    // 4.
    EXPECT_FALSE(report["rules"][6]["pass"].get<bool>());
    EXPECT_EQ(report["rules"][6]["name"], "no-wall-follower");
    EXPECT_FALSE(report["rules"][6]["hands"].empty());
    // North to (0,1), east to (1,1), north four times to (1,5), west to (0,5): 1 + 1 + 4 + 1 = 7
    // moves.
    EXPECT_EQ(report["shortest_route"], 7);
  }
  EXPECT_EQ(objects, 2);
}

TEST(CliCheck, AnUnreadableMazeIsRefusedBeforeAnyReport) {
  ScratchDir dir;
  const std::string good = Write(dir, "two.txt", kTwoEntrances);
  // The readable maze comes first on purpose: output written maze by maze would already hold its
  // report when the missing one is met.
  const CliRun run = RunCli({"check", good, dir / "missing.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("missing.txt: no such file"), std::string::npos) << run.err;
  // No maze at all is refused with the same status.
  EXPECT_EQ(RunCli({"check"}).status, 2);
}

TEST(CliCheck, ConvertWritesTheCellListAndReadsItBack) {
  ScratchDir dir;
  const std::string maze = Write(dir, "two.txt", kTwoEntrances);
  const std::string num = dir / "two.num", back = dir / "back.txt";
  ASSERT_EQ(RunCli({"convert", maze, num}).status, 0);
  std::ifstream in(num);
  std::string first;
  std::getline(in, first);
  // The start cell: its coordinates 0 and 0, then 0 for the open north side and 1 for each of the
  // three walls.
  EXPECT_EQ(first, "0 0 0 1 1 1");
  // The cell list holds no goals: they come back from --goal.
  const CliRun there = RunCli(
      {"convert", num, back, "--goal", "2,2", "--goal", "2,3", "--goal", "3,2", "--goal", "3,3"});
  ASSERT_EQ(there.status, 0) << there.err;
  // Compares the whole text, so walls, S and G marks and spacing must all survive the round trip.
  // This needs kTwoEntrances to be drawn exactly as the CLI writes a maze.
  EXPECT_EQ(testing::ReadWhole(back), kTwoEntrances);
}

TEST(CliCheck, EveryContestMazeIsChecked) {
  const std::filesystem::path collection = std::filesystem::path(KELVARO_SHARED_DIR) / "mazes";
  if (!std::filesystem::is_directory(collection / "halfsize"))
    GTEST_SKIP() << "the contest collection is not at " << collection;
  std::vector<std::string> args = {"check", "--json"};
  // Takes each entry of the folder without going into subfolders, so a file there that is no maze
  // would make check refuse the whole run. The order is unspecified, which does no harm as only
  // the number of reports is compared.
  for (const auto& entry : std::filesystem::directory_iterator(collection / "halfsize"))
    args.push_back(entry.path().string());
  const CliRun run = RunCli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  // The first two arguments are the command and --json, the rest are mazes: with three mazes args
  // holds five, and three lines are expected. Whether a maze passes the rules is not looked at.
  EXPECT_EQ(static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n')), args.size() - 2);
}

}  // namespace
}  // namespace kelvaro
