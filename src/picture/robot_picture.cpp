// The robot's track and marker, drawn aliased as the rest of the picture is.
#include "picture/robot_picture.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "picture/maze_layers.h"
#include "picture/paint_tools.h"
#include "picture/picture_geometry.h"

namespace kelvaro {

// Places poses given in maze millimetres on the picture and paints over what is already there.
// Each routine maps its points through this scaling, which puts the south-west post on the
// crossing of the first grid lines at (2, 722) and subtracts y because pixels grow downwards: with
// 180 mm cells, (90, 90) lands at (13.25, 710.75). The run draws the track first and its marker on
// top; the figure is drawn on its own, from points instead of poses.
QPointF RobotPicturePoint(double x_mm, double y_mm, double cellMm) {
  const double pitch = static_cast<double>(kGridSpan) / kColumns;
  return {kGridLeft + x_mm / cellMm * pitch, kGridBottom - y_mm / cellMm * pitch};
}

void DrawRobotTrack(QImage& picture, std::span<const RobotPose> poses, double cellMm) {
  if (poses.empty()) return;
  QPainter painter(&picture);
  BeginAliased(painter);
  // Consecutive ticks lie a fraction of a pixel apart: a point per pixel moved is enough.
  QPolygonF track;
  for (const RobotPose& p : poses) {
    const QPointF at = RobotPicturePoint(p.x_mm, p.y_mm, cellMm);
    // Compares with the last point kept, not the previous pose, so slow movement adds up: at 0.4
    // pixels a tick, 0 is kept, 0.4 and 0.8 are skipped and 1.2 is kept.
    if (track.isEmpty() || std::abs(at.x() - track.back().x()) >= 1 ||
        std::abs(at.y() - track.back().y()) >= 1)
      track.append(at);
  }
  // The last pose goes in even if it moved less than a pixel, so the track ends where the marker
  // stands.
  track.append(RobotPicturePoint(poses.back().x_mm, poses.back().y_mm, cellMm));
  painter.setPen(QPen(kRobotTrackColour, 1));
  painter.drawPolyline(track);
}

void DrawRobotRun(QImage& picture, std::span<const RobotPose> poses, double cellMm) {
  if (poses.empty()) return;
  DrawRobotTrack(picture, poses, cellMm);
  QPainter painter(&picture);
  BeginAliased(painter);
  const QPointF last = RobotPicturePoint(poses.back().x_mm, poses.back().y_mm, cellMm);
  // A quarter of the pitch, 5.625 pixels; the heading line is 1.6 times that, 9 pixels, so it
  // sticks out of the ring.
  const double radius = 0.25 * kGridSpan / kColumns;
  painter.setPen(QPen(kMouseColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(last, radius, radius);
  const double h = poses.back().heading_rad;
  painter.drawLine(last, last + QPointF(std::cos(h), -std::sin(h)) * radius * 1.6);
}

void DrawRobotFigure(QImage& picture, const robot::RobotFigure& figure, double cellMm) {
  const auto at = [&](const robot::Point& p) { return RobotPicturePoint(p.x, p.y, cellMm); };
  QPainter painter(&picture);
  // The figure is a few pixels across: smoothed, or its thin rays and small wheels break up.
  painter.setRenderHint(QPainter::Antialiasing);
  QColor ray = kRobotRayColour;
  ray.setAlpha(170);
  painter.setPen(QPen(ray, 1));
  for (const robot::RobotFigure::Ray& r : figure.rays) painter.drawLine(at(r.from), at(r.to));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // Drawn after all the rays, so no ray crosses a dot.
  for (const robot::RobotFigure::Ray& r : figure.rays)
    if (r.hit) painter.drawEllipse(at(r.to), 1.2, 1.2);
  QPolygonF body;
  for (const robot::Point& p : figure.body) body << at(p);
  // Half transparent, so the rays that start under the body still show through it.
  QColor fill = kRobotBodyColour;
  fill.setAlpha(110);
  painter.setPen(QPen(kRobotBodyColour, 1.5));
  painter.setBrush(fill);
  painter.drawPolygon(body);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kRobotWheelColour);
  for (const auto& wheel : figure.wheels) {
    QPolygonF tyre;
    for (const robot::Point& p : wheel) tyre << at(p);
    painter.drawPolygon(tyre);
  }
}

}  // namespace kelvaro
