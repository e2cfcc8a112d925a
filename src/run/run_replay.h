// The engine's state at any step of a run, rebuilt by replaying the run from its start: the engine
// is deterministic, so replaying the same maze and settings up to a step gives exactly what the
// mouse knew and planned there. A 32x32 run replays in about a millisecond.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/adach.h"
#include "maze/maze_settings.h"
#include "run/run_record.h"
#include "run/run_settings.h"

namespace kelvaro {

// The run at step N: the mouse stands in the cell it entered with step N, that cell's walls are
// stored, and every plan made there is done. The pose is the one it leaves the cell with (turns at
// the start of the next route taken). At the last step the run has made its final plan; the
// shortest route it then reports is not part of the state.
struct RunMoment {
  int32_t step = 0;
  int32_t plans = 0;  // planner calls so far
  int32_t cell = 0;
  uint8_t heading = 0;
  int32_t algorithm = 0;  // algorithm 3 becomes 1 at the first goal
  bool finished = false;  // the run has ended at this step
  PlanResult::Kind lastPlan = PlanResult::kNoRoute;
  WallMap knownWalls{};
  ByteMap visited{};
  IntMap stepMap{};  // as the latest plan's floods left it
  // The route of the latest plan, from the pose it was planned at; empty when it gave none.
  int32_t routeCell = 0;
  uint8_t routeHeading = 0;
  std::vector<uint8_t> route;
  std::vector<uint8_t> aim;  // the start-to-goal route the latest plan aimed at, if it drew one
  bool operator==(const RunMoment&) const = default;
};

// Replays an exploration of `walls` from its start up to `step` (clamped to 0 and the last step).
RunMoment StateAtStep(const WallMap& walls, const MazeSetup& values, const RunSettings& settings,
                      int32_t step);
RunMoment StateAtStep(const RunRecord& record, int32_t step);

// The same states, fast enough to follow a slider: one full replay when made keeps the engine's
// maps every few plans, and each state then replays only from the last of them before its step.
class RunReplayer {
 public:
  RunReplayer(const WallMap& walls, const MazeSetup& values, const RunSettings& settings);
  explicit RunReplayer(const RunRecord& record);
  RunReplayer(const RunReplayer&) = delete;
  RunReplayer& operator=(const RunReplayer&) = delete;

  int32_t LastStep() const { return lastStep_; }
  RunMoment At(int32_t step);

  // Where the run stood at the top of a plan: the counters and every map the planner reads.
  struct Checkpoint {
    int32_t steps = 0;
    int32_t plans = 0;  // planner calls before this one
    size_t remembered = 0;
    int32_t mouseCell = 0, algorithm = 0, turnCost = 0, foundCell = 0, routeUnvisited = 0;
    uint8_t mouseDir = 0;
    bool cycleStop = false;
    WallMap knownWalls{};
    ByteMap visited{}, targets{}, headingMap{}, routeCells{};
    IntMap stepMap{};
    std::array<uint8_t, kRouteBufSize> routeBuf{};
  };

 private:
  const WallMap walls_;
  TAdachForm engine_;  // ran the whole run once: its cycle memory covers every plan
  TAdachForm work_;    // a copy of it put back to a checkpoint for each replay
  std::vector<Checkpoint> checkpoints_;
  int32_t lastStep_ = 0;
};

// How many times the mouse entered each cell in steps 1..step.
IntMap EntryCounts(const RunRecord& record, int32_t step);

}  // namespace kelvaro
