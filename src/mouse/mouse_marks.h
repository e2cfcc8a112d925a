// What a mouse program has drawn so far and where its mouse has been: its own wall marks, cell
// colours and texts, the cells it stood in, and the path it took. The desktop program draws this;
// a replay rebuilds it from a run's record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "maze/grid.h"
#include "mouse/effects.h"
#include "mouse/half_grid.h"

namespace kelvaro::mouse {

class MouseMarks {
 public:
  MouseMarks();

  // Applies one command's effect: a mark changes the picture, a move or reset the mouse's track.
  void Apply(const Effect& effect);
  // Where the mouse stands now, for moves shown half step by half step.
  void MoveTo(HalfPoint point);

  const WallMap& walls() const { return walls_; }
  char colour(int cell) const { return colours_[cell]; }  // 0: none
  const std::string& text(int cell) const { return texts_[cell]; }
  const ByteMap& visited() const { return visited_; }
  // How often the mouse came to each cell's centre by moving (standing at the start is not one).
  const IntMap& entries() const { return entries_; }
  // The path as runs of points; an ackReset starts a new one at the start cell.
  const std::vector<std::vector<HalfPoint>>& path() const { return path_; }

  bool operator==(const MouseMarks&) const = default;

 private:
  void Visit(HalfPoint point);

  WallMap walls_{};
  std::array<char, kCells> colours_{};
  std::array<std::string, kCells> texts_;
  ByteMap visited_{};
  IntMap entries_{};
  std::vector<std::vector<HalfPoint>> path_;
};

}  // namespace kelvaro::mouse
