// The mouse's pose and knowledge: resets, turns, storing sensed walls, the turn-cost mode.
#include <algorithm>

#include "engine/adach.h"

namespace kelvaro {

// Keeps the pose, walls and visited marks that the flood and the planner work from. InitMaps
// resets them one part per kind, so a full reset takes several calls, and kinds 2 and 3 read the
// maze size that SetValues stores.
TAdachForm::TAdachForm() : Goal(kMaxGoals, kInitialGoal) {}

void TAdachForm::InitMaps(int32_t kind) {
  switch (kind) {
    case 0:
      MouseCell = kStartCell;
      MouseDir = kNorth;
      // A run begins here: states seen by an earlier run say nothing about this one.
      seen_.clear();
      seenHashes_.clear();
      CycleStop = false;
      break;
    case 1:
      FillBytes(Visited, 0);
      Visited[kStartCell] = kMapSet;
      break;
    case 2:
      KnownWalls.fill(0);
      ApplyStartAndBoundaryWalls(KnownWalls, MazeWidth, MazeHeight);
      break;
    // Unlike kind 2, this does not clear the map first, so walls learned so far are not wiped.
    case 3:
      ApplyStartAndBoundaryWalls(KnownWalls, MazeWidth, MazeHeight);
      break;
    default:
      break;
  }
}

void TAdachForm::Turn(uint8_t relative) {
  // The order right, left, back matches RouteElement::Turn; the two must agree, or a route would
  // be read differently from how it is driven.
  if (relative & kRight) {
    MouseDir = Rotate(MouseDir, kTurnRight);
  } else if (relative & kLeft) {
    MouseDir = Rotate(MouseDir, kTurnLeft);
  } else if (relative & kBack) {
    MouseDir = Rotate(MouseDir, kReverse);
  }
}

void TAdachForm::StoreWalls(int32_t cell, uint8_t heading, uint8_t walls, int32_t merge) {
  const uint8_t sides = RelativeToAbsolute(walls, heading) & 0x0F;
  if (merge) {
    // Merging can only add walls; the other branch replaces all four sides and keeps the high
    // nibble.
    KnownWalls[cell] |= sides;
  } else {
    KnownWalls[cell] = static_cast<uint8_t>((KnownWalls[cell] & 0xF0) | sides);
  }
  Visited[cell] = kMapSet;
}

int32_t TAdachForm::SetTurnCost(int32_t mode) {
  // A refused mode returns the current cost: with TurnCost 3, mode -2 returns 3 and changes
  // nothing. Mode -1 is accepted and makes the flood diagonal.
  if (mode < -1) return TurnCost;
  TurnCost = mode;
  return 0;
}

MazeValues TAdachForm::Values() const {
  MazeValues v{MazeHeight, MazeWidth, {}};
  for (size_t i = 0; i < v.Goal.size(); ++i) v.Goal[i] = i < Goal.size() ? Goal[i] : Goal[0];
  return v;
}

void TAdachForm::SetValues(const MazeSetup& v) {
  MazeHeight = v.MazeHeight;
  MazeWidth = v.MazeWidth;
  Goal = v.Goal;
}

bool TAdachForm::IsGoal(int32_t cell) const {
  return std::find(Goal.begin(), Goal.end(), cell) != Goal.end();
}

void TAdachForm::FillBytes(ByteMap& map, uint8_t value) { map.fill(value); }
void TAdachForm::FillInts(IntMap& map, int32_t value) { map.fill(value); }

}  // namespace kelvaro
