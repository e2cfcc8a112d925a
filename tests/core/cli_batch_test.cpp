// kelvaro-cli batch against the CLI itself: the same output for any number of jobs, rows that agree
// with explore, shards that add up to the whole batch, unreadable mazes reported without stopping
// it, and a summary ranked by mean steps or a contest time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "maze/grid.h"
#include "mazefile/maze_file.h"
#include "support/cli_process.h"
#include "support/unprivileged.h"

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

// Seconds as the CSV writes them, "" for JSON's null.
std::string Millis(const nlohmann::json& seconds) {
  if (seconds.is_null()) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds.get<double>());
  return text;
}

// Every row is what explore reports for that maze and configuration, contest times included.
TEST_F(CliBatch, RowsAgreeWithExplore) {
  const CliRun run = Batch({"--format", "csv", "--turn-costs", "-1,1,5", "--jobs", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 4 * 3);
  EXPECT_EQ(lines[0],
            "maze,algorithm,turn_cost,outcome,steps,route_length,turns,error,first_goal_steps,"
            "search_time_s,fast_run_s,fast_run_diagonal_s,best_possible_fast_run_diagonal_s,"
            "contest_score_s,best_run_s,runs");
  int explored = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = CsvFields(lines[i]);
    ASSERT_EQ(f.size(), 16u) << lines[i];
    if (f[3] == "unreadable") continue;
    const CliRun e = RunCli({"explore", f[0], "--algorithm", f[1], "--turn-cost", f[2], "--json"});
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string expected = "{\"outcome\": \"" + f[3] + "\", \"steps\": " + f[4] +
                                 ", \"route_length\": " + f[5] + ", \"turns\": " + f[6] + ",";
    EXPECT_EQ(e.out.substr(0, expected.size()), expected) << lines[i];
    EXPECT_NE(e.out.find("\"first_goal_steps\": " + (f[8].empty() ? "null" : f[8])),
              std::string::npos)
        << lines[i];
    const nlohmann::json j = nlohmann::json::parse(e.out);
    EXPECT_EQ(f[9], Millis(j["search_time_s"])) << lines[i];
    EXPECT_EQ(f[10], Millis(j["fast_run_s"])) << lines[i];
    EXPECT_EQ(f[11], Millis(j["fast_run_diagonal_s"])) << lines[i];
    EXPECT_EQ(f[12], Millis(j["best_possible_fast_run_diagonal_s"])) << lines[i];
    EXPECT_EQ(f[13], Millis(j["contest"]["best_score_s"])) << lines[i];
    EXPECT_EQ(f[15], std::to_string(j["contest"]["runs"].size())) << lines[i];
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

// The summary on stderr: ranks in order of the --rank-by mean, and the first one's means are the
// means of its configuration's rows.
TEST_F(CliBatch, SummaryIsRankedByTheChosenMeanOfCompletedRuns) {
  struct Case {
    const char* rankBy;
    size_t column;  // of the summary table, and the CSV field it is the mean of (0: the total)
    size_t field;
  };
  for (const Case c : {Case{"steps", 7, 4}, Case{"search-time", 11, 9}, Case{"fast-run", 12, 11},
                       Case{"total", 13, 0}, Case{"contest", 14, 13}, Case{"best-run", 15, 14}}) {
    SCOPED_TRACE(c.rankBy);
    const CliRun run = Batch(
        {"--format", "csv", "--algorithms", "0,2", "--turn-costs", "0-2", "--rank-by", c.rankBy});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> ranks;
    for (const std::string& line : Lines(run.err)) {
      std::istringstream in(line);
      std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
      if (words.size() == 16 && std::isdigit(static_cast<unsigned char>(words[0][0])))
        ranks.push_back(words);
    }
    ASSERT_EQ(ranks.size(), 6u) << run.err;
    for (size_t i = 1; i < ranks.size(); ++i)
      EXPECT_LE(std::stod(ranks[i - 1][c.column]), std::stod(ranks[i][c.column])) << run.err;
    double sum = 0;
    int count = 0;
    for (const std::string& line : Lines(run.out)) {
      const std::vector<std::string> f = CsvFields(line);
      if (f[1] == ranks[0][1] && f[2] == ranks[0][2] && f[3] == "complete") {
        sum += c.field ? std::stod(f[c.field]) : std::stod(f[9]) + std::stod(f[11]);
        ++count;
      }
    }
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(std::stod(ranks[0][c.column]), sum / count, 0.005);
    EXPECT_EQ(ranks[0][4], "2") << "completed";
    EXPECT_EQ(ranks[0][6], "1") << "unreadable";
  }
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

// Whatever below a folder may hold a maze but cannot be looked at is reported, not left out.
TEST_F(CliBatch, LinksThatLeadNowhereAndUnreadableFoldersAreReported) {
  const fs::path mazes = dir.Path() / "mazes";
  fs::create_symlink("gone.maz", mazes / "dangling.maz");
  fs::create_symlink("loop.maz", mazes / "loop.maz");
  fs::create_directory(mazes / "locked");
  fs::copy_file(fs::path(KELVARO_FIXTURES_DIR) / "small-16x16.maz", mazes / "locked" / "in.maz");
  fs::permissions(mazes / "locked", fs::perms::none);
  struct Expected {
    fs::path path;
    std::string error;
  };
  const Expected unreadable[] = {
      {mazes / "dangling.maz", (mazes / "dangling.maz").string() + ": the link leads to nothing"},
      {mazes / "locked",
       (mazes / "locked").string() + ": the folder cannot be read: " + std::strerror(EACCES)},
      {mazes / "loop.maz", (mazes / "loop.maz").string() + ": the link leads round in a loop"},
  };
  // Root reads any folder: the batch runs as a user without privileges.
  const testing::UnprivilegedRun run = testing::RunUnprivileged([&] {
    const CliRun batch = Batch({"--format", "json", "--algorithms", "2", "--turn-costs", "1"});
    return std::to_string(batch.status) + "\n" + batch.out;
  });
  fs::permissions(mazes / "locked", fs::perms::owner_all);
  if (!run.result) GTEST_SKIP() << "needs a user without privileges: " << run.whyNot;
  ASSERT_EQ(run.result->substr(0, 2), "0\n") << *run.result;
  const nlohmann::json parsed = nlohmann::json::parse(run.result->substr(2), nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << *run.result;
  std::vector<std::pair<std::string, std::string>> reported;
  for (const auto& entry : parsed["unreadable"])
    reported.emplace_back(entry["maze"].get<std::string>(), entry["error"].get<std::string>());
  std::vector<std::pair<std::string, std::string>> expected = {
      {(mazes / "broken.maz").string(), ""}};
  for (const Expected& e : unreadable) expected.emplace_back(e.path.string(), e.error);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(reported.size(), expected.size()) << *run.result;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reported[i].first, expected[i].first);
    if (!expected[i].second.empty()) {
      EXPECT_EQ(reported[i].second, expected[i].second);
    }
  }
  EXPECT_EQ(parsed["summary"][0]["unreadable"], 4) << *run.result;
  EXPECT_EQ(parsed["runs"].size(), 6u) << "two mazes that run and four that cannot";
}

// A drawing without G cells takes goal 16,16, which an 8x8 maze leaves out: refused on its rows
// with the message explore gives.
TEST_F(CliBatch, AMazeWhoseGoalIsOutsideItIsReportedAsExploreReportsIt) {
  const std::string drawing = EncodeAsciiArt(NewMazeWalls(8, 8), 8, 8, {});
  std::ofstream(dir.Path() / "mazes" / "eight.txt", std::ios::binary) << drawing;
  const CliRun explore = RunCli({"explore", dir / "mazes/eight.txt"});
  EXPECT_EQ(explore.status, 2);
  EXPECT_EQ(explore.err, "kelvaro-cli: goal 1 (16,16) is outside the 8x8 maze\n");
  const CliRun run = Batch({"--format", "csv", "--algorithms", "2", "--turn-costs", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  bool found = false;
  for (const std::string& line : Lines(run.out)) {
    const std::vector<std::string> f = CsvFields(line);
    if (f[0].find("eight.txt") == std::string::npos) continue;
    found = true;
    EXPECT_EQ(f[3], "unreadable");
    EXPECT_EQ(f[7], dir / "mazes/eight.txt" + ": goal 1 (16,16) is outside the 8x8 maze");
  }
  EXPECT_TRUE(found) << run.out;
}

}  // namespace
}  // namespace kelvaro
