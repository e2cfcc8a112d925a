// Goal sets of any size: a drawing's G cells all kept through reading, the CLI's JSON and a run
// record; the built-in run and a mouse program reaching a goal past the first four; --goal
// rectangles; a record written with the settings' four goals still reading and replaying.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "mazefile/maze_file.h"
#include "mouse/record_file.h"
#include "run/run_record.h"
#include "run/run_record_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::ReadWhole;
using testing::RunCli;
using testing::ScratchDir;

// A 5x4 maze with nine goal cells, each boxed in, but the fifth in cell-index order, (2,2): the run
// reaches it up the west column, along the north row and down into it.
constexpr int kWidth = 5, kHeight = 4;
const std::vector<int> kNineGoals = {CellIndex(1, 0), CellIndex(1, 1), CellIndex(1, 2),
                                     CellIndex(2, 0), CellIndex(2, 2), CellIndex(3, 0),
                                     CellIndex(3, 1), CellIndex(3, 2), CellIndex(4, 1)};

std::string NineGoalDrawing() {
  WallMap walls = NewMazeWalls(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      if (x + 1 < kWidth) AddWall(walls, CellIndex(x, y), kEast);
      if (y + 1 < kHeight) AddWall(walls, CellIndex(x, y), kNorth);
    }
  }
  for (int y = 0; y + 1 < kHeight; ++y) RemoveWall(walls, CellIndex(0, y), kNorth);
  for (int x = 0; x + 1 < kWidth; ++x) RemoveWall(walls, CellIndex(x, 3), kEast);
  RemoveWall(walls, CellIndex(2, 2), kNorth);
  return EncodeAsciiArt(walls, kWidth, kHeight, kNineGoals);
}

std::string WriteScratch(const ScratchDir& scratch, const std::string& name,
                         const std::string& text) {
  const std::string path = scratch / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::vector<int>> Cells(const std::vector<int>& goals) {
  std::vector<std::vector<int>> cells;
  for (int g : goals) cells.push_back({CellX(g), CellY(g)});
  return cells;
}

TEST(GoalSet, NineGoalsOfADrawingSurviveReadingTheRunAndItsRecord) {
  const std::string drawing = NineGoalDrawing();
  const MazeReadResult read = ParseMaze(
      std::span(reinterpret_cast<const uint8_t*>(drawing.data()), drawing.size()), "nine.txt");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->goals, kNineGoals);

  ScratchDir scratch;
  const std::string maze = WriteScratch(scratch, "nine.txt", drawing);
  const std::string recordPath = scratch / "nine.jsonl";
  const CliRun run = RunCli({"explore", maze, "--json", "--record", recordPath});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["goals"], Cells(kNineGoals));
  // Only the fifth goal can be reached: a run that knew four goals would find none.
  EXPECT_EQ(report["outcome"], "complete");
  EXPECT_EQ(report["first_goal_steps"], 6);
  EXPECT_EQ(report["route_length"], 6);

  const RecordReadResult record = LoadRunRecord(recordPath);
  ASSERT_TRUE(record.record) << record.error;
  EXPECT_EQ(record.record->values.Goal, kNineGoals);
  EXPECT_EQ(ReplayDifference(*record.record), "");
  std::ostringstream again;
  WriteRunRecord(again, *record.record);
  EXPECT_EQ(again.str(), ReadWhole(recordPath));
}

TEST(GoalSet, TheBuiltInRunReachesTheOnlyReachableGoalPastTheFirstFour) {
  const std::string drawing = NineGoalDrawing();
  const MazeReadResult read = ParseMaze(
      std::span(reinterpret_cast<const uint8_t*>(drawing.data()), drawing.size()), "nine.txt");
  ASSERT_TRUE(read);
  const MazeSetup nine = cli::ChooseMazeValues(*read, {});
  ASSERT_EQ(nine.Goal.size(), 9u);
  cli::Explorer explorer;
  const RunResult all = explorer.Run(read->walls, nine, 2, 1);
  EXPECT_EQ(all.outcome, RunResult::kComplete);
  EXPECT_TRUE(all.hasRoute);
  EXPECT_EQ(explorer.Last().firstGoalSteps, 6);

  // The first four alone: nothing to reach.
  MazeSetup four = nine;
  four.Goal.resize(4);
  const RunResult cut = explorer.Run(read->walls, four, 2, 1);
  EXPECT_FALSE(cut.hasRoute);
  EXPECT_FALSE(explorer.Last().firstGoalSteps);
}

