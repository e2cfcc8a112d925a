// A host that passes everything on to another host and keeps the mouse's track on the way: every
// cell it steps into, with its heading, in the order the run drew them. The run loop is the same;
// only the drawing is noted.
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

class TrackingHost : public RelayHost {
 public:
  using RelayHost::RelayHost;
  void DrawMouse(int32_t cell, uint8_t heading) override {
    track_.push_back({cell, heading});
    RelayHost::DrawMouse(cell, heading);
  }

  const std::vector<TrackStep>& Track() const { return track_; }

 private:
  std::vector<TrackStep> track_;
};

}  // namespace kelvaro
