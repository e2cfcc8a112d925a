// kelvaro-cli explore --record: the record written is the run the report describes and replays.
#include <gtest/gtest.h>

#include <string>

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
  }
}

TEST(CliRecord, UnwritableRecordFailsWithStatusOne) {
  const auto run = RunCli({"explore", kMaze, "--record", "/nonexistent-kelvaro-folder/r.jsonl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/nonexistent-kelvaro-folder/r.jsonl"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kelvaro