TEST(GoalSet, GoalAreasOnTheCommandLine) {
  using Cells = std::vector<std::pair<int, int>>;
  const struct {
    const char* text;
    Cells cells;
  } good[] = {
      {"1,2", {{1, 2}}},
      {"1,2,1x1", {{1, 2}}},
      {"1,2,3x3", {{1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}},
      {"0,5,2x1", {{0, 5}, {1, 5}}},
      {"30,0,1x32",
       [] {
         Cells c;
         for (int y = 0; y < 32; ++y) c.emplace_back(30, y);
         return c;
       }()},
  };
  for (const auto& c : good) EXPECT_EQ(cli::ParseGoalCells(c.text), c.cells) << c.text;

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"1", "expected X,Y or X,Y,WxH, got '1'"},
      {"1,2,3", "expected X,Y or X,Y,WxH, got '1,2,3'"},
      {"1,2,3x3x3", "expected X,Y or X,Y,WxH, got '1,2,3x3x3'"},
      {"1,2,", "expected X,Y or X,Y,WxH, got '1,2,'"},
      {"1,2,3x", "'' is not an integer"},
      {"1,2,0x3", "a goal area is 1..32 cells each way, not 0x3"},
      {"1,2,3x-1", "a goal area is 1..32 cells each way, not 3x-1"},
      {"1,2,33x1", "a goal area is 1..32 cells each way, not 33x1"},
      {"1,x,3x3", "'x' is not an integer"},
  };
  for (const auto& c : bad) {
    try {
      cli::ParseGoalCells(c.text);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const cli::UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }

  // Through the command: every cell counts, each refusal names the goal as counted in cell order.
  const std::string maze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
  const struct {
    std::vector<std::string> goals;
    int status;
    std::string result;  // the goals printed, or the error line
  } runs[] = {
      {{"--goal", "1,2,3x3"}, 0, "[[1,2],[1,3],[1,4],[2,2],[2,3],[2,4],[3,2],[3,3],[3,4]]"},
      {{"--goal", "7,7,2x2"}, 0, "[[7,7],[7,8],[8,7],[8,8]]"},
      {{"--goal", "5,5", "--goal", "1,1,2x2", "--goal", "5,5"},
       0,
       "[[1,1],[1,2],[2,1],[2,2],[5,5]]"},
      {{"--goal", "14,14,3x3"}, 2, "goal 3 (14,16) is outside the 16x16 maze"},
      {{"--goal", "1,1", "--goal", "2,2", "--goal", "3,3", "--goal", "4,4", "--goal", "15,16"},
       2,
       "goal 5 (15,16) is outside the 16x16 maze"},
      {{"--goal", "0,0,4x2", "--goal", "3,40"}, 2, "goal 9 y 40 is outside 0..31"},
  };
  for (const auto& r : runs) {
    std::vector<std::string> args = {"explore", maze, "--size", "16x16", "--json"};
    args.insert(args.end(), r.goals.begin(), r.goals.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, r.status) << r.result;
    if (r.status == 0) {
      EXPECT_EQ(nlohmann::json::parse(run.out)["goals"].dump(), r.result);
    } else {
      EXPECT_EQ(run.err, "kelvaro-cli: " + r.result + "\n");
    }
  }
}

// Cells 1 to 4 of the 3x3 room at (1,1) lie west of x = 3; the program comes in at the seventh,
// (3,1), from the south.
TEST(GoalSet, AMouseProgramEnteringAGoalRoomPastItsFirstFourCellsArrives) {
  ScratchDir scratch;
  const std::string maze = WriteScratch(scratch, "open.txt",
                                        "o---o---o---o---o---o\n"
                                        "|                   |\n"
                                        "o   o   o   o   o   o\n"
                                        "|                   |\n"
                                        "o   o   o   o   o   o\n"
                                        "|                   |\n"
                                        "o   o   o   o   o   o\n"
                                        "|                   |\n"
                                        "o   o   o   o   o   o\n"
                                        "| S                 |\n"
                                        "o---o---o---o---o---o\n");
  const std::string recordPath = scratch / "room.jsonl";
  const CliRun run =
      RunCli({"mouse", maze, "--json", "--goal", "1,1,3x3", "--record", recordPath, "--",
              "/usr/bin/python3", std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/goal_room_entry.py"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["goals"].size(), 9u);
  EXPECT_EQ(report["final_cell"], (std::vector<int>{3, 1}));
  EXPECT_EQ(report["reached_goal"], true);
  EXPECT_EQ(report["first_goal_half_steps"], 8);
  // The record keeps the room whole.
  const mouse::MouseRecordReadResult record = mouse::LoadMouseRecord(recordPath);
  ASSERT_TRUE(record.record) << record.error;
  EXPECT_EQ(record.record->goals.size(), 9u);
  EXPECT_EQ(record.record->end.firstGoalHalfSteps, 8);
}

// Written before goal sets grew: four goals, the settings' entries. It reads, replays, and writes
// back to the same text.
TEST(GoalSet, ARecordWithTheSettingsFourGoalsStillReads) {
  const std::string path = std::string(KELVARO_FIXTURES_DIR) + "/four-goal-run.jsonl";
  const RecordReadResult record = LoadRunRecord(path);
  ASSERT_TRUE(record.record) << record.error;
  EXPECT_EQ(record.record->values.Goal, (std::vector<int32_t>{CellIndex(7, 7), CellIndex(7, 8),
                                                              CellIndex(8, 7), CellIndex(8, 8)}));
  EXPECT_EQ(ReplayDifference(*record.record), "");
  std::ostringstream again;
  WriteRunRecord(again, *record.record);
  EXPECT_EQ(again.str(), ReadWhole(path));
}

}  // namespace
}  // namespace kelvaro
