// What an exploration is worth in a contest: its search time, the fast runs over what the mouse
// learnt, and the best fast run the true maze allows, all under one motion profile.
#pragma once

#include <span>
#include <string>

#include "engine/adach.h"
#include "motion/fast_route.h"
#include "motion/search_time.h"
#include "run/tracking_host.h"

namespace kelvaro::motion {

struct ContestTimes {
  SearchTime search;
  FastRuns known;          // over the known walls, every side the mouse never saw taken as a wall
  FastRoute bestPossible;  // with diagonals over the true maze as run (the better of both styles)

  // Search time plus the fast run with diagonals; the search time alone when no fast run exists.
  double Total() const {
    return search.seconds + (known.diagonal.found ? known.diagonal.seconds : 0);
  }
};

// Times of the run the engine has just finished; `track` is the cells it stepped into, `trueWalls`
// the maze it explored. Size and goals are the engine's. The planner's profile is used throughout.
ContestTimes EvaluateRun(FastRoutePlanner& planner, const TAdachForm& engine,
                         std::span<const TrackStep> track, const WallMap& trueWalls);

// Seconds with three decimals, or "-" when there is no route.
std::string FormatSeconds(const FastRoute& route);
std::string FormatSeconds(double seconds);

}  // namespace kelvaro::motion
