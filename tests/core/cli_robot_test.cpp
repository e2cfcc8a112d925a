// kelvaro-cli robot as its users see it: each way a firmware's run ends worded in the report and
// the JSON, a collision found where the body meets the wall, the goal time, and runs that repeat
// bit for bit with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "maze/grid.h"
#include "mazefile/maze_file.h"
#include "robot/firmware/robot_record.h"
#include "support/cli_process.h"
#include "support/test_firmware.h"

namespace kelvaro {
namespace {

using kelvaro::testing::TestFirmware;

using nlohmann::json;
using testing::CliRun;
using testing::RunCli;
using testing::ScratchDir;

// A 16x16 maze (its 256-byte binary, which is read as 16x16) whose only inner wall closes the north
// side of cell (0, 2): a robot driving north from the start meets it after two and a half cells.
std::string WallAheadMaze(const ScratchDir& dir) {
  WallMap walls{};
  ApplyStartAndBoundaryWalls(walls, 16, 16);
  AddWall(walls, CellIndex(0, 2), kNorth);
  const std::string path = dir / "wall-ahead.maz";
  const std::optional<std::vector<uint8_t>> bytes = EncodeBinary16(walls);
  EXPECT_TRUE(bytes);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()),
             static_cast<std::streamsize>(bytes->size()));
  return path;
}

