// kelvaro-cli explore --record and mouse --record: the record written is the run the report
// describes, and an explore record replays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "mouse/record_file.h"
#include "run/run_record_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::RunCli;
using testing::ScratchDir;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";

TEST(CliRecord, ExploreWritesTheRunItReports) {
  ScratchDir dir;
  for (const char* algorithm : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(std::string("algorithm ") + algorithm);
    const std::string path = dir / (std::string("run-") + algorithm + ".jsonl");
    const auto run = RunCli({"explore", kMaze, "--algorithm", algorithm, "--turn-cost", "2",
                             "--record", path, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const RecordReadResult read = LoadRunRecord(path);
    ASSERT_TRUE(read.record) << read.error;
    const RunRecord& r = *read.record;
    EXPECT_EQ(r.settings.SearchAlgorithm, std::stoi(algorithm));
    EXPECT_EQ(r.settings.RunMode, 2);
    EXPECT_EQ(r.values.MazeWidth, 16);
    // The record's end is the report printed; the record replays to the same run.
    EXPECT_NE(run.out.find("\"steps\": " + std::to_string(r.end.steps) + ","), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"plans\": " + std::to_string(r.end.plans) + ","), std::string::npos);
    EXPECT_EQ(r.cells.size(), static_cast<size_t>(r.end.steps));
    EXPECT_EQ(ReplayDifference(r), "");
    // The end line words its report as explore does, from the same figures.
    std::ifstream file(path);
    std::string line, last;
    while (std::getline(file, line)) last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["report"], nlohmann::json::parse(run.out)["report"]);
  }
}

TEST(CliRecord, UnwritableRecordFailsWithStatusOne) {
  const auto run = RunCli({"explore", kMaze, "--record", "/nonexistent-kelvaro-folder/r.jsonl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/nonexistent-kelvaro-folder/r.jsonl"), std::string::npos) << run.err;
}

TEST(CliRecord, MouseWritesTheProgramsMovesMarksLogAndResult) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir dir;
  const std::string path = dir / "mouse.jsonl";
  const std::string painter = std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/painter.py";
  const auto run =
      RunCli({"mouse", kMaze, "--record", path, "--json", "--", "/usr/bin/python3", painter});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("painter: started"), std::string::npos) << "stderr still passed on";
  const auto report = nlohmann::json::parse(run.out);
  const mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(path);
  ASSERT_TRUE(read.record) << read.error;
  const mouse::MouseRunRecord& r = *read.record;

  EXPECT_EQ(r.program, (std::vector<std::string>{"/usr/bin/python3", painter}));
  EXPECT_EQ(r.width, 16);
  ASSERT_EQ(r.log.size(), 2u);
  EXPECT_EQ(r.log[0].text, "painter: started");
  EXPECT_EQ(r.log[1].text, "painter: done");
  EXPECT_LE(r.log[0].afterLine, r.log[1].afterLine);
  // One record line per command line, with its reply and what it did.
  std::vector<std::string> commands;
  for (const mouse::RecordEvent& e : r.events) commands.push_back(e.command);
  ASSERT_EQ(commands,
            (std::vector<std::string>{
                "mazeWidth", "setColor 2 3 r", "setColor 3 3 y", "setWall 1 1 n", "setWall 2 1 e",
                "setText 3 3 7", "setText 1 3 a text far too long for one cell", "setColor 9 9 q",
                "moveForward", "setText 0 0 moved", "turnRight", "moveForwardHalf"}));
  EXPECT_EQ(r.events[0].reply, "16");
  EXPECT_TRUE(r.events[7].invalid);
  const auto& wall = std::get<mouse::MarkEffect>(r.events[3].effect);
  EXPECT_EQ(wall.kind, mouse::MarkEffect::kSetWall);
  EXPECT_EQ(wall.side, kNorth);
  EXPECT_EQ(std::get<mouse::TurnEffect>(r.events[10].effect),
            (mouse::TurnEffect{mouse::kN, mouse::kE}));
  // The end is the report printed, and the moves above lead to it.
  EXPECT_EQ(mouse::OutcomeName(r.end.outcome), report["outcome"]);
  EXPECT_EQ(r.end.exitCode, 0);
  EXPECT_EQ(r.end.halfSteps, report["half_steps"]);
  EXPECT_EQ(r.end.commands, report["commands"]);
  EXPECT_EQ(mouse::kHeadingNames[r.end.pose.heading], report["final_heading"]);
  const mouse::RecordMoment last = mouse::RecordMomentAt(r, mouse::RecordSteps(r));
  EXPECT_EQ(last.pose, r.end.pose);
  EXPECT_EQ(last.marks.colour(CellIndex(2, 3)), 'r');
  EXPECT_EQ(last.marks.text(CellIndex(3, 3)), "7");
}

