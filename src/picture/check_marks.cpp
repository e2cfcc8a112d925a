// The maze check's marks, at the positions of the picture's geometry.
#include "picture/check_marks.h"

#include <QPainter>
#include <QPolygon>

#include "picture/picture_geometry.h"

namespace kelvaro {

namespace {

constexpr int kFaultWallWidth = 5;  // as wide as a wall, so a missing one shows as plainly
constexpr int kPostRing = 7;        // radius
constexpr int kCellTint = 110;

QPoint At(PicturePoint p) { return {p.x, p.y}; }

// The two ends of one side of a cell, on the half-cell lattice.
std::pair<QPoint, QPoint> SideEnds(const CellSide& s) {
  const int u = 2 * s.x, v = 2 * s.y;
  switch (s.side) {
    case kNorth:
      return {At(LatticePoint(u, v + 2)), At(LatticePoint(u + 2, v + 2))};
    case kEast:
      return {At(LatticePoint(u + 2, v)), At(LatticePoint(u + 2, v + 2))};
    case kSouth:
      return {At(LatticePoint(u, v)), At(LatticePoint(u + 2, v))};
    default:
      return {At(LatticePoint(u, v)), At(LatticePoint(u, v + 2))};
  }
}

}  // namespace

void PaintRuleFaults(QImage& picture, const MazeCheck& check) {
  QPainter painter(&picture);
  QColor tint = kFaultColour;
  tint.setAlpha(kCellTint);
  const QPen wallPen(kFaultColour, kFaultWallWidth, Qt::SolidLine, Qt::RoundCap);
  for (const RuleResult& rule : check.rules) {
    if (rule.pass) continue;
    if (rule.rule == MazeRule::kNoWallFollower) {
      // The route itself is the fault: a line, so the cells it passes stay readable.
      QPolygon route;
      for (const int cell : rule.cells) route << At(CellCentrePoint(CellX(cell), CellY(cell)));
      painter.setPen(QPen(kFaultColour, 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(route);
    } else {
      for (const int cell : rule.cells) {
        const int x = CellX(cell), y = CellY(cell);
        painter.fillRect(QRect(QPoint(GridLineX(x) + 3, GridLineY(y + 1) + 3),
                               QPoint(GridLineX(x + 1) - 3, GridLineY(y) - 3)),
                         tint);
      }
    }
    painter.setPen(wallPen);
    for (const CellSide& wall : rule.walls) {
      const auto [from, to] = SideEnds(wall);
      painter.drawLine(from, to);
    }
    painter.setPen(QPen(kFaultColour, 3));
    painter.setBrush(Qt::NoBrush);
    for (const Post& post : rule.posts)
      painter.drawEllipse(At(LatticePoint(2 * post.x, 2 * post.y)), kPostRing, kPostRing);
  }
}

}  // namespace kelvaro
