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

  // The mode and the visited-only rule are fixed for the whole flood: each combination gets a loop
  // of its own, without their tests in the innermost step.
  const bool diagonal = TurnCost < 0;
  if (diagonal) {
    return visitedOnly ? Flood<true, true>(cell, heading) : Flood<true, false>(cell, heading);
  }
  return visitedOnly ? Flood<false, true>(cell, heading) : Flood<false, false>(cell, heading);
}

template <bool kDiagonal, bool kVisitedOnly>
int32_t TAdachForm::Flood(int32_t cell, uint8_t heading) {
  bucketHead_.fill(-1);
  int used = 0;
  int lastLevel = 0;
  poolCell_[used] = static_cast<int16_t>(cell);
  poolNext_[used] = -1;
  bucketHead_[0] = static_cast<int16_t>(used++);

  // Extra cost of each offer, in offer order (straight, right, about-turn, left), which is also the
  // order of the rotation table's columns. Under the diagonal mode a side turn costs 1 extra less
  // when it continues a staircase; that is decided per move below.
  const int32_t k = TurnCost;
  const int32_t extra[4] = {1, kDiagonal ? 2 : k + 1, kDiagonal ? 3 : k + 2, kDiagonal ? 2 : k + 1};

  for (int32_t level = 0; level < kLevels && level <= lastLevel; ++level) {
    int count = 0;
    for (int e = bucketHead_[level]; e >= 0; e = poolNext_[e]) {
      const int m = poolCell_[e];
      if (StepMap[m] == level) levelCells_[count++] = static_cast<int16_t>(m);
    }
    if (count > 1) SortAscending(levelCells_.data(), count);

    for (int i = 0; i < count; ++i) {
      const int m = levelCells_[i];
      if (Targets[m]) {
        FoundCell = m;
        return level;
      }
      // Columns 0..3 of the heading's row: straight, right, reversed, left. The reverse of offer t
      // is offer t + 2.
      const auto& turns = kRotation[HeadingMap[m] & 0x0F];
      uint8_t behind = 0;
      if constexpr (kDiagonal) {
        behind = level == 0 ? heading : HeadingMap[m + kDelta[turns[kReverse] & 0x0F]];
      }
      const uint8_t blocked = KnownWalls[m] | kGridEdgeSides[m];

      // The four offers in order, unrolled: each knows its own cost and its reverse at compile
      // time.
      auto offer = [&]<int t>() {
        const uint8_t d = turns[t];
        if (blocked & d) return;
        const int n = m + kDelta[d & 0x0F];
        if (KnownWalls[n] & turns[(t + 2) & 3]) return;
        int32_t w = level + extra[t];
        if constexpr (kDiagonal && (t & 1)) {
          if (d == behind) w = level + 1;
        }
        if (w >= StepMap[n]) return;
        if constexpr (kVisitedOnly) {
          if (!Visited[m] && !Visited[n] && !Targets[n]) return;
        }
        StepMap[n] = w;
        HeadingMap[n] = d;
        if (w < kLevels) {
          poolCell_[used] = static_cast<int16_t>(n);
          poolNext_[used] = bucketHead_[w];
          bucketHead_[w] = static_cast<int16_t>(used++);
          if (w > lastLevel) lastLevel = w;
        }
      };
      offer.template operator()<0>();
      offer.template operator()<1>();
      offer.template operator()<2>();
      offer.template operator()<3>();
    }
  }
  return kNoTarget;
}

}  // namespace kelvaro
