// The run settings the Run dialog edits and the run state the exploration loop shares with the
// handlers that run inside it. Defined once for the desktop program and the command line.
#pragma once

#include <cstdint>

namespace kelvaro {

inline constexpr int32_t kMinSpeed = 1;
inline constexpr int32_t kMaxSpeed = 10;  // no pacing wait at all
inline constexpr int32_t kMinTurnCost = -1;
inline constexpr int32_t kMaxTurnCost = 5;
inline constexpr int32_t kMinAlgorithm = 0;
inline constexpr int32_t kMaxAlgorithm = 3;

struct RunSettings {
  int32_t RunMode = 1;          // turn-cost mode -1..5; -2 when the dialog's list had no selection
  int32_t SearchAlgorithm = 2;  // 0..3; -1 when the dialog's list had no selection
  int32_t Speed = 8;            // 1..10
  int32_t ShowStepMap = 0;      // 1: show the final step map on the maze window
  bool operator==(const RunSettings&) const = default;
};

struct RunState {
  int32_t Running = 0;    // nonzero while a run is in progress; closing any maze window clears it
  int32_t WaitTicks = 0;  // pacing countdown, one tick per 50 ms timer event
};

}  // namespace kelvaro
