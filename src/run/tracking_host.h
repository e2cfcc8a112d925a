// A headless host that also keeps the mouse's track: every cell it steps into, with its heading, in
// the order the run drew them. The run loop is the same; only the drawing is recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "run/exploration_run.h"

namespace kelvaro {

struct TrackStep {
  int32_t cell = 0;
  uint8_t heading = 0;  // the direction code the mouse moved in to enter the cell
  bool operator==(const TrackStep&) const = default;
};

class TrackingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void DrawMouse(int32_t cell, uint8_t heading) override { track_.push_back({cell, heading}); }
  const std::vector<TrackStep>& Track() const { return track_; }

 private:
  std::vector<TrackStep> track_;
};

}  // namespace kelvaro
