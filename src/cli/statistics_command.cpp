// kelvaro-cli statistics: how closely generated mazes match a collection of real ones, figure by
// figure, as Kolmogorov-Smirnov distances between the two distributions.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include "cli/batch_run.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/generated_mazes.h"
#include "cli/help_format.h"
#include "cli/json_output.h"
#include "maze/maze_check.h"
#include "motion/maze_statistics.h"

namespace kelvaro::cli {

namespace {

const char kStatisticsAbout[] =
    R"(Measures each maze of a collection and COUNT generated mazes (seeds S..S+COUNT-1, as generate
makes them with the same --size and --style) and prints, per figure, the mean and quartiles of
both and the Kolmogorov-Smirnov distance between their distributions (0: the same, 1: apart).
Only the collection's mazes of the --size class count, each distinct wall layout once. The
figures: the shortest route to the goal area in cells, the fewest turns on a shortest route, the
share of the best fast run's moves that are diagonal straights, that run's time under the size's
motion profile, dead ends, the longest straight and the number of shortest routes. The goal area
is the one check judges. Also how many mazes of each side keep every contest rule (check's 1..7).
)";

// The initial values apply when an option is absent and are repeated in the help text of
// AddStatisticsCommand. The seeds run upwards from seedBase, count of them.
struct StatisticsArgs {
  std::vector<std::string> paths;
  int count = 1000;
  uint64_t seedBase = 1;
  std::pair<int, int> size{16, 16};
  GeneratorStyle style = GeneratorStyle::kContest;
  bool json = false;
};

// values[k] holds figure k of the mazes whose goal can be reached, and all its vectors have the
// same length. mazes counts the unreachable ones too, so it can be larger than that length.
struct Sample {
  std::array<std::vector<double>, motion::kStatistics> values;
  size_t mazes = 0;
  size_t keepRules = 0;

  void Add(motion::FastRoutePlanner& planner, const WallMap& walls, int width, int height,
           const std::vector<int>& area) {
    ++mazes;
    // The rules are checked before reachability, so keepRules and mazes cover the same set of
    // mazes.
    if (CheckMaze(walls, width, height, area).AllPass()) ++keepRules;
    const motion::MazeStatistics s = motion::MeasureMaze(planner, walls, width, height, area);
    // An unreachable maze has no route to measure; leaving it out keeps it from distorting the
    // means, quartiles and distances.
    if (!s.reachable) return;
    for (int k = 0; k < motion::kStatistics; ++k) values[k].push_back(s.values[k]);
  }
};

// An empty sample gives 0 rather than the NaN of 0/0.
double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// The value a share q of the sample lies below (the lower one of a pair): 0 when it is empty.
double Quantile(std::vector<double> v, double q) {
  // The vector is taken by value because sorting reorders it and the caller's sample must stay as
  // it is. Without this test, size() - 1 would wrap round on an empty vector.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The cast drops the fraction, with no interpolation: for 4 values and q 0.5 the position is
  // 1.5, so index 1, the second smallest, is returned.
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// "q1 / median / q3" of a sample.
std::string Quartiles(const std::vector<double>& v) {
  // With %.3g a number takes at most 10 characters, as in -1.23e+308, so three of them and two
  // separators need 36 and fit.
  char text[64];
  std::snprintf(text, sizeof text, "%.3g / %.3g / %.3g", Quantile(v, 0.25), Quantile(v, 0.5),
                Quantile(v, 0.75));
  return text;
}

// Which sides are walled, cell by cell: the same layout read from two forms gives the same key.
std::string LayoutKey(const WallMap& walls, int width, int height) {
  // One byte per cell, holding 0..15, so the key may contain null bytes and must be compared as a
  // std::string, not as C text. The size is not part of the key: compare keys of equal width and
  // height only.
  std::string key;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int cell = CellIndex(x, y);
      char bits = 0;
      for (int i = 0; i < 4; ++i) {
        const uint8_t side = kDirections[static_cast<size_t>(i)];
        const int next = NeighbourInGrid(cell, side);
        // The neighbour must lie within the maze as well as within the grid, or walls recorded
        // beyond the maze's edge would leak into the key.
        const bool inside = next >= 0 && CellX(next) < width && CellY(next) < height;
        // A wall counts when either of the two cells sharing it records it. If just cell 0,0 has
        // its east wall set, cell 1,0 still gets its west bit, as it would had both been set.
        const bool walled = IsWalled(walls[cell], side) ||
                            (inside && IsWalled(walls[next], Rotate(side, kReverse)));
        bits = static_cast<char>(bits | (walled ? 1 << i : 0));
      }
      key += bits;
    }
  }
  return key;
}

