// One tick of a robot run as the host writes it (pose, wheel speeds, contact and the readings the
// firmware got), and a hash over a whole run's records: two runs with the same maze, robot,
// firmware and seed give the same hash.
#pragma once

#include <cstdint>

#include "robot/robot_io.h"

namespace kelvaro::robot {

struct TraceRecord {
  std::int64_t tick = 0;
  double x_mm = 0.0;
  double y_mm = 0.0;
  double heading_rad = 0.0;  // counter-clockwise from east
  double left_wheel_rad_s = 0.0;
  double right_wheel_rad_s = 0.0;
  bool contact = false;
  SensorReadings sensors;
};

// FNV-1a over every field's bits, field by field (padding never enters).
class TraceHash {
 public:
  void Add(const TraceRecord& record);
  std::uint64_t value() const { return hash_; }

 private:
  void Mix(std::uint64_t word);
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace kelvaro::robot