json Report(const CliRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

TEST(CliRobot, EachEndOfAFirmwareIsReportedWithItsTickAndMessage) {
  ScratchDir dir;
  const std::string maze = WallAheadMaze(dir);
  const struct {
    std::string firmware;
    std::vector<std::string> extra;
    std::string outcome;
    long ticks;
    std::string message;  // in the text report's outcome line and the JSON message
  } cases[] = {
      {"returns", {}, "returned", 3, "returned from kelvaro_robot_main"},
      {"crash", {}, "crashed", 3, "crashed (signal 11"},
      {"abort", {}, "aborted", 3, "aborted (signal 6"},
      {"exit_early", {}, "exited", 3, "exited with code 7"},
      {"busy", {}, "no tick", 3, "did not wait for the next tick"},
      {"straight", {"--time-limit", "0.25"}, "time limit", 250, "ran until the time limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    std::vector<std::string> args = {"robot", maze, "--firmware", TestFirmware(c.firmware)};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun text = RunCli(args);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("outcome: " + c.outcome + " (the firmware ", 0), 0) << text.out;
    EXPECT_NE(text.out.find(c.message), std::string::npos) << text.out;
    args.push_back("--json");
    const json r = Report(RunCli(args));
    EXPECT_EQ(r["outcome"], c.outcome);
    EXPECT_EQ(r["ticks"], c.ticks);
    EXPECT_DOUBLE_EQ(r["time_s"].get<double>(), c.ticks / 1000.0);
    EXPECT_NE(r["message"].get<std::string>().find(c.message), std::string::npos) << r["message"];
    EXPECT_EQ(r["signal"], c.outcome == "crashed"   ? json(11)
                           : c.outcome == "aborted" ? json(6)
                                                    : json());
    EXPECT_EQ(r["exit_code"], c.outcome == "exited" ? json(7) : json());
  }
}

// At 1 V the classic robot's no-load speed is 1 V / (4 mV s/rad * 4) * 12.5 mm = 781 mm/s; its
// nose (50 mm ahead of the axle) meets the wall's face (6 mm short of the line y = 540) with the
// axle at y = 484, 394 mm from the start, and the axle enters the goal cell (0, 2) at y = 360.
TEST(CliRobot, DrivingIntoAWallStopsTheBodyAtItsFaceAndCountsOneCollision) {
  ScratchDir dir;
  const json r = Report(RunCli({"robot", WallAheadMaze(dir), "--firmware", TestFirmware("straight"),
                                "--goal", "0,2", "--json"}));
  EXPECT_EQ(r["outcome"], "returned");
  EXPECT_EQ(r["ticks"], 1501);
  ASSERT_EQ(r["collisions"], 1);
  const json& hit = r["first_collision"];
  EXPECT_EQ(hit["obstacle"], "wall");
  EXPECT_EQ(hit["cell"], json::array({0, 3}));
  EXPECT_EQ(hit["side"], "south");
  EXPECT_NEAR(hit["x_mm"].get<double>(), 90.0, 1e-9);
  EXPECT_NEAR(hit["y_mm"].get<double>(), 484.0, 0.05);
  EXPECT_NEAR(hit["heading_deg"].get<double>(), 90.0, 1e-9);
  const double noLoadMmPerS = 1.0 / (4e-3 * 4) * 12.5;
  const double time = hit["time_s"].get<double>();
  EXPECT_GT(time, 394.0 / noLoadMmPerS);
  EXPECT_LT(time, 1.5);
  // Pushing on against the wall drives it no further.
  EXPECT_NEAR(r["distance_mm"].get<double>(), 394.0, 0.05);
  EXPECT_EQ(r["final_cell"], json::array({0, 2}));
  ASSERT_TRUE(r["reached_goal"].get<bool>());
  const double goal = r["goal_time_s"].get<double>();
  EXPECT_GT(goal, 270.0 / noLoadMmPerS);
  EXPECT_LT(goal, time);

  const CliRun text = RunCli({"robot", WallAheadMaze(dir), "--firmware", TestFirmware("straight")});
  EXPECT_NE(text.out.find("collisions: 1, the first at "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("against the south wall of cell 0,3, the robot at (90.0, 484.0) mm"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("goal: not reached"), std::string::npos) << text.out;
}

// The straight firmware never reads its sensors, so only their noise tells two seeds apart.
TEST(CliRobot, TheSameSeedRepeatsTheRunByteForByteAndAnotherChangesOnlyTheReadings) {
  ScratchDir dir;
  const std::string maze = WallAheadMaze(dir);
  const auto run = [&](const std::string& seed) {
    const CliRun r = RunCli(
        {"robot", maze, "--firmware", TestFirmware("straight"), "--seed", seed, "--robot", "half"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string first = run("5");
  EXPECT_EQ(run("5"), first);
  const std::string other = run("6");
  const auto cut = [](const std::string& out) { return out.substr(0, out.find("trace hash:")); };
  EXPECT_EQ(cut(other), cut(first));
  EXPECT_NE(other, first);
}

TEST(CliRobot, BadArgumentsAndFirmwaresThatCannotLoadAreRefusedWithExitStatus2) {
  ScratchDir dir;
  const std::string maze = WallAheadMaze(dir);
  const std::string firmware = TestFirmware("returns");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"robot", maze}, "no firmware given"},
      {{"robot", maze, "--firmware", dir / "none.so"}, dir / "none.so"},
      {{"robot", maze, "--firmware", maze}, "not an ELF file"},
      {{"robot", maze, "--firmware", TestFirmware("no_entry")}, "kelvaro_robot_main"},
      {{"robot", maze, "--firmware", firmware, "--robot", "quarter"}, "quarter"},
      {{"robot", maze, "--firmware", firmware, "--time-limit", "0"}, "0.001 to 86400"},
      {{"robot", maze, "--firmware", firmware, "--seed", "-1"}, "not a whole number"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The record holds every tick as the run made it: read back, its last tick is where the report
// says the robot ended, and its ticks hash to the report's trace hash.
TEST(CliRobot, TheRecordReadsBackTickByTickToTheReportedEnd) {
  ScratchDir dir;
  const std::string record = dir / "run.jsonl";
  const json r =
      Report(RunCli({"robot", WallAheadMaze(dir), "--firmware", TestFirmware("straight"),
                     "--time-limit", "1.2", "--seed", "3", "--record", record, "--json"}));
  const robot::RobotRecordReadResult read = robot::LoadRobotRecord(record);
  ASSERT_TRUE(read.record) << read.error;
  const robot::RobotRecord& rec = *read.record;
  EXPECT_EQ(rec.head.width, 16);
  EXPECT_EQ(rec.head.seed, 3u);
  EXPECT_EQ(rec.head.cell_mm, 180.0);
  EXPECT_EQ(rec.head.firmware, TestFirmware("straight"));
  ASSERT_EQ(rec.ticks.size(), 1201u);
  EXPECT_EQ(rec.end.outcome, robot::FirmwareOutcome::kTimeLimit);
  EXPECT_EQ(rec.end.ticks, 1200);
  EXPECT_EQ(r["trace_hash"], robot::TraceHashText(rec.end.traceHash));
  EXPECT_EQ(rec.ticks[0].drive.left_volts, 0.0);
  EXPECT_EQ(rec.ticks[1].drive.left_volts, 1.0);
  EXPECT_EQ(rec.ticks[1200].drive.right_volts, 1.0);
  const robot::TraceRecord& last = rec.ticks.back().trace;
  EXPECT_EQ(last.x_mm, r["final_pose"]["x_mm"].get<double>());
  EXPECT_EQ(last.y_mm, r["final_pose"]["y_mm"].get<double>());
  EXPECT_EQ(last.sensors.ir_count, 4);
  // The body is pressed to the wall from the collision on.
  EXPECT_TRUE(last.contact);
  EXPECT_FALSE(rec.ticks[1].trace.contact);
  EXPECT_GT(last.sensors.ir_lit[1], last.sensors.ir_dark[1]);
}

// Each damage is refused with the line it is on and why; none gives a record.
TEST(CliRobot, ADamagedRecordIsRefusedNamingTheLine) {
  ScratchDir dir;
  const std::string path = dir / "run.jsonl";
  ASSERT_EQ(
      RunCli({"robot", WallAheadMaze(dir), "--firmware", TestFirmware("returns"), "--record", path})
          .status,
      0);
  std::vector<std::string> lines;
  {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 6u);  // header, ticks 0..3, end
  const auto changed = [&](int index, const std::string& from, const std::string& to) {
    std::vector<std::string> copy = lines;
    copy[static_cast<std::size_t>(index)] =
        std::regex_replace(copy[static_cast<std::size_t>(index)], std::regex(from), to,
                           std::regex_constants::format_first_only);
    return copy;
  };
  std::vector<std::string> cut = lines;
  cut.pop_back();
  std::vector<std::string> missing = lines;
  missing.erase(missing.begin() + 2);
  const struct {
    std::string what;
    std::vector<std::string> lines;
    int line;
    std::string says;
    ErrorCode code;  // what the desktop program words
  } cases[] = {
      {"a moved pose", changed(3, R"("y":[0-9.]+)", R"("y":91.5)"), 6, "the record was changed",
       ErrorCode::kRecordHashDiffers},
      {"a changed reading", changed(4, R"("lit":\[[0-9]+)", R"("lit":[7)"), 6,
       "the record was changed", ErrorCode::kRecordHashDiffers},
      {"a tick left out", missing, 3, "where tick 1 was due", ErrorCode::kRecordOutOfOrder},
      {"no end", cut, 5, "cut short", ErrorCode::kRecordCutShort},
      {"a count the end does not hold", changed(5, R"("ticks":3)", R"("ticks":4)"), 6,
       "the end counts 4 ticks", ErrorCode::kRecordCountDiffers},
      {"another kind of run", changed(0, R"("run":"robot")", R"("run":"mouse")"), 1,
       "not a robot's", ErrorCode::kRecordWrongKind},
      {"a reading past the ADC", changed(2, R"("dark":\[[0-9]+)", R"("dark":[70000)"), 3,
       "'dark' must be an integer 0..65535", ErrorCode::kRecordNotInteger},
      {"no cell size", changed(0, R"("cell_mm":[0-9.]+)", R"("cell_mm":-1)"), 1,
       "'cell_mm' must be more than 0", ErrorCode::kRecordNotPositive},
      {"an encoder too many", changed(3, R"("enc":\[)", R"("enc":[5,)"), 4,
       "'enc' must be a list of 2 integers", ErrorCode::kRecordListLength},
      {"a heading that is no number", changed(2, R"("h":[-0-9.e]+)", R"("h":"north")"), 3,
       "'h' must be a finite number", ErrorCode::kRecordNotNumber},
      {"an unknown ending", changed(5, R"("outcome":"[a-z-]+")", R"("outcome":"flew")"), 6,
       "no way a run ends", ErrorCode::kRecordNotOneOf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::stringstream text;
    for (const std::string& line : c.lines) text << line << '\n';
    const robot::RobotRecordReadResult read = robot::ReadRobotRecord(text);
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.line, c.line) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.detail.code, c.code) << read.error;
  }
}

// A 32x32 drawing whose goal is a 2x2 room well away from the centre, (4..5, 3..4), with its one
// door on the west of (4, 4): a wall along the north of row 2 from the west border to the room's
// east side sends the way round the room and back west to its door.
std::string OffCentreRoomMaze(const ScratchDir& dir, std::vector<int>& goals) {
  WallMap walls{};
  ApplyStartAndBoundaryWalls(walls, 32, 32);
  for (int x = 0; x < 4; ++x) AddWall(walls, CellIndex(x, 2), kNorth);
  goals = {CellIndex(4, 3), CellIndex(4, 4), CellIndex(5, 3), CellIndex(5, 4)};
  for (int x = 4; x < 6; ++x) {
    AddWall(walls, CellIndex(x, 2), kNorth);
    AddWall(walls, CellIndex(x, 4), kNorth);
  }
  AddWall(walls, CellIndex(4, 3), kWest);
  AddWall(walls, CellIndex(5, 3), kEast);
  AddWall(walls, CellIndex(5, 4), kEast);
  const std::string path = dir / "off-centre-room.txt";
  std::ofstream(path) << EncodeAsciiArt(walls, 32, 32, goals);
  return path;
}

// Each reference firmware, headless: it searches the maze, comes back and fast-runs the route,
// with no collision, and stops in a goal cell the maze announced; its log says each stage was
// done. The half-size one on a 32x32 maze whose goal room is not the centre.
TEST(CliRobot, TheReferenceFirmwaresSolveAMazeWithNoCollision) {
  ScratchDir dir;
  std::vector<int> roomGoals;
  const struct {
    std::string firmware, maze, robot;
    std::vector<int> goals;
  } cases[] = {
      {KELVARO_REFERENCE_FIRMWARE_PATH,
       std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz",
       "classic",
       {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)}},
      {KELVARO_REFERENCE_HALF_FIRMWARE_PATH, OffCentreRoomMaze(dir, roomGoals), "half", roomGoals},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    const CliRun run =
        RunCli({"robot", c.maze, "--firmware", c.firmware, "--robot", c.robot, "--json"});
    const json r = Report(run);
    EXPECT_EQ(r["outcome"], "returned");
    EXPECT_EQ(r["collisions"], 0) << r["first_collision"];
    EXPECT_TRUE(r["reached_goal"].get<bool>());
    const int x = r["final_cell"][0], y = r["final_cell"][1];
    EXPECT_NE(std::find(c.goals.begin(), c.goals.end(), CellIndex(x, y)), c.goals.end())
        << r["final_cell"];
    for (const char* stage : {"goal reached at", "back at the start at", "fast run:"})
      EXPECT_NE(run.err.find(stage), std::string::npos) << run.err;
    // Its sheet: the search run ends where the goal was first reached, the run after the return
    // is a fast run over known cells, and it scores best under the default rules.
    const json& runs = r["contest"]["runs"];
    ASSERT_EQ(runs.size(), 2u) << r["contest"];
    EXPECT_EQ(runs[0]["kind"], "search");
    EXPECT_NEAR(runs[0]["clock_at_start_s"].get<double>() + runs[0]["time_s"].get<double>(),
                r["goal_time_s"].get<double>(), 1e-9);
    EXPECT_EQ(runs[1]["kind"], "fast");
    EXPECT_TRUE(runs[1]["reached_goal"].get<bool>());
    EXPECT_EQ(r["contest"]["best_score_s"], runs[1]["score_s"]);
  }
}

}  // namespace
}  // namespace kelvaro