// Builds two samples with the same planner and size, one generated and one read from the files,
// then compares them figure by figure. Bad files are counted and skipped, so they do not end the
// run.
int Statistics(const CLI::App& app, const StatisticsArgs& args) {
  RefuseExtras(app, "statistics takes maze files and folders");
  if (args.paths.empty())
    throw UsageError("no maze files or folders given (see kelvaro-cli statistics --help)");
  const auto [width, height] = args.size;
  motion::FastRoutePlanner planner(motion::DefaultProfileFor(width, height));

  // First, so that options the generator refuses are refused before any reading.
  Sample generated;
  for (int i = 0; i < args.count; ++i) {
    // The sum is unsigned, so it wraps: from the largest 64-bit seed the next one is 0.
    const uint64_t seed = args.seedBase + static_cast<uint64_t>(i);
    const BatchMaze maze = GeneratedBatchMaze(GenerateDefaults(args.size, seed, args.style), "");
    generated.Add(planner, maze.walls, width, height, CheckedGoalArea(maze.values));
  }

  Sample real;
  // A path found ends up in one of these three counts or in real.mazes.
  size_t otherSize = 0, unreadable = 0, repeats = 0;
  std::map<std::string, bool> seen;
  for (const MazePath& found : ExpandMazePaths(args.paths)) {
    if (!found.problem.empty()) {
      ++unreadable;
      continue;
    }
    LoadedMaze maze;
    MazeSetup values;
    // Just UsageError means an unreadable maze here; any other exception ends the command.
    try {
      maze = LoadMaze(found.path);
      values = ChooseMazeValues(maze, {});
    } catch (const UsageError&) {
      ++unreadable;
      continue;
    }
    // This comes before LayoutKey, which walks width by height cells of the chosen class and would
    // misread a maze of another size.
    if (values.MazeWidth != width || values.MazeHeight != height) {
      ++otherSize;
      continue;
    }
    // emplace reports false when the layout is already there, so the first file with a layout is
    // measured and later copies are not. Generated mazes are not filtered this way: two seeds
    // giving one layout count twice.
    if (!seen.emplace(LayoutKey(maze.walls, width, height), true).second) {
      ++repeats;
      continue;
    }
    real.Add(planner, maze.walls, width, height, CheckedGoalArea(values));
  }

  std::array<double, motion::kStatistics> distance{};
  // Computed once, so that the JSON and the table show the same distances.
  for (int k = 0; k < motion::kStatistics; ++k)
    distance[k] = motion::KsDistance(real.values[k], generated.values[k]);

  if (args.json) {
    Json figures = Json::array();
    for (int k = 0; k < motion::kStatistics; ++k) {
      figures.push_back({{"statistic", motion::StatisticName(static_cast<motion::Statistic>(k))},
                         {"real_mean", Mean(real.values[k])},
                         {"generated_mean", Mean(generated.values[k])},
                         {"real_median", Quantile(real.values[k], 0.5)},
                         {"generated_median", Quantile(generated.values[k], 0.5)},
                         {"ks_distance", distance[k]}});
    }
    // The JSON gives medians but no quartiles, and leaves out the counts of skipped files that the
    // table ends with.
    std::cout << JsonLine({{"real_mazes", real.mazes},
                           {"real_keep_rules", real.keepRules},
                           {"generated_mazes", generated.mazes},
                           {"generated_keep_rules", generated.keepRules},
                           {"statistics", figures}})
              << '\n';
    return 0;
  }
  // The column widths here match those of the rows and of the two count lines below; change them
  // together.
  std::printf("%-24s %9s %9s %6s  %-24s %s\n", "statistic", "real", "generated", "KS",
              "real q1 / median / q3", "generated q1 / median / q3");
  for (int k = 0; k < motion::kStatistics; ++k) {
    std::printf("%-24s %9.3f %9.3f %6.3f  %-24s %s\n",
                motion::StatisticName(static_cast<motion::Statistic>(k)), Mean(real.values[k]),
                Mean(generated.values[k]), distance[k], Quartiles(real.values[k]).c_str(),
                Quartiles(generated.values[k]).c_str());
  }
  // These counts include unreachable mazes, so they can exceed the number of values behind the
  // means above.
  std::printf("mazes                    %9zu %9zu\n", real.mazes, generated.mazes);
  std::printf("keep rules 1..7          %9zu %9zu\n", real.keepRules, generated.keepRules);
  std::printf("(real: %zu of another size, %zu repeated layouts, %zu unreadable left out)\n",
              otherSize, repeats, unreadable);
  return 0;
}

}  // namespace

// The options store into args during parsing, after this function returns, so the returned
// callable shares ownership of it.
Command AddStatisticsCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("statistics");
  DescribeCommand(*app, "compare generated mazes with a collection of real ones", kStatisticsAbout,
                  "exit status: 0 when the figures are printed, 2 for bad arguments.\n");
  auto args = std::make_shared<StatisticsArgs>();
  // Paths are not marked as required to the parser; Statistics refuses an empty list with its own
  // message.
  app->add_option("PATH", args->paths);
  AddOption(*app, "--generate", args->count, IntIn(1, 1'000'000), "COUNT",
            "how many mazes to generate (default 1000)");
  AddOption(*app, "--seed-base", args->seedBase, ParseSeed, "S", "the first seed (default 1)");
  AddOption(*app, "--size", args->size, PairOf('x'), "WxH",
            "the class: the generated mazes' size and the real ones counted (default 16x16)");
  AddOption(*app, "--style", args->style, ParseStyle, "STYLE",
            "the generator's style, plain or contest (default contest)");
  app->add_flag("--json", args->json, "one JSON object instead of the table");
  return {app, [app, args] { return Statistics(*app, *args); }};
}

}  // namespace kelvaro::cli
