// The weighted flood fill. Levels are expanded from buckets, each level in ascending cell index, so
// that every map comes out exactly as a full sweep of all cells per level would leave it, tentative
// entries included; a sweep costs 1024 scans of 1024 cells when no target is reachable.
#include <array>

#include "engine/adach.h"

namespace kelvaro {

namespace {

// Sides that lead off the 32x32 grid. Boundary walls normally fence the flood in long before; this
// only matters when the maze size shrank under a running mouse.
constexpr std::array<uint8_t, kCells> kGridEdgeSides = [] {
  std::array<uint8_t, kCells> sides{};
  for (int c = 0; c < kCells; ++c) {
    if (CellX(c) == 0) sides[c] |= kWest;
    if (CellX(c) == kColumns - 1) sides[c] |= kEast;
    if (CellY(c) == 0) sides[c] |= kSouth;
    if (CellY(c) == kColumns - 1) sides[c] |= kNorth;
  }
  return sides;
}();

// Move delta by the low nibble of a direction code.
constexpr std::array<int16_t, 16> kDelta = [] {
  std::array<int16_t, 16> d{};
  for (uint8_t code : kDirections) d[code & 0x0F] = static_cast<int16_t>(MoveDelta(code));
  return d;
}();

// Levels hold a handful of cells; insertion sort beats a general sort here.
void SortAscending(int16_t* cells, int count) {
  for (int i = 1; i < count; ++i) {
    const int16_t c = cells[i];
    int j = i;
    for (; j > 0 && cells[j - 1] > c; --j) cells[j] = cells[j - 1];
    cells[j] = c;
  }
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

  // Extra cost of each offer, in offer order (straight, right, about-turn, left), which is also the
  // order of the rotation table's columns. Under the diagonal mode a side turn costs 1 extra less
  // when it continues a staircase; that is decided per move below.
  const bool diagonal = TurnCost < 0;
  const int32_t k = TurnCost;
  const int32_t extra[4] = {1, diagonal ? 2 : k + 1, diagonal ? 3 : k + 2, diagonal ? 2 : k + 1};

  for (int32_t level = 0; level < kLevels && level <= lastLevel; ++level) {
    int count = 0;
    for (int e = bucketHead_[level]; e >= 0; e = poolNext_[e]) {
      const int m = poolCell_[e];
      if (StepMap[m] == level) levelCells_[count++] = static_cast<int16_t>(m);
    }
    SortAscending(levelCells_.data(), count);

    for (int i = 0; i < count; ++i) {
      const int m = levelCells_[i];
      if (Targets[m]) {
        FoundCell = m;
        return level;
      }
      const uint8_t h = HeadingMap[m];
      const auto& turns = kRotation[h & 0x0F];
      const uint8_t behind = level == 0 ? heading : HeadingMap[m + kDelta[turns[kReverse] & 0x0F]];
      const uint8_t blocked = KnownWalls[m] | kGridEdgeSides[m];

      for (int t = 0; t < 4; ++t) {
        const uint8_t d = turns[t];
        if (blocked & d) continue;
        const int n = m + kDelta[d & 0x0F];
        if (KnownWalls[n] & Rotate(d, kReverse)) continue;
        int32_t w = level + extra[t];
        if (diagonal && (t & 1) && d == behind) w = level + 1;
        if (w >= StepMap[n]) continue;
        if (visitedOnly && !Visited[m] && !Visited[n] && !Targets[n]) continue;
        StepMap[n] = w;
        HeadingMap[n] = d;
        if (w < kLevels) {
          poolCell_[used] = static_cast<int16_t>(n);
          poolNext_[used] = bucketHead_[w];
          bucketHead_[w] = static_cast<int16_t>(used++);
          if (w > lastLevel) lastLevel = w;
        }
      }
    }
  }
  return kNoTarget;
}

}  // namespace kelvaro
