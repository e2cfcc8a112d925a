// A contest's sheet: the runs a mouse made, each timed and scored under contest rules, and the
// clock that times them. The clock takes plain half-step moves, turns and resets on the half-cell
// lattice (whoever drives the mouse turns its own events into these), prices them under the
// profile's search model, splits them into runs and times a run over known cells as a fast run.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "maze/grid.h"
#include "maze/half_cells.h"
#include "motion/contest_rules.h"
#include "motion/contest_times.h"
#include "motion/fast_route.h"

namespace kelvaro::motion {

enum class RunKind { kSearch, kFast };
const char* RunKindName(RunKind kind);  // "search", "fast"

struct SheetRun {
  int number = 0;  // from 1
  RunKind kind = RunKind::kSearch;
  double clockAtStart = 0;  // s
  double time = 0;          // s
  bool reachedGoal = false;
  int touches = 0;              // made before the run started
  bool voided = false;          // a touch came during the run
  bool overTime = false;        // cut at the time limit
  std::optional<double> score;  // for a run that reached the goal and counts
  bool operator==(const SheetRun&) const = default;
};

struct ContestSheet {
  ContestRules rules;
  std::vector<SheetRun> runs;
  std::optional<double> bestScore;
  double clock = 0;  // when the contest ended (or now, while it goes on)
  int touches = 0;

  // The least time of a run that counts; nullopt when none does.
  std::optional<double> BestRunTime() const;
  // The time spent searching: the clock when the first fast run started, else the whole clock.
  double SearchTime() const;
};

// Score of a run under the rules.
double RunScore(const ContestRules& rules, double time, double clockAtStart, int touches);

// The clock of one mouse in one maze. Feed it every move, turn and reset in order, then End().
class ContestClock {
 public:
  // `goals` are cell indices. A planner given is used for fast runs (and must outlive the clock);
  // else the clock makes one when the first fast run finishes.
  ContestClock(const MotionProfile& profile, const ContestRules& rules, int width, int height,
               std::span<const int32_t> goals, FastRoutePlanner* planner = nullptr);
  ~ContestClock();
  ContestClock(const ContestClock&) = delete;
  ContestClock& operator=(const ContestClock&) = delete;

  // A turn in place, in eighths of a full turn (positive to the right).
  void Turn(int eighths);
  // A move of `made` half steps from `from` along `heading`. `crashed`: it stopped before a
  // blocked half step (or made none), so the mouse is at rest.
  void Move(HalfPoint from, int heading, int64_t made, bool crashed);
  // The mouse put back at the start (ackReset): a touch.
  void Reset();
  // The program ended: so does the contest.
  void End();

  // Seconds on the clock now.
  double Clock() const { return clock_; }
  // The number of the run in progress; nullopt between runs.
  std::optional<int> CurrentRun() const;
  bool Over() const { return over_; }
  // The runs that have ended, the best score so far, and the clock.
  const ContestSheet& Sheet() const { return sheet_; }

 private:
  double LeavingCost(bool diagonal) const;
  void EnterCell(HalfPoint a, HalfPoint b);
  void StartRun();
  void EndRun(bool reached, int32_t goalCell);
  void Touch();
  void CheckLimit();
  void CloseSheet(double clock);

  MotionProfile profile_;
  double halfStep_ = 0;  // seconds of half a cell at search speed
  int width_ = 0;
  int height_ = 0;
  std::array<uint8_t, kCells> goal_{};
  FastRoutePlanner* planner_;
  std::unique_ptr<FastRoutePlanner> ownPlanner_;

  double clock_ = 0;
  bool rest_ = true;
  int pending_ = 0;  // net turn since the mouse last left a point, eighths in -4..4
  // Per cell: the epoch when the mouse first entered it; a run begins a new epoch.
  std::array<int32_t, kCells> entered_{};
  int32_t epoch_ = 0;
  bool running_ = false;
  bool allKnown_ = false;  // every cell of the run in progress was entered before it began
  SheetRun current_;
  std::vector<HalfPoint> points_;  // the run's points, for its fast time
  bool crashTouchOpen_ = false;    // the next ackReset answers a crash already counted
  bool over_ = false;
  ContestSheet sheet_;
};

// The built-in run's sheet: run 1 is its exploration up to the first goal arrival (a search run),
// the clock runs on through the rest of it, and run 2 is the fast run with diagonals over what it
// explored, started at the whole exploration's time.
ContestSheet ExplorationSheet(const ContestRules& rules, const MotionProfile& profile,
                              std::span<const TrackStep> track,
                              std::optional<int32_t> firstGoalSteps, const ContestTimes& times);

// The sheet as a short text table with the best score under it.
std::string SheetText(const ContestSheet& sheet);

}  // namespace kelvaro::motion
