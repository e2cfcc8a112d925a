// A simulated robot's run on the maze picture: the path its axle drove and the robot where it
// stood, from poses in the maze's millimetres (x east, y north, from the south-west post's centre):
// as a marker, or as its figure with body, wheels and IR rays.
#pragma once

#include <QColor>
#include <QImage>
#include <span>

#include "robot/robot_figure.h"

namespace kelvaro {

inline const QColor kRobotTrackColour(255, 160, 0);
// Light on the picture's black floor and apart from its red walls.
inline const QColor kRobotBodyColour(90, 170, 255);
inline const QColor kRobotWheelColour(210, 210, 210);
inline const QColor kRobotRayColour(0, 230, 230);

struct RobotPose {
  double x_mm = 0.0;
  double y_mm = 0.0;
  double heading_rad = 0.0;  // counter-clockwise from east
};

// The picture pixel of a point of a maze whose cells are `cellMm` apart.
QPointF RobotPicturePoint(double x_mm, double y_mm, double cellMm);

// The track through `poses` in order, one pixel wide, and the robot at the last one: a disc with
// a line pointing along its heading.
void DrawRobotRun(QImage& picture, std::span<const RobotPose> poses, double cellMm);

// The track alone.
void DrawRobotTrack(QImage& picture, std::span<const RobotPose> poses, double cellMm);

// The robot's body outline, its wheels and its IR rays; a ray that meets a wall ends in a dot.
void DrawRobotFigure(QImage& picture, const robot::RobotFigure& figure, double cellMm);

}  // namespace kelvaro