const std::string kChatty = std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/chatty.py";

// The record goes to a hidden file beside its name while the program runs, not into memory; the
// name is the record's only when the run is over.
TEST(CliRecord, MouseStreamsTheRecordWhileTheProgramRuns) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir dir;
  const std::string path = dir / "mouse.jsonl";
  const auto run = RunCli({"mouse", kMaze, "--record", path, "--json", "--", "/usr/bin/python3",
                           kChatty, "watch", dir.Path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // 2000 lines of some 150 bytes were in the temporary file when the program looked.
  const size_t at = run.err.find("chatty: temporary ");
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_GT(std::stoll(run.err.substr(at + 18)), 200000) << run.err;
  EXPECT_NE(run.err.find("others []"), std::string::npos) << run.err;
  const mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(path);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->events.size(), 2001u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path().string()), {}), 1)
      << "a temporary left";
}

// A record or a log that reaches its size limit ends the run with an outcome saying so; what was
// written is a whole record, or the log's first bytes.
TEST(CliRecord, MouseEndsTheRunWhenTheRecordOrTheLogReachesItsLimit) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir dir;
  const std::string record = dir / "limited.jsonl", log = dir / "limited.log";
  const struct {
    std::vector<std::string> options;
    const char* mode;
    const char* outcome;
  } cases[] = {
      {{"--record", record, "--max-record-bytes", "50000"}, "commands", "record-limit"},
      {{"--record", record, "--log", log, "--max-log-bytes", "5000"}, "stderr", "log-limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    std::vector<std::string> args = {"mouse", kMaze, "--json", "--timeout", "60"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--", "/usr/bin/python3", kChatty, c.mode});
    const auto run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["outcome"], c.outcome);
    const mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(record);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(mouse::OutcomeName(read.record->end.outcome), std::string(c.outcome));
    if (std::string(c.outcome) == "record-limit") {
      EXPECT_LT(std::filesystem::file_size(record), 50000u + 2000u);
      EXPECT_GT(std::filesystem::file_size(record), 45000u);
    } else {
      EXPECT_EQ(std::filesystem::file_size(log), 5000u);
    }
  }
  const auto refused = RunCli({"mouse", kMaze, "--record", record, "--max-record-bytes",
                               "300000000", "--", "/usr/bin/python3", kChatty, "commands"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("from 1 to 268435456"), std::string::npos) << refused.err;
}

// A run that cannot start leaves neither the record nor its temporary file.
TEST(CliRecord, MouseLeavesNoTemporaryWhenTheRunFails) {
  ScratchDir dir;
  const auto run =
      RunCli({"mouse", kMaze, "--record", dir / "r.jsonl", "--", "/nonexistent-kelvaro/mouse"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path().string()), {}), 0);
}

TEST(CliRecord, MouseRefusesARecordInPlaceOfItsMazeBeforeTheRun) {
  const auto run = RunCli({"mouse", kMaze, "--record", kMaze, "--", "/nonexistent-kelvaro/mouse"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("small-16x16.maz"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("cannot start"), std::string::npos) << "refused before the run";
}

}  // namespace
}  // namespace kelvaro
