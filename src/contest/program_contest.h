// A mouse program's run as a contest sees it: its effects fed to the contest clock, live or from a
// finished record. This layer joins the two below it: the clock knows nothing of the protocol, and
// the protocol nothing of time.
#pragma once

#include "motion/contest_sheet.h"
#include "mouse/effects.h"
#include "mouse/interpreter.h"
#include "mouse/run_record.h"

namespace kelvaro::contest {

// The clock of one program run: feed it each command's effect in order, then End().
class ProgramClock {
 public:
  ProgramClock(const motion::MotionProfile& profile, const motion::ContestRules& rules, int width,
               int height, std::span<const int32_t> goals,
               motion::FastRoutePlanner* planner = nullptr);
  ProgramClock(const motion::MotionProfile& profile, const motion::ContestRules& rules,
               const mouse::MouseMaze& maze, motion::FastRoutePlanner* planner = nullptr)
      : ProgramClock(profile, rules, maze.width, maze.height, maze.goals, planner) {}

  void Take(const mouse::Effect& effect);
  void End() { clock_.End(); }

  double Clock() const { return clock_.Clock(); }
  std::optional<int> CurrentRun() const { return clock_.CurrentRun(); }
  const motion::ContestSheet& Sheet() const { return clock_.Sheet(); }

 private:
  motion::ContestClock clock_;
};

// The sheet of a finished run from its record.
motion::ContestSheet RecordSheet(const mouse::MouseRunRecord& record,
                                 const motion::MotionProfile& profile,
                                 const motion::ContestRules& rules,
                                 motion::FastRoutePlanner* planner = nullptr);

}  // namespace kelvaro::contest
