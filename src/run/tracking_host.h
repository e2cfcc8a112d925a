// A host that passes everything on to another host and keeps the mouse's track on the way: every
// cell it steps into, with its heading, in the order the run drew them. The run loop is the same;
// only the drawing is noted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "run/exploration_run.h"

namespace kelvaro {

struct TrackStep {
  int32_t cell = 0;
  uint8_t heading = 0;  // the direction code the mouse moved in to enter the cell
  bool operator==(const TrackStep&) const = default;
};

class TrackingHost : public RunHost {
 public:
  explicit TrackingHost(RunHost& inner) : inner_(inner) {}
  // Over a headless host of its own that senses `walls`.
  explicit TrackingHost(const WallMap& walls)
      : own_(std::make_unique<HeadlessHost>(walls)), inner_(*own_) {}
  bool Running() override { return inner_.Running(); }
  void ShowKnowledge(const TAdachForm& engine) override { inner_.ShowKnowledge(engine); }
  void Planned(const TAdachForm& engine, const PlanResult& plan) override {
    inner_.Planned(engine, plan);
  }
  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    inner_.DrawRoute(route, cell, heading);
  }
  void DrawMouse(int32_t cell, uint8_t heading) override {
    track_.push_back({cell, heading});
    inner_.DrawMouse(cell, heading);
  }
  void Wait() override { inner_.Wait(); }
  void ShowSteps(int32_t steps) override { inner_.ShowSteps(steps); }
  uint8_t TrueWalls(int32_t cell) override { return inner_.TrueWalls(cell); }

  const std::vector<TrackStep>& Track() const { return track_; }

 private:
  std::unique_ptr<HeadlessHost> own_;
  RunHost& inner_;
  std::vector<TrackStep> track_;
};

}  // namespace kelvaro
