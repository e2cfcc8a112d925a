// The robot's figure: its body-frame shapes turned and moved to the pose.
#include "robot/robot_figure.h"

#include <cmath>
#include <numbers>

namespace kelvaro::robot {

namespace {

// Turns the point counter-clockwise by the heading, then shifts it by the position. At a heading
// of 90 degrees, body point (10, 0) lands 10 mm north of the axle's centre.
Point Place(const Pose& pose, double x, double y) {
  const double c = std::cos(pose.heading_rad), s = std::sin(pose.heading_rad);
  return {pose.x_mm + c * x - s * y, pose.y_mm + s * x + c * y};
}

}  // namespace

Point SensorPoint(const IrSensor& ir, const Pose& pose) { return Place(pose, ir.at.x, ir.at.y); }

double RayAngle(const IrSensor& ir, const Pose& pose, int ray) {
  const double beam = pose.heading_rad + ir.angle_deg * (std::numbers::pi / 180);
  // Three rays over 10 degrees get offsets of -5, 0 and 5. A single ray is handled apart, since
  // rays - 1 would divide by zero.
  const double offset =
      ir.rays > 1 ? ir.spread_deg * (static_cast<double>(ray) / (ir.rays - 1) - 0.5) : 0.0;
  return beam + offset * (std::numbers::pi / 180);
}

RobotFigure FigureAt(const RobotDescription& robot, const MazeGeometry& maze, const Pose& pose) {
  RobotFigure figure;
  for (const BodyPoint& p : robot.outline) figure.body.push_back(Place(pose, p.x, p.y));
  // The description gives no tyre width; a third of the radius reads as a wheel at any size.
  const double r = robot.wheel_radius_mm;
  const double half = robot.track_mm / 2;
  const double w = r / 3;
  for (int side = 0; side < 2; ++side) {
    const double y = side == 0 ? half : -half;
    // Corners run counter-clockwise from the rear right, and y is positive to the left, so side 0
    // is the left wheel.
    figure.wheels[static_cast<std::size_t>(side)] = {Place(pose, -r, y - w), Place(pose, r, y - w),
                                                     Place(pose, r, y + w), Place(pose, -r, y + w)};
  }
  // Sensors past kMaxIrSensors get no rays, even if the description holds more.
  for (std::size_t k = 0; k < robot.ir.size() && k < static_cast<std::size_t>(kMaxIrSensors); ++k) {
    const IrSensor& ir = robot.ir[k];
    const Point from = SensorPoint(ir, pose);
    for (int i = 0; i < ir.rays; ++i) {
      const double angle = RayAngle(ir, pose, i);
      const double dx = std::cos(angle), dy = std::sin(angle);
      const auto hit = maze.Cast(from, dx, dy, ir.range_mm);
      // With nothing in range the ray is kept at full length and marked as no hit.
      const double d = hit ? hit->distance : ir.range_mm;
      figure.rays.push_back(
          {from, {from.x + dx * d, from.y + dy * d}, hit.has_value(), static_cast<int>(k)});
    }
  }
  return figure;
}

}  // namespace kelvaro::robot
