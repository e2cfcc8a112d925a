// Search time and fast runs of a finished exploration.
#include "motion/contest_times.h"

#include <cstdio>

namespace kelvaro::motion {

// Times the search from the track, then plans with one planner over the engine's knowledge and
// again over the true walls. Both plans share the profile and goals, so their times differ only
// through the sides each map leaves open.
ContestTimes EvaluateRun(FastRoutePlanner& planner, const TAdachForm& engine,
                         std::span<const TrackStep> track, const WallMap& trueWalls) {
  ContestTimes t;
  t.search = ExplorationTime(track, planner.Profile());
  const int w = engine.MazeWidth, h = engine.MazeHeight;
  t.known = PlanFastRuns(planner, OpenSides::FromKnowledge(engine.KnownWalls, engine.Visited, w, h),
                         engine.Goal);
  t.bestPossible =
      PlanFastRuns(planner, OpenSides::FromWallsAsRun(trueWalls, w, h), engine.Goal).diagonal;
  return t;
}

std::string FormatSeconds(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  return buffer;
}

std::string FormatSeconds(const FastRoute& route) {
  // A route not found keeps its seconds at 0 and would otherwise print as 0.000, the text of a
  // found route whose start cell is already a goal.
  return route.found ? FormatSeconds(route.seconds) : "-";
}

}  // namespace kelvaro::motion
