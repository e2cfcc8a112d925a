// The weighted flood fill. Levels are expanded from buckets, each level in ascending cell index, so
// that every map comes out exactly as a full sweep of all cells per level would leave it, tentative
// entries included; a sweep costs 1024 scans of 1024 cells when no target is reachable.
#include <algorithm>

#include "engine/adach.h"

namespace kelvaro {

namespace {

// Sides that lead off the 32x32 grid. Boundary walls normally fence the flood in long before; this
// only matters when the maze size shrank under a running mouse.
constexpr uint8_t GridEdgeSides(int cell) {
  uint8_t s = 0;
  if (CellX(cell) == 0) s |= kWest;
  if (CellX(cell) == kColumns - 1) s |= kEast;
  if (CellY(cell) == 0) s |= kSouth;
  if (CellY(cell) == kColumns - 1) s |= kNorth;
  return s;
}

}  // namespace

int32_t TAdachForm::MakeStepMap(int32_t cell, uint8_t heading, int32_t visitedOnly) {
  KnownWalls[kStartCell] = kEast;
  OrBoundaryWalls(KnownWalls, MazeWidth, MazeHeight);

  FillInts(StepMap, kUnreached);
  StepMap[cell] = 0;
  FillBytes(HeadingMap, 0);
  HeadingMap[cell] = heading;
  FoundCell = cell;

  bucketHead_.fill(-1);
  int used = 0;
  int lastLevel = 0;
  poolCell_[used] = static_cast<int16_t>(cell);
  poolNext_[used] = -1;
  bucketHead_[0] = static_cast<int16_t>(used++);

  const bool diagonalMode = TurnCost < 0;
  const int32_t k = TurnCost;

  for (int32_t level = 0; level < kLevels && level <= lastLevel; ++level) {
    int count = 0;
    for (int e = bucketHead_[level]; e >= 0; e = poolNext_[e]) {
      const int m = poolCell_[e];
      if (StepMap[m] == level) levelCells_[count++] = static_cast<int16_t>(m);
    }
    std::sort(levelCells_.begin(), levelCells_.begin() + count);

    for (int i = 0; i < count; ++i) {
      const int m = levelCells_[i];
      if (Targets[m]) {
        FoundCell = m;
        return level;
      }
      const uint8_t h = HeadingMap[m];
      const int32_t s = level;
      const uint8_t behind =
          level == 0 ? heading : HeadingMap[m + MoveDelta(Rotate(h, kReverse))];
      const uint8_t blocked = KnownWalls[m] | GridEdgeSides(m);

      const uint8_t dirs[4] = {h, Rotate(h, kTurnRight), Rotate(h, kReverse), Rotate(h, kTurnLeft)};
      for (int t = 0; t < 4; ++t) {
        const uint8_t d = dirs[t];
        if (blocked & d) continue;
        const int n = m + MoveDelta(d);
        if (KnownWalls[n] & Rotate(d, kReverse)) continue;
        int32_t w;
        if (t == 0) {
          w = s + 1;
        } else if (t == 2) {
          w = diagonalMode ? s + 3 : s + k + 2;
        } else if (diagonalMode) {
          w = d == behind ? s + 1 : s + 2;
        } else {
          w = s + k + 1;
        }
        if (w >= StepMap[n]) continue;
        if (visitedOnly && !Visited[m] && !Visited[n] && !Targets[n]) continue;
        StepMap[n] = w;
        HeadingMap[n] = d;
        if (w < kLevels) {
          poolCell_[used] = static_cast<int16_t>(n);
          poolNext_[used] = bucketHead_[w];
          bucketHead_[w] = static_cast<int16_t>(used++);
          lastLevel = std::max(lastLevel, w);
        }
      }
    }
  }
  return kNoTarget;
}

}  // namespace kelvaro
