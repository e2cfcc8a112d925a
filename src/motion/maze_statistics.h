// The figures by which a collection of mazes is compared with real contest mazes: how long and how
// winding the shortest route is, how a fast run goes, and how the maze is built around it.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "maze/grid.h"
#include "motion/fast_route.h"

namespace kelvaro::motion {

enum class Statistic {
  kShortestRoute,    // cells moved from the start to the goal area
  kTurns,            // the fewest turns of a shortest route
  kDiagonalShare,    // share of the best fast run's moves that are diagonal straights
  kBestRunSeconds,   // the best fast run with diagonals, under the planner's profile
  kDeadEnds,         // cells other than the start with three walls
  kLongestStraight,  // cells in a row or column with no wall between them
  kShortestRoutes,   // distinct shortest routes (saturating)
};
inline constexpr int kStatistics = 7;

// Short name, as a table heads it.
const char* StatisticName(Statistic statistic);

// One maze's figures, by Statistic; all zero when the goal area cannot be reached.
struct MazeStatistics {
  std::array<double, kStatistics> values{};
  bool reachable = false;
  double operator[](Statistic s) const { return values[static_cast<int>(s)]; }
};

MazeStatistics MeasureMaze(FastRoutePlanner& planner, const WallMap& walls, int width, int height,
                           std::span<const int> goalArea);

// The Kolmogorov-Smirnov distance of two samples: the largest gap between their empirical
// distribution functions, 0..1 (0 when either is empty).
double KsDistance(std::vector<double> a, std::vector<double> b);

}  // namespace kelvaro::motion
