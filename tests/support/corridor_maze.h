// A 4x4 maze drawn by hand for the tests of a whole run: one corridor, 3 cells north from the start
// and then 2 east to the goal (2,3). The 3x3 block east of the corridor and the cell (3,3) cannot
// be entered. Every algorithm leads the mouse straight along it, and at the goal the start-to-goal
// route enters no unvisited cell, so the run ends there after 5 cells and one right turn.
#pragma once

#include "maze/grid.h"

namespace kelvaro::testing {

inline constexpr int kCorridorGoal = CellIndex(2, 3);

inline WallMap CorridorMaze() {
  WallMap w = NewMazeWalls(4, 4);
  for (int y = 0; y < 3; ++y) AddWall(w, CellIndex(0, y), kEast);
  for (int x = 1; x < 4; ++x) AddWall(w, CellIndex(x, 3), kSouth);
  AddWall(w, CellIndex(2, 3), kEast);
  return w;
}

}  // namespace kelvaro::testing
