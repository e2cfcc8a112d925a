// kelvaro-cli statistics: the same mazes measured as files and as generated give no distance at
// all, and the contest style matches the real classic collection within the goal set for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;

nlohmann::json Statistics(const std::vector<std::string>& options) {
  std::vector<std::string> args = {"statistics"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("--json");
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

// The files generate writes for seeds 1..12, read back as a collection, are the generated sample.
TEST(CliStatistics, TheGeneratedMazesWrittenAsFilesAreNoDistanceAway) {
  testing::ScratchDir dir;
  for (const auto& [size, style] : {std::pair{"16x16", "contest"}, std::pair{"9x11", "plain"}}) {
    const std::string folder = dir / (std::string(size) + style);
    std::filesystem::create_directory(folder);
    for (int seed = 1; seed <= 12; ++seed) {
      const CliRun made = RunCli({"generate", "--seed", std::to_string(seed), "--size", size,
                                  "--style", style, folder + "/" + std::to_string(seed) + ".txt"});
      ASSERT_EQ(made.status, 0) << made.err;
    }
    const std::vector<std::string> common = {folder, "--generate", "12", "--size",
                                             size,   "--style",    style};
    std::vector<std::string> same = common;
    same.insert(same.end(), {"--seed-base", "1"});
    const nlohmann::json j = Statistics(same);
    EXPECT_EQ(j["real_mazes"], 12) << size;
    EXPECT_EQ(j["generated_mazes"], 12) << size;
    EXPECT_EQ(j["real_keep_rules"], j["generated_keep_rules"]) << size;
    ASSERT_EQ(j["statistics"].size(), 7u);
    for (const auto& s : j["statistics"]) {
      EXPECT_EQ(s["ks_distance"], 0.0) << size << " " << s["statistic"];
      // Summed in another order (the files sort as text).
      EXPECT_NEAR(s["real_mean"].get<double>(), s["generated_mean"].get<double>(), 1e-9)
          << size << " " << s["statistic"];
    }
    // Other seeds: other mazes, apart in some figure.
    std::vector<std::string> other = common;
    other.insert(other.end(), {"--seed-base", "500"});
    double largest = 0;
    const nlohmann::json apart = Statistics(other);
    for (const auto& s : apart["statistics"])
      largest = std::max(largest, s["ks_distance"].get<double>());
    EXPECT_GT(largest, 0) << size;
  }
}

TEST(CliStatistics, TheContestStyleMatchesTheClassicCollection) {
  const std::filesystem::path classic =
      std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "classic";
  if (!std::filesystem::is_directory(classic))
    GTEST_SKIP() << "the contest collection is not at " << classic;
  const nlohmann::json j = Statistics({classic.string(), "--generate", "1000", "--seed-base", "1"});
  EXPECT_EQ(j["generated_keep_rules"], 1000);
  for (const auto& s : j["statistics"])
    EXPECT_LT(s["ks_distance"].get<double>(), 0.15) << s["statistic"];
}

}  // namespace
}  // namespace kelvaro
