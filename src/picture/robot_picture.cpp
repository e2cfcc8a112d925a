// The robot's track and marker, drawn aliased as the rest of the picture is.
#include "picture/robot_picture.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "picture/maze_layers.h"
#include "picture/paint_tools.h"
#include "picture/picture_geometry.h"

namespace kelvaro {

QPointF RobotPicturePoint(double x_mm, double y_mm, double cellMm) {
  const double pitch = static_cast<double>(kGridSpan) / kColumns;
  return {kGridLeft + x_mm / cellMm * pitch, kGridBottom - y_mm / cellMm * pitch};
}

void DrawRobotRun(QImage& picture, std::span<const RobotPose> poses, double cellMm) {
  if (poses.empty()) return;
  QPainter painter(&picture);
  BeginAliased(painter);
  // Consecutive ticks lie a fraction of a pixel apart: a point per pixel moved is enough.
  QPolygonF track;
  for (const RobotPose& p : poses) {
    const QPointF at = RobotPicturePoint(p.x_mm, p.y_mm, cellMm);
    if (track.isEmpty() || std::abs(at.x() - track.back().x()) >= 1 ||
        std::abs(at.y() - track.back().y()) >= 1)
      track.append(at);
  }
  const QPointF last = RobotPicturePoint(poses.back().x_mm, poses.back().y_mm, cellMm);
  track.append(last);
  painter.setPen(QPen(kRobotTrackColour, 1));
  painter.drawPolyline(track);
  const double radius = 0.25 * kGridSpan / kColumns;
  painter.setPen(QPen(kMouseColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(last, radius, radius);
  const double h = poses.back().heading_rad;
  painter.drawLine(last, last + QPointF(std::cos(h), -std::sin(h)) * radius * 1.6);
}

}  // namespace kelvaro
