// The record of one exploration run: the maze and settings it ran on, every cell the mouse entered
// with the walls it sensed there, every plan with the route it chose and the route it aimed at, and
// the result. Per-step maps are left out on purpose: replaying the engine rebuilds them exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/adach.h"
#include "maze/maze_settings.h"
#include "run/exploration_run.h"
#include "run/run_settings.h"

namespace kelvaro {

// Bumped whenever a line's meaning changes; readers refuse any other version.
inline constexpr int kRunRecordVersion = 1;

// One cell the mouse entered: the step count with it, the pose it entered with, what it sensed.
struct RecordedCell {
  int32_t step = 0;
  int32_t cell = 0;
  uint8_t heading = 0;
  uint8_t sensed = 0;  // relative wall set: front 0x11, right 0x22, left 0x88
  bool operator==(const RecordedCell&) const = default;
};

// One call of the planner, made after `step` cells, from the mouse's pose then.
struct RecordedPlan {
  int32_t number = 0;  // 1 for the first plan of the run
  int32_t step = 0;
  int32_t cell = 0;
  uint8_t heading = 0;
  PlanResult::Kind result = PlanResult::kNoRoute;
  std::vector<uint8_t> route;  // reading order, without the terminator; empty unless a route
  std::vector<uint8_t> aim;    // the start-to-goal route drawn during this plan (algorithms 1, 2)
  bool operator==(const RecordedPlan&) const = default;
};

struct RecordedEnd {
  RunResult::Outcome outcome = RunResult::kAborted;
  int32_t steps = 0;
  int32_t plans = 0;
  int32_t routeLength = 0;
  int32_t turns = 0;
  bool hasRoute = false;
  std::vector<uint8_t> routeCode;  // the shortest route, reading order
  int32_t finalCell = 0;
  uint8_t finalHeading = 0;
  bool cycleStop = false;
  bool operator==(const RecordedEnd&) const = default;
};

struct RunRecord {
  int version = kRunRecordVersion;
  WallMap walls{};  // the true walls the mouse sensed
  MazeSetup values;
  RunSettings settings;
  std::vector<RecordedCell> cells;  // cells[i].step == i + 1
  std::vector<RecordedPlan> plans;  // plans[i].number == i + 1, steps never decreasing
  RecordedEnd end;
  bool operator==(const RunRecord&) const = default;
};

// The end line of a record from the result of the run.
RecordedEnd EndOfRun(const RunResult& result);

// A host that records what the run does and passes every call on to the host that shows and senses.
// It hooks the engine's aimed-route callback for its lifetime, still calling the one it replaced.
// Made after the engine's reset: it takes the maze size, goals, turn-cost mode and algorithm from
// the engine as the run starts; the caller fills in the walls, speed and step-map flag.
class RunRecorder : public RelayHost {
 public:
  RunRecorder(TAdachForm& engine, RunHost& inner, RunRecord& record);
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void ShowKnowledge(const TAdachForm& engine) override;
  void Planned(const TAdachForm& engine, const PlanResult& plan) override;
  void ShowSteps(int32_t steps) override;
  uint8_t TrueWalls(int32_t cell) override;

 private:
  TAdachForm& engine_;
  RunRecord& record_;
  std::function<void(const uint8_t*, int32_t, uint8_t, int32_t)> previousAim_;
  std::vector<uint8_t> aim_;
  int32_t steps_ = 0;
};

// Runs one headless exploration of `walls` and records it.
RunRecord RecordExploration(const WallMap& walls, const MazeSetup& values,
                            const RunSettings& settings);

// Replays the record's maze and settings and compares the new record with it: empty when they
// agree, else which cell, plan or end differs first.
std::string ReplayDifference(const RunRecord& record);

// The route code from a route reference up to its terminator, in reading order.
std::vector<uint8_t> CopyRoute(const uint8_t* route);

}  // namespace kelvaro
