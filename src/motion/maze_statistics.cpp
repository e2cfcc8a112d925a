// Maze figures for comparing collections: the rules' figures, the fewest turns among the shortest
// routes, and the best fast run.
#include "motion/maze_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "maze/maze_check.h"

namespace kelvaro::motion {

namespace {

// Inside the maze and walled on neither cell.
int Step(const WallMap& walls, int width, int height, int cell, uint8_t side) {
  const int next = NeighbourInGrid(cell, side);
  if (next < 0 || CellX(next) >= width || CellY(next) >= height) return -1;
  if (IsWalled(walls[cell], side) || IsWalled(walls[next], Rotate(side, kReverse))) return -1;
  return next;
}

// Every route of the shortest length to the goal area moves one cell further from the start at
// each step, so the fewest turns among them is a walk over those steps in order of distance, with
// the heading as part of the state.
int FewestTurns(const WallMap& walls, int width, int height, const std::vector<bool>& goal,
                int shortest) {
  std::vector<int> distance(kCells, -1);
  std::vector<int> order = {kStartCell};
  distance[kStartCell] = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    for (const uint8_t side : kDirections) {
      const int next = Step(walls, width, height, order[i], side);
      if (next >= 0 && distance[next] < 0) {
        distance[next] = distance[order[i]] + 1;
        order.push_back(next);
      }
    }
  }
  constexpr int kNone = std::numeric_limits<int>::max();
  std::vector<std::array<int, 4>> turns(kCells, {kNone, kNone, kNone, kNone});
  turns[kStartCell][HeadingColumn(kNorth)] = 0;
  int best = kNone;
  for (const int cell : order) {
    if (goal[cell]) {
      if (distance[cell] == shortest)
        for (const int t : turns[cell]) best = std::min(best, t);
      continue;  // a route ends at the first goal cell it enters
    }
    for (int from = 0; from < 4; ++from) {
      if (turns[cell][from] == kNone) continue;
      for (int to = 0; to < 4; ++to) {
        const uint8_t side = kDirections[to];
        const int next = Step(walls, width, height, cell, side);
        if (next < 0 || distance[next] != distance[cell] + 1) continue;
        const int t = turns[cell][from] + (to != from ? 1 : 0);
        turns[next][to] = std::min(turns[next][to], t);
      }
    }
  }
  return best == kNone ? 0 : best;
}

}  // namespace

const char* StatisticName(Statistic statistic) {
  switch (statistic) {
    case Statistic::kShortestRoute:
      return "shortest route (cells)";
    case Statistic::kTurns:
      return "turns on it";
    case Statistic::kDiagonalShare:
      return "diagonal share";
    case Statistic::kBestRunSeconds:
      return "best fast run (s)";
    case Statistic::kDeadEnds:
      return "dead ends";
    case Statistic::kLongestStraight:
      return "longest straight";
    case Statistic::kShortestRoutes:
      return "shortest routes";
  }
  return "";
}

MazeStatistics MeasureMaze(FastRoutePlanner& planner, const WallMap& walls, int width, int height,
                           std::span<const int> goalArea) {
  MazeStatistics s;
  const MazeFigures figures = CheckMaze(walls, width, height, goalArea).figures;
  if (figures.shortestRoute < 0) return s;
  std::vector<bool> goal(kCells, false);
  for (const int cell : goalArea)
    if (cell >= 0 && cell < kCells) goal[cell] = true;
  const std::vector<int32_t> goals(goalArea.begin(), goalArea.end());
  const FastRoute run =
      PlanFastRuns(planner, OpenSides::FromWalls(walls, width, height), goals).diagonal;
  const auto diagonals = std::count_if(run.moves.begin(), run.moves.end(),
                                       [](const Move& m) { return m.kind == MoveKind::kDiagonal; });
  const auto set = [&s](Statistic k, double v) { s.values[static_cast<int>(k)] = v; };
  set(Statistic::kShortestRoute, figures.shortestRoute);
  set(Statistic::kTurns, FewestTurns(walls, width, height, goal, figures.shortestRoute));
  set(Statistic::kDiagonalShare,
      run.moves.empty() ? 0.0
                        : static_cast<double>(diagonals) / static_cast<double>(run.moves.size()));
  set(Statistic::kBestRunSeconds, run.found ? run.seconds : 0.0);
  set(Statistic::kDeadEnds, figures.deadEnds);
  set(Statistic::kLongestStraight, figures.longestStraight);
  set(Statistic::kShortestRoutes, static_cast<double>(figures.shortestRoutes));
  s.reachable = true;
  return s;
}

double KsDistance(std::vector<double> a, std::vector<double> b) {
  if (a.empty() || b.empty()) return 0;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  const auto na = static_cast<double>(a.size()), nb = static_cast<double>(b.size());
  double gap = 0;
  size_t i = 0, j = 0;
  // Step past every copy of the next value in both samples before comparing: ties move together.
  while (i < a.size() || j < b.size()) {
    const double v = j == b.size() || (i < a.size() && a[i] <= b[j]) ? a[i] : b[j];
    while (i < a.size() && a[i] == v) ++i;
    while (j < b.size() && b[j] == v) ++j;
    gap = std::max(gap, std::abs(static_cast<double>(i) / na - static_cast<double>(j) / nb));
  }
  return gap;
}

}  // namespace kelvaro::motion
