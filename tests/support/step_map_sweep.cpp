/*
 * Floods step costs outward from a start cell by scanning the whole grid once per cost level,
 * writing costs and entry headings into the form's own maps. It stops at the first target in
 * cell-index order within a level and leaves it in FoundCell. If no level yields one, it returns
 * kNoTarget and FoundCell keeps the start.
 */
#include "support/step_map_sweep.h"

namespace kelvaro::testing {

int32_t MakeStepMapSweep(TAdachForm& e, int32_t cell, uint8_t heading, int32_t visitedOnly) {
  e.KnownWalls[0] = kEast;
  OrBoundaryWalls(e.KnownWalls, e.MazeWidth, e.MazeHeight);
  TAdachForm::FillInts(e.StepMap, kUnreached);
  e.StepMap[cell] = 0;
  TAdachForm::FillBytes(e.HeadingMap, 0);
  e.HeadingMap[cell] = heading;
  e.FoundCell = cell;
  uint8_t behind = heading;
  for (int32_t l = 0; l < kLevels; ++l) {
    for (int m = 0; m < kCells; ++m) {
      if (e.StepMap[m] != l) continue;
      if (e.Targets[m]) {
        e.FoundCell = m;
        return l;
      }
      const uint8_t h = e.HeadingMap[m];
      const int32_t s = l;
      if (l != 0) behind = e.HeadingMap[m + MoveDelta(Rotate(h, kReverse))];
      const uint8_t moves[4] = {h, Rotate(h, kTurnRight), Rotate(h, kReverse),
                                Rotate(h, kTurnLeft)};
      for (int t = 0; t < 4; ++t) {
        const uint8_t d = moves[t];
        if (NeighbourInGrid(m, d) < 0) continue;  // the grid's own edge
        const int n = m + MoveDelta(d);
        if (e.KnownWalls[m] & d) continue;
        if (e.KnownWalls[n] & Rotate(d, kReverse)) continue;
        int32_t w;
        const int32_t k = e.TurnCost;
        if (t == 0) {
          w = s + 1;
        } else if (t == 2) {
          w = k < 0 ? s + 3 : s + k + 2;
        } else if (k < 0) {
          // With a negative TurnCost, turning back to the heading used before the current one
          // costs 1, other turns 2: after east then north, east costs 1 and west 2.
          w = d == behind ? s + 1 : s + 2;
        } else {
          w = s + k + 1;
        }
        if (!(w < e.StepMap[n])) continue;
        if (visitedOnly && !e.Visited[m] && !e.Visited[n] && !e.Targets[n]) continue;
        e.StepMap[n] = w;
        e.HeadingMap[n] = d;
      }
    }
  }
  return kNoTarget;
}

}  // namespace kelvaro::testing
