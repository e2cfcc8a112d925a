// A host that passes everything on to another and notes how many cells the mouse had moved when it
// first stood on a goal cell, and how many quarter turns it made on its way: the figures that put
// Kelvaro's own runs and a user's mouse program on the same axis.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "maze/maze_settings.h"
#include "run/exploration_run.h"

namespace kelvaro {

class FirstGoalHost : public RelayHost {
 public:
  // Passing everything on to `inner`, which shows the run and senses the maze.
  FirstGoalHost(RunHost& inner, std::span<const int32_t> goals)
      : RelayHost(inner), goals_(goals.begin(), goals.end()) {
    if (IsGoal(kStartCell)) firstGoal_ = 0;
  }
  // Over a headless host of its own that senses `walls`.
  FirstGoalHost(const WallMap& walls, std::span<const int32_t> goals)
      : RelayHost(walls), goals_(goals.begin(), goals.end()) {
    if (IsGoal(kStartCell)) firstGoal_ = 0;
  }
  void DrawMouse(int32_t cell, uint8_t heading) override {
    // A step in a new direction turned the mouse by one quarter, or two for a reversal.
    if (heading != heading_) quarterTurns_ += Rotate(heading_, kReverse) == heading ? 2 : 1;
    heading_ = heading;
    cell_ = cell;
    RelayHost::DrawMouse(cell, heading);
  }
  // Called once per cell step, right after the mouse was drawn in its new cell.
  void ShowSteps(int32_t steps) override {
    if (!firstGoal_ && IsGoal(cell_)) firstGoal_ = steps;
    RelayHost::ShowSteps(steps);
  }
  std::optional<int32_t> FirstGoalSteps() const { return firstGoal_; }
  int32_t QuarterTurns() const { return quarterTurns_; }

 private:
  bool IsGoal(int32_t cell) const {
    return std::find(goals_.begin(), goals_.end(), cell) != goals_.end();
  }

  std::vector<int32_t> goals_;
  int32_t cell_ = kStartCell;
  uint8_t heading_ = kNorth;  // every run starts facing north
  int32_t quarterTurns_ = 0;
  std::optional<int32_t> firstGoal_;
};

}  // namespace kelvaro
