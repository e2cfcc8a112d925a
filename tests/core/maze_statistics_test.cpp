// The figures that compare maze collections, on drawn mazes whose figures can be counted by hand,
// and the Kolmogorov-Smirnov distance on samples whose distance is known.
#include "motion/maze_statistics.h"

#include <gtest/gtest.h>

#include <string_view>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"

namespace kelvaro::motion {
namespace {

// Three shortest routes of 4 cells; the one up the west side and along the top turns once.
constexpr std::string_view kOpenField =
    "o---o---o---o\n"
    "|         G |\n"
    "o   o   o   o\n"
    "|           |\n"
    "o   o   o   o\n"
    "| S |       |\n"
    "o---o---o---o\n";

// One route, a staircase of six cells turning at every one: a fast run takes it diagonally.
constexpr std::string_view kStaircase =
    "o---o---o---o---o\n"
    "|   |   |     G |\n"
    "o---o---o   o---o\n"
    "|   |       |   |\n"
    "o---o   o---o---o\n"
    "|       |   |   |\n"
    "o   o---o---o---o\n"
    "| S |   |   |   |\n"
    "o---o---o---o---o\n";

// The same L-shaped corridor's worth of cells, but no way out of the start.
constexpr std::string_view kWalledIn =
    "o---o---o---o\n"
    "|         G |\n"
    "o   o   o   o\n"
    "|           |\n"
    "o---o   o   o\n"
    "| S |       |\n"
    "o---o---o---o\n";

MazeStatistics Measure(std::string_view text) {
  const auto r = ParseMaze({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "drawn");
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  if (!r) return {};
  FastRoutePlanner planner(DefaultProfileFor(*r->width, *r->height));
  return MeasureMaze(planner, r->walls, *r->width, *r->height, r->goals);
}

TEST(MazeStatistics, FiguresOfDrawnMazes) {
  const struct {
    std::string_view maze;
    double route, turns, deadEnds, straight, routes;
  } cases[] = {
      {kOpenField, 4, 1, 0, 3, 3},
      {kStaircase, 6, 5, 1, 2, 1},
  };
  for (const auto& c : cases) {
    const MazeStatistics s = Measure(c.maze);
    ASSERT_TRUE(s.reachable);
    EXPECT_EQ(s[Statistic::kShortestRoute], c.route) << c.maze;
    EXPECT_EQ(s[Statistic::kTurns], c.turns) << c.maze;
    EXPECT_EQ(s[Statistic::kDeadEnds], c.deadEnds) << c.maze;
    EXPECT_EQ(s[Statistic::kLongestStraight], c.straight) << c.maze;
    EXPECT_EQ(s[Statistic::kShortestRoutes], c.routes) << c.maze;
    EXPECT_GT(s[Statistic::kBestRunSeconds], 0) << c.maze;
  }
  // The staircase is run diagonally.
  EXPECT_GT(Measure(kStaircase)[Statistic::kDiagonalShare], 0);
  EXPECT_FALSE(Measure(kWalledIn).reachable);
}

TEST(MazeStatistics, KolmogorovSmirnovDistance) {
  const struct {
    std::vector<double> a, b;
    double distance;
  } cases[] = {
      {{1, 2, 3}, {3, 2, 1}, 0},
      {{1, 2, 3}, {4, 5}, 1},
      {{4, 5}, {1, 2, 3}, 1},
      {{1, 2, 3, 4}, {3, 4, 5, 6}, 0.5},
      // Ties step together: after 1 the gap is 2/3 - 1/3, after 2 none.
      {{1, 1, 2}, {1, 2, 2}, 1.0 / 3},
      {{5}, {1, 5, 9, 9}, 0.5},
      {{}, {1, 2}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(KsDistance(c.a, c.b), c.distance, 1e-12);
}

}  // namespace
}  // namespace kelvaro::motion
