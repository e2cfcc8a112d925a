// kelvaro-cli batch against the CLI itself: the same output for any number of jobs, rows that agree
// with explore, shards that add up to the whole batch, unreadable mazes reported without stopping
// it, and a summary ranked by mean steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One CSV line; fields may be quoted with doubled quotes inside.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Two small fixture mazes and a file no reader accepts, in one folder.
class CliBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir.Path() / "mazes");
    for (const char* name : {"small-16x16.maz", "tiny-5x3-crlf.txt"})
      fs::copy_file(fs::path(KELVARO_FIXTURES_DIR) / name, dir.Path() / "mazes" / name);
    std::ofstream(dir.Path() / "mazes" / "broken.maz") << "garbage";
    std::ofstream(dir.Path() / "mazes" / "notes.md") << "not a maze, not looked at";
  }

  CliRun Batch(std::vector<std::string> options) {
    options.insert(options.begin(), {"batch", dir / "mazes"});
    return RunCli(options);
  }

  testing::ScratchDir dir;
};

TEST_F(CliBatch, OutputIsTheSameForOneJobAndTwo) {
  for (const char* format : {"table", "csv", "json"}) {
    const CliRun one = Batch({"--format", format, "--jobs", "1"});
    const CliRun two = Batch({"--format", format, "--jobs", "2"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, two.out) << format;
    EXPECT_EQ(one.err, two.err) << format;
  }
}

// Every row is what explore reports for that maze and configuration.
TEST_F(CliBatch, RowsAgreeWithExplore) {
  const CliRun run = Batch({"--format", "csv", "--turn-costs", "-1,1,5", "--jobs", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 4 * 3);
  EXPECT_EQ(lines[0],
            "maze,algorithm,turn_cost,outcome,steps,route_length,turns,error,"
            "first_goal_steps");
  int explored = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = CsvFields(lines[i]);
    ASSERT_EQ(f.size(), 9u) << lines[i];
    if (f[3] == "unreadable") continue;
    const CliRun e = RunCli({"explore", f[0], "--algorithm", f[1], "--turn-cost", f[2], "--json"});
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string expected = "{\"outcome\": \"" + f[3] + "\", \"steps\": " + f[4] +
                                 ", \"route_length\": " + f[5] + ", \"turns\": " + f[6] + ",";
    EXPECT_EQ(e.out.substr(0, expected.size()), expected) << lines[i];
    EXPECT_NE(e.out.find("\"first_goal_steps\": " + (f[8].empty() ? "null" : f[8])),
              std::string::npos)
        << lines[i];
    ++explored;
  }
  EXPECT_EQ(explored, 2 * 4 * 3);
}

TEST_F(CliBatch, ShardsConcatenateToTheWholeBatch) {
  const CliRun whole = Batch({"--format", "csv"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  // 3 mazes x 28 configurations: 5 shards split inside mazes, 84 in one item each.
  for (const int shards : {1, 5, 84}) {
    std::string joined;
    for (int i = 1; i <= shards; ++i) {
      const CliRun part =
          Batch({"--format", "csv", "--shard", std::to_string(i) + "/" + std::to_string(shards)});
      ASSERT_EQ(part.status, 0) << part.err;
      joined += part.out;
    }
    EXPECT_EQ(joined, whole.out) << shards << " shards";
  }
}

TEST_F(CliBatch, AnUnreadableMazeIsReportedAndTheOthersStillRun) {
  const CliRun run = Batch({"--format", "csv", "--algorithms", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  int unreadable = 0, complete = 0;
  for (const std::string& line : Lines(run.out)) {
    const std::vector<std::string> f = CsvFields(line);
    if (f[3] == "unreadable") {
      ++unreadable;
      EXPECT_NE(f[0].find("broken.maz"), std::string::npos);
      EXPECT_NE(f[7].find("broken.maz: "), std::string::npos) << "the reader's message is missing";
    }
    complete += f[3] == "complete";
  }
  EXPECT_EQ(unreadable, 7);
  EXPECT_EQ(complete, 14);
  EXPECT_NE(run.err.find("1 maze could not be read:\n  " + (dir / "mazes") + "/broken.maz: "),
            std::string::npos)
      << run.err;
}

// The summary on stderr: ranks in order of mean steps, and the first one's mean is the mean of
// its configuration's rows.
TEST_F(CliBatch, SummaryIsRankedByMeanStepsOfCompletedRuns) {
  const CliRun run = Batch({"--format", "csv", "--algorithms", "0,2", "--turn-costs", "0-2"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::vector<std::string>> ranks;
  for (const std::string& line : Lines(run.err)) {
    std::istringstream in(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
    if (words.size() == 11 && std::isdigit(static_cast<unsigned char>(words[0][0])))
      ranks.push_back(words);
  }
  ASSERT_EQ(ranks.size(), 6u) << run.err;
  for (size_t i = 1; i < ranks.size(); ++i)
    EXPECT_LE(std::stod(ranks[i - 1][7]), std::stod(ranks[i][7])) << run.err;
  double sum = 0;
  int count = 0;
  for (const std::string& line : Lines(run.out)) {
    const std::vector<std::string> f = CsvFields(line);
    if (f[1] == ranks[0][1] && f[2] == ranks[0][2] && f[3] == "complete") {
      sum += std::stod(f[4]);
      ++count;
    }
  }
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(std::stod(ranks[0][7]), sum / count, 0.005);
  EXPECT_EQ(ranks[0][4], "2") << "completed";
  EXPECT_EQ(ranks[0][6], "1") << "unreadable";
}

// A file name in another encoding still gives JSON a reader accepts, and its rows are all there.
TEST_F(CliBatch, JsonStaysValidForAFileNameThatIsNotUtf8) {
  fs::copy_file(fs::path(KELVARO_FIXTURES_DIR) / "small-16x16.maz",
                dir.Path() / "mazes" / "\xff\xfe-latin1-\xe9.maz");
  const CliRun run = Batch({"--format", "json", "--algorithms", "2", "--turn-costs", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json parsed = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << run.out;
  ASSERT_EQ(parsed["runs"].size(), 4u);
  // Bytes sort after ASCII: the last maze.
  EXPECT_EQ(fs::path(parsed["runs"][3]["maze"].get<std::string>()).filename(),
            "\uFFFD\uFFFD-latin1-\uFFFD.maz");
  EXPECT_EQ(parsed["runs"][3]["outcome"], "complete");
  EXPECT_EQ(parsed["unreadable"].size(), 1u);
}

}  // namespace
}  // namespace kelvaro
