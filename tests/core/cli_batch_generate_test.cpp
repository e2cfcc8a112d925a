// kelvaro-cli batch --generate: its rows are byte for byte the rows of a batch over the files
// generate writes for the same seeds, in every output form and style and with a user's program; its
// shards concatenate to the whole; and what cannot go together is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;
namespace fs = std::filesystem;

// A program's run takes its own time: the one figure that differs between two batches.
std::string WithoutElapsed(const std::string& out) {
  return std::regex_replace(out, std::regex(R"("elapsed_ms": \d+)"), R"("elapsed_ms": _)");
}

// Runs in the scratch folder, so that a file named gen-N there is named as batch --generate
// names the maze made from seed N.
class CliBatchGenerate : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override { fs::current_path(before_); }

  // The files generate writes for seeds base..base+count-1, in the form that keeps size and goals.
  std::vector<std::string> WriteMazes(uint64_t base, int count, const std::string& size,
                                      const std::string& style) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string name = "gen-" + std::to_string(base + static_cast<uint64_t>(i));
      const CliRun made = RunCli({"generate", "--seed", std::to_string(base + i), "--size", size,
                                  "--style", style, "--to", "art", name});
      EXPECT_EQ(made.status, 0) << made.err;
      names.push_back(name);
    }
    return names;
  }

  testing::ScratchDir dir_;
  fs::path before_;
};

TEST_F(CliBatchGenerate, RowsEqualABatchOverTheFilesGenerateWrites) {
  struct Case {
    uint64_t base;
    int count;
    std::string size;
    std::vector<std::string> options;
    std::string style = "plain";
  };
  const std::string flood = std::string("flood=") + KELVARO_FLOOD_MOUSE_PATH;
  const std::vector<Case> cases = {
      {40, 3, "16x16", {"--format", "table"}},
      {40, 3, "16x16", {"--format", "json", "--turn-costs", "1,4"}},
      {9, 4, "7x5", {"--format", "csv", "--algorithms", "0,2"}},
      {123456789, 2, "32x32", {"--format", "csv", "--algorithms", "1", "--turn-costs", "0"}},
      {5, 3, "12x10", {"--format", "csv", "--program", flood}},
      {5, 3, "12x10", {"--format", "json", "--program", flood, "--algorithms", "3"}},
      {77, 3, "16x16", {"--format", "csv", "--turn-costs", "2"}, "contest"},
      {3, 2, "32x32", {"--format", "table", "--algorithms", "0"}, "contest"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files = {"batch"};
    for (const std::string& name : WriteMazes(c.base, c.count, c.size, c.style))
      files.push_back(name);
    files.insert(files.end(), c.options.begin(), c.options.end());
    std::vector<std::string> generated = {"batch",
                                          "--generate",
                                          std::to_string(c.count),
                                          "--seed-base",
                                          std::to_string(c.base),
                                          "--size",
                                          c.size,
                                          "--style",
                                          c.style};
    generated.insert(generated.end(), c.options.begin(), c.options.end());
    const CliRun fromFiles = RunCli(files);
    const CliRun inMemory = RunCli(generated);
    ASSERT_EQ(fromFiles.status, 0) << fromFiles.err;
    ASSERT_EQ(inMemory.status, 0) << inMemory.err;
    EXPECT_NE(inMemory.out.find("gen-" + std::to_string(c.base)), std::string::npos);
    EXPECT_EQ(WithoutElapsed(inMemory.out), WithoutElapsed(fromFiles.out))
        << c.size << " " << c.style << " " << c.options[1];
    EXPECT_EQ(inMemory.err, fromFiles.err) << c.size << " " << c.options[1];
  }
}

TEST_F(CliBatchGenerate, ShardsConcatenateToTheWholeBatch) {
  const std::vector<std::string> common = {"batch", "--generate",   "5",   "--seed-base",
                                           "70",    "--size",       "9x9", "--format",
                                           "csv",   "--turn-costs", "0,2"};
  const CliRun whole = RunCli(common);
  ASSERT_EQ(whole.status, 0) << whole.err;
  // 5 mazes x 8 configurations: 3 shards split inside mazes.
  std::string joined;
  for (int i = 1; i <= 3; ++i) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--shard", std::to_string(i) + "/3"});
    const CliRun part = RunCli(args);
    ASSERT_EQ(part.status, 0) << part.err;
    joined += part.out;
  }
  EXPECT_EQ(joined, whole.out);
}

TEST_F(CliBatchGenerate, WhatCannotGoTogetherIsRefused) {
  fs::create_directory("mazes");
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"mazes", "--generate", "2", "--seed-base", "1"}, "not both"},
      {{"--generate", "2"}, "--generate needs --seed-base"},
      {{"mazes", "--seed-base", "3"}, "go with --generate"},
      {{"mazes", "--size", "8x8"}, "go with --generate"},
      {{"mazes", "--style", "contest"}, "go with --generate"},
      {{"--generate", "2", "--seed-base", "1", "--style", "contest", "--size", "6x6"}, "8x8"},
      {{"--generate", "3", "--seed-base", "18446744073709551614"}, "leaves no room for 3 seeds"},
      {{"--generate", "0", "--seed-base", "1"}, "--generate"},
      {{"--generate", "2", "--seed-base", "1", "--size", "40x8"}, "the width 40 is outside"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"batch"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.reason;
  }
}

}  // namespace
}  // namespace kelvaro
