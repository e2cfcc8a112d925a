// The robot run's pictures and its timeline.
#include "ui/robot_record_view.h"

#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "ui/child_win.h"
#include "ui/robot_plot.h"
#include "ui/robot_run_dock.h"

namespace kelvaro {

namespace {

// A point of the trail per this many millimetres: finer than a pixel of the picture.
constexpr double kTrailStepMm = 1.0;

}  // namespace

// Resumes at `next`, so repeated calls look at each tick once. The distance is measured from the
// last pose kept, not from the previous tick, so slow motion still adds up: at 0.4 mm a tick in a
// straight line, ticks 0 and 3 are kept. Turning on the spot adds no pose.
void RobotTrail::Follow(std::span<const robot::RobotRecordTick> ticks, std::size_t upTo) {
  for (; next <= upTo && next < ticks.size(); ++next) {
    const robot::TraceRecord& t = ticks[next].trace;
    if (!poses.empty() &&
        std::hypot(t.x_mm - poses.back().x_mm, t.y_mm - poses.back().y_mm) < kTrailStepMm)
      continue;
    poses.push_back({t.x_mm, t.y_mm, t.heading_rad});
  }
}

robot::RobotFigure RobotScene::Paint(QImage& picture, std::span<const robot::RobotRecordTick> ticks,
                                     std::size_t index, RobotTrail& trail) const {
  // `index` must be a valid tick and the trail must not have gone past it, since Follow only moves
  // forward.
  trail.Follow(ticks, index);
  picture = base;
  const double cell = geometry.dimensions().cell_mm;
  const robot::TraceRecord& t = ticks[index].trace;
  std::vector<RobotPose> poses = trail.poses;
  // The trail may end up to a step short of the robot, so the exact pose closes the gap, in a copy
  // that leaves the trail's spacing alone.
  poses.push_back({t.x_mm, t.y_mm, t.heading_rad});
  DrawRobotTrack(picture, poses, cell);
  robot::RobotFigure figure = robot::FigureAt(robot, geometry, {t.x_mm, t.y_mm, t.heading_rad});
  DrawRobotFigure(picture, figure, cell);
  return figure;
}

RobotRecordSource::RobotRecordSource(std::vector<robot::RobotRecordTick> ticks,
                                     std::shared_ptr<RobotScene> scene, TMDIChild& view,
                                     RobotRunDock* dock, QStatusBar* status)
    : ticks_(std::move(ticks)),
      scene_(std::move(scene)),
      view_(view),
      dock_(dock),
      status_(status) {}

void RobotRecordSource::Show(int step, const RunPictureLayers&) {
  // The clamp needs at least one tick; RobotRunCommand::Finished checks that before it makes a
  // source.
  const auto index = static_cast<std::size_t>(std::clamp(step, 0, LastStep()));
  // Back in time the trail starts again from the first tick.
  if (trail_.next > index + 1) trail_ = {};
  view_.Paint([&](QImage& picture) { scene_->Paint(picture, ticks_, index, trail_); });
  const std::int64_t tick = ticks_[index].trace.tick;
  if (dock_) {
    dock_->Plot->Show(ticks_, static_cast<std::int64_t>(index));
    dock_->ShowTime(tick);
  }
  if (status_) status_->showMessage(RobotRunDock::TimeText(tick));
}

}  // namespace kelvaro
