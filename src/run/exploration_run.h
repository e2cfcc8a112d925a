// One exploration run from the engine reset to the end-of-run figures. The loop is written once;
// the desktop program, the command line and the tests each supply a host for what it shows and
// senses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/adach.h"
#include "run/run_settings.h"

namespace kelvaro {

class RunHost {
 public:
  virtual ~RunHost() = default;
  // The running flag, read exactly where the loop may end: a run that finds it 0 ends silently.
  virtual bool Running() = 0;
  // Before every plan: copy the engine's known walls and visited map into the mouse view, repaint
  // it.
  virtual void ShowKnowledge(const TAdachForm& engine) = 0;
  // Right after every call of the planner, before its route is drawn or followed: lets a host
  // see each plan's result and the maps it left. Showing nothing is the usual answer.
  virtual void Planned(const TAdachForm& /*engine*/, const PlanResult& /*plan*/) {}
  // Each route about to be followed, from the mouse's cell and heading (white).
  virtual void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) = 0;
  virtual void DrawMouse(int32_t cell, uint8_t heading) = 0;
  // The pacing wait after every cell step; pending events are handled here.
  virtual void Wait() = 0;
  virtual void ShowSteps(int32_t steps) = 0;
  // The true wall byte of a cell of the maze being explored, read at the moment of sensing.
  virtual uint8_t TrueWalls(int32_t cell) = 0;
};

struct RunResult {
  enum Outcome { kAborted, kComplete, kNoRoute };
  Outcome outcome = kAborted;
  int32_t steps = 0;
  int32_t plans = 0;  // calls of NextRoute
  int32_t routeLength = 0;
  int32_t turns = 0;
  bool hasRoute = false;           // ShortestRoute gave a route (complete runs only)
  int32_t routeIndex = 0;          // its first element in the engine's RouteBuf
  std::vector<uint8_t> routeCode;  // the same route in reading order, without the terminator
  int32_t finalCell = 0;
  uint8_t finalHeading = 0;
  bool cycleStop = false;
};

// The outcome as the record file and the command line's reports spell it.
const char* OutcomeName(RunResult::Outcome outcome);

// Reset of the engine for a run: pose, visited map, known walls, turn-cost mode, algorithm.
void ResetEngineForRun(TAdachForm& engine, const RunSettings& settings);

// Runs the plan-and-follow loop until the planner ends it or the host's running flag drops.
RunResult RunExploration(TAdachForm& engine, RunHost& host);

// The walls the mouse senses in its own frame (front, right, left; never the back) from the true
// wall byte of its cell and its heading.
uint8_t SenseWalls(uint8_t trueWalls, uint8_t heading);

// A host that senses a fixed maze and shows nothing: for the command line and the tests. It keeps
// its own copy of the maze, so it may be built from a temporary.
class HeadlessHost : public RunHost {
 public:
  explicit HeadlessHost(const WallMap& walls) : walls_(walls) {}
  bool Running() override { return true; }
  void ShowKnowledge(const TAdachForm&) override {}
  void DrawRoute(const uint8_t*, int32_t, uint8_t) override {}
  void DrawMouse(int32_t, uint8_t) override {}
  void Wait() override {}
  void ShowSteps(int32_t) override {}
  uint8_t TrueWalls(int32_t cell) override { return walls_[cell]; }

 private:
  WallMap walls_;
};

// A host that passes every call on to another, for hosts that only note something on the way and
// override just the calls they watch. Built over a maze instead, it passes on to a headless host of
// its own.
class RelayHost : public RunHost {
 public:
  explicit RelayHost(RunHost& inner) : inner_(inner) {}
  explicit RelayHost(const WallMap& walls)
      : own_(std::make_unique<HeadlessHost>(walls)), inner_(*own_) {}
  bool Running() override { return inner_.Running(); }
  void ShowKnowledge(const TAdachForm& engine) override { inner_.ShowKnowledge(engine); }
  void Planned(const TAdachForm& engine, const PlanResult& plan) override {
    inner_.Planned(engine, plan);
  }
  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    inner_.DrawRoute(route, cell, heading);
  }
  void DrawMouse(int32_t cell, uint8_t heading) override { inner_.DrawMouse(cell, heading); }
  void Wait() override { inner_.Wait(); }
  void ShowSteps(int32_t steps) override { inner_.ShowSteps(steps); }
  uint8_t TrueWalls(int32_t cell) override { return inner_.TrueWalls(cell); }

 private:
  std::unique_ptr<HeadlessHost> own_;
  RunHost& inner_;
};

}  // namespace kelvaro
