// The time an exploration takes when the mouse drives it cell by cell at the search speed.
#pragma once

#include <span>

#include "motion/motion_profile.h"
#include "run/tracking_host.h"

namespace kelvaro::motion {

struct SearchTime {
  double seconds = 0;
  int cells = 0;       // cells entered
  int turns = 0;       // 90° changes of heading
  int aboutTurns = 0;  // 180° changes of heading
};

// The mouse stands on the start cell facing north. Each cell of the track costs one cell at the
// search speed, except that a cell entered after a 90° change of heading costs the 90° turn time
// and one entered after a reversal the about-turn time instead (the turn takes the half cell before
// and after the centre of the cell where it is made). The first cell is driven from rest and costs
// the start time, plus a turn in place when the mouse does not set off northwards.
SearchTime ExplorationTime(std::span<const TrackStep> track, const MotionProfile& profile);

}  // namespace kelvaro::motion
