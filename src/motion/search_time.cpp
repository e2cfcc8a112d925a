// The exploration's drive time from its track.
#include "motion/search_time.h"

#include "maze/grid.h"

namespace kelvaro::motion {

namespace {

// Quarter turns from one direction code to another, 0..3 clockwise.
int QuarterTurns(uint8_t from, uint8_t to) {
  for (int k = 0; k < 4; ++k) {
    if (Rotate(from, k) == to) return k;
  }
  // No quarter turn matched; the step then counts as straight on.
  return 0;
}

}  // namespace

SearchTime ExplorationTime(std::span<const TrackStep> track, const MotionProfile& profile) {
  SearchTime t;
  const SearchModel& m = profile.search;
  // A 90 mm cell at 300 mm/s takes 0.3 s.
  const double cellTime = profile.cellSize / m.speed;
  uint8_t heading = kNorth;
  for (size_t i = 0; i < track.size(); ++i) {
    const int q = QuarterTurns(heading, track[i].heading);
    double turnTime = 0;
    if (q == 2) {
      ++t.aboutTurns;
      turnTime = m.aboutTurn;
    } else if (q != 0) {
      // One and three quarter turns, right and left, cost the same.
      ++t.turns;
      turnTime = m.turn90;
    }
    if (i == 0) {
      // The start time replaces the cell's drive, but a turn is added: setting off east costs
      // startFromRest + turn90.
      t.seconds += m.startFromRest + turnTime;
    } else {
      t.seconds += q == 0 ? cellTime : turnTime;
    }
    ++t.cells;
    heading = track[i].heading;
  }
  return t;
}

}  // namespace kelvaro::motion
