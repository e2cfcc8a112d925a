// The simulated robot in its maze: a differential drive pushed by two DC motors, tyres that slip
// above the friction limit, walls and posts it cannot pass, and the encoders, gyro and IR sensors
// its firmware reads. Step advances one 1 ms tick; the same maze, robot, actuators and seed give
// the same run bit for bit.
//
// Frames: the world's is maze_geometry.h's (x east, y north, mm); headings are radians
// counter-clockwise from east. The robot starts with its axle's centre on the start cell's centre,
// facing north; its back is then half a cell less its rear extent from the south wall's centre
// line, not against the wall.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "maze/grid.h"
#include "robot/maze_geometry.h"
#include "robot/noise.h"
#include "robot/robot_description.h"
#include "robot/robot_io.h"
#include "robot/trace.h"

namespace kelvaro::robot {

// The maze's geometry a robot runs in: the size's own (DimensionsFor) unless the robot overrides
// it.
MazeDimensions DimensionsOf(const RobotDescription& robot, int width, int height);

struct Pose {
  double x_mm = 0.0;
  double y_mm = 0.0;
  double heading_rad = 0.0;
};

// The moment the body first touched something, and where it stopped.
struct Collision {
  std::int64_t tick = 0;  // the tick during which it hit
  double time_s = 0.0;    // within that tick, to a fraction of a sub-step
  Pose where;
  Obstacle what;
};

class World {
 public:
  // Integration sub-steps per tick: the motors' back-EMF and the tyres' slip stay stable with a
  // quarter millisecond.
  static constexpr int kSubsteps = 4;

  // The geometry is the size's own (DimensionsFor) unless the robot overrides it.
  World(const WallMap& walls, int width, int height, const RobotDescription& robot,
        std::uint64_t seed);

  // One tick: the actuators act for 1 ms, then the sensors are read.
  SensorReadings Step(const Actuators& actuators);

  std::int64_t tick() const { return tick_; }
  const Pose& pose() const { return pose_; }
  double speed_mm_s() const { return v_ * 1000.0; }
  double yaw_rate_rad_s() const { return w_; }
  // Wheel turning speeds, forward positive; a slipping wheel turns faster or slower than it rolls.
  double left_wheel_rad_s() const { return wheel_[0]; }
  double right_wheel_rad_s() const { return wheel_[1]; }
  bool slipping(int wheel) const { return slipping_[static_cast<std::size_t>(wheel)]; }
  const std::vector<Collision>& collisions() const { return collisions_; }
  bool in_contact() const { return contact_; }
  int cell() const { return maze_.CellAt({pose_.x_mm, pose_.y_mm}); }
  const MazeGeometry& maze() const { return maze_; }
  const SensorReadings& readings() const { return readings_; }
  // This tick's record, for the host to write and hash.
  TraceRecord Trace() const;

 private:
  void Substep(double dt, double leftVolts, double rightVolts);
  void Move(double dt);
  void Outline(const Pose& p, Point* out) const;
  void ReadSensors();

  RobotDescription robot_;
  MazeGeometry maze_;
  Noise noise_;
  // Drive constants in SI units.
  double mass_, inertia_, radius_, halfTrack_, gear_, kt_, ke_, resistance_, wheelInertia_;
  double maxTyreForce_;
  std::array<BodyPoint, kMaxOutlinePoints> outline_{};
  int outlineCount_ = 0;

  std::int64_t tick_ = 0;
  int substep_ = 0;  // within the tick, while stepping
  Pose pose_;
  double v_ = 0.0;                      // m/s forward
  double w_ = 0.0;                      // rad/s counter-clockwise
  std::array<double, 2> wheel_{};       // rad/s, left then right
  std::array<double, 2> wheelAngle_{};  // rad since the start
  std::array<bool, 2> slipping_{};
  bool contact_ = false;
  std::vector<Collision> collisions_;
  SensorReadings readings_;
};

}  // namespace kelvaro::robot
