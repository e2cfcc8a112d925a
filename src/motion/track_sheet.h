// A contest sheet from a track in time rather than from commands: the cell a robot stands in at
// each moment and when it hit something. Its runs are timed by the clock itself, the time the
// robot really took; the run notion is the program's, cell by cell.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "maze/grid.h"
#include "motion/contest_sheet.h"

namespace kelvaro::motion {

class TrackSheet {
 public:
  TrackSheet(const ContestRules& rules, int width, int height, std::span<const int32_t> goals);

  // From `seconds` on the robot is in `cell` (-1 outside the maze). Calls come in time order.
  void Enter(double seconds, int32_t cell);
  // A collision at `seconds`: a touch when the rules count a crash as one.
  void Collided(double seconds);
  // The run ended at `seconds`.
  void End(double seconds);

  const ContestSheet& Sheet() const { return sheet_; }

 private:
  void Advance(double seconds);  // the clock to `seconds`, closing the contest at its limit
  void EndRun(double seconds, bool reached);

  int width_ = 0;
  int height_ = 0;
  std::array<uint8_t, kCells> goal_{};
  std::array<int32_t, kCells> entered_{};  // per cell: the run count when first entered, +1
  int32_t cell_ = kStartCell;
  bool running_ = false;
  bool allKnown_ = true;
  SheetRun current_;
  bool over_ = false;
  ContestSheet sheet_;
};

}  // namespace kelvaro::motion
