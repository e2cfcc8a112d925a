// A robot run in its view: what every picture of one run is drawn from, the trail its axle drove
// grown tick by tick, and the finished run on the view's timeline, a step a tick.
#pragma once

#include <QImage>
#include <QPointer>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "picture/robot_picture.h"
#include "robot/firmware/robot_record.h"
#include "robot/maze_geometry.h"
#include "robot/robot_description.h"
#include "robot/robot_figure.h"
#include "ui/run_timeline.h"

class QStatusBar;

namespace kelvaro {

class RobotRunDock;
class TMDIChild;

// The poses of a run's axle up to a tick, a point per millimetre moved.
struct RobotTrail {
  std::vector<RobotPose> poses;
  std::size_t next = 0;  // the first tick not looked at
  void Follow(std::span<const robot::RobotRecordTick> ticks, std::size_t upTo);
};

// The robot, the maze's geometry its rays meet, and the view's maze picture without the robot.
struct RobotScene {
  robot::RobotDescription robot;
  robot::MazeGeometry geometry;
  QImage base;

  // Paints tick `index` over the maze: the trail up to it and the robot's figure; the figure.
  robot::RobotFigure Paint(QImage& picture, std::span<const robot::RobotRecordTick> ticks,
                           std::size_t index, RobotTrail& trail) const;
};

class RobotRecordSource : public TimelineSource {
 public:
  // `view` holds the timeline and so outlives it; the dock's plot and time follow the step.
  RobotRecordSource(std::vector<robot::RobotRecordTick> ticks, std::shared_ptr<RobotScene> scene,
                    TMDIChild& view, RobotRunDock* dock, QStatusBar* status);

  int LastStep() const override { return static_cast<int>(ticks_.size()) - 1; }
  void Show(int step, const RunPictureLayers& layers) override;

 private:
  const std::vector<robot::RobotRecordTick> ticks_;
  std::shared_ptr<RobotScene> scene_;
  TMDIChild& view_;
  QPointer<RobotRunDock> dock_;
  QPointer<QStatusBar> status_;
  RobotTrail trail_;
};

}  // namespace kelvaro
