// The robot as it stands in the maze at a pose: its body outline, its two wheels and every IR ray
// out to the wall it meets, in the world's millimetres. The world casts its sensors' rays through
// SensorPoint and RayAngle, so a drawing of the rays shows what the firmware read.
#pragma once

#include <array>
#include <vector>

#include "robot/maze_geometry.h"
#include "robot/robot_description.h"
#include "robot/world.h"

namespace kelvaro::robot {

// Where a sensor sits in the world at `pose`.
Point SensorPoint(const IrSensor& ir, const Pose& pose);
// The direction of the sensor's ray `ray` (0..rays-1), radians counter-clockwise from east.
double RayAngle(const IrSensor& ir, const Pose& pose, int ray);

struct RobotFigure {
  struct Ray {
    Point from;
    Point to;  // the wall it meets, or the end of the sensor's range
    bool hit = false;
    int sensor = 0;
  };
  std::vector<Point> body;                       // the outline, counter-clockwise
  std::array<std::array<Point, 4>, 2> wheels{};  // left then right, each a rectangle
  std::vector<Ray> rays;
};

RobotFigure FigureAt(const RobotDescription& robot, const MazeGeometry& maze, const Pose& pose);

}  // namespace kelvaro::robot
