// Runs and touches of a robot's track.
#include "motion/track_sheet.h"

#include <algorithm>

namespace kelvaro::motion {

// Builds a contest sheet from timed cell entries and collisions. Each call first moves the clock
// through Advance, which closes the contest past the time limit; after that, calls change nothing.
// A run begins when the robot leaves the start cell and ends at a goal, back on the start cell, at
// the limit or on End, and EndRun alone scores and records it.
TrackSheet::TrackSheet(const ContestRules& rules, int width, int height,
                       std::span<const int32_t> goals)
    : width_(width), height_(height) {
  sheet_.rules = rules;
  for (int32_t g : goals)
    if (g >= 0 && g < kCells) goal_[g] = 1;
  // Marked 1 so that the start cell is known even to run 1.
  entered_[kStartCell] = 1;
}

void TrackSheet::Advance(double seconds) {
  if (over_) return;
  // A moment exactly at the limit is still inside the contest.
  if (seconds <= sheet_.rules.timeLimit) {
    sheet_.clock = seconds;
    return;
  }
  // A run still going at the limit is cut there and does not count.
  if (running_) EndRun(sheet_.rules.timeLimit, false);
  over_ = true;
  sheet_.clock = sheet_.rules.timeLimit;
}

void TrackSheet::EndRun(double seconds, bool reached) {
  running_ = false;
  SheetRun run = current_;
  run.kind = allKnown_ ? RunKind::kFast : RunKind::kSearch;
  run.time = seconds - run.clockAtStart;
  run.reachedGoal = reached;
  run.overTime = !reached && seconds >= sheet_.rules.timeLimit;
  // A voided run gets no score even at the goal, but is still listed and uses up one of the
  // allowed runs.
  if (reached && !run.voided)
    run.score = RunScore(sheet_.rules, run.time, run.clockAtStart, run.touches);
  if (run.score && (!sheet_.bestScore || *run.score < *sheet_.bestScore))
    sheet_.bestScore = run.score;
  sheet_.runs.push_back(run);
  if (static_cast<int>(sheet_.runs.size()) >= sheet_.rules.runs) {
    over_ = true;
    sheet_.clock = seconds;
  }
}

void TrackSheet::Enter(double seconds, int32_t cell) {
  Advance(seconds);
  if (over_ || cell == cell_) return;
  const int32_t from = cell_;
  cell_ = cell;
  const int32_t runsSoFar = static_cast<int32_t>(sheet_.runs.size());
  if (!running_ && from == kStartCell) {
    running_ = true;
    allKnown_ = true;
    current_ = SheetRun{};
    current_.number = runsSoFar + 1;
    current_.clockAtStart = seconds;
    current_.touches = sheet_.touches;
  }
  const bool inside = cell >= 0 && CellX(cell) < width_ && CellY(cell) < height_;
  if (running_) {
    // Entered during an earlier run, or before the first: known to this run.
    if (!inside || entered_[cell] == 0 || entered_[cell] > current_.number) allKnown_ = false;
  }
  // A cell first entered in run 1 gets 2: above 1, so new to run 1, but not above 2, so known to
  // run 2.
  if (inside && entered_[cell] == 0) entered_[cell] = (running_ ? current_.number : runsSoFar) + 1;
  if (!running_) return;
  // Tested before the start cell, so a goal there would count as reached.
  if (inside && goal_[cell]) {
    EndRun(seconds, true);
  } else if (cell == kStartCell) {
    EndRun(seconds, false);
  }
}

void TrackSheet::Collided(double seconds) {
  Advance(seconds);
  if (over_ || !sheet_.rules.crashIsTouch) return;
  ++sheet_.touches;
  if (running_) current_.voided = true;
}

void TrackSheet::End(double seconds) {
  Advance(seconds);
  if (over_) return;
  if (running_) EndRun(seconds, false);
  over_ = true;
  sheet_.clock = std::min(seconds, sheet_.rules.timeLimit);
}

}  // namespace kelvaro::motion
