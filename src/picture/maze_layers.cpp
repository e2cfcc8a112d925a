// The maze picture's layers, at the positions of the picture's geometry.
#include "picture/maze_layers.h"

#include <QPainter>
#include <QString>

#include "engine/adach.h"
#include "picture/paint_tools.h"
#include "picture/picture_canvas.h"

namespace kelvaro {

namespace {

constexpr int kWallWidth = 5;
constexpr int kVisitedWidth = 12;
constexpr int kRouteWidth = 3;
// Pixel sizes of the type for step numbers too wide for the label type.
constexpr int kLargestSmallNumber = 11;
constexpr int kSmallestNumber = 6;

}  // namespace

void PaintBackground(QImage& picture) { picture.fill(kBackgroundColour); }

void PaintWalls(QImage& picture, const WallMap& walls) {
  StrokeCache& strokes = SharedStrokes();
  const StrokePixels& post = strokes.DotPixels(kWallWidth);
  // The wall strokes of one side, for a column or row of either pitch: [side][pitch - kMinPitch].
  std::array<std::array<const StrokePixels*, 2>, 4> wall{};
  for (int extra = 0; extra < 2; ++extra) {
    const int pitch = kMinPitch + extra;
    wall[0][extra] = &strokes.LinePixels(QPoint(0, -pitch), kWallWidth);
    wall[1][extra] = &strokes.LinePixels(QPoint(pitch, 0), kWallWidth);
    wall[2][extra] = &strokes.LinePixels(QPoint(0, pitch), kWallWidth);
    wall[3][extra] = &strokes.LinePixels(QPoint(-pitch, 0), kWallWidth);
  }
  PixelCanvas canvas(picture);
  for (int x = 0; x < kColumns; ++x) {
    const int west = GridLineX(x), east = GridLineX(x + 1);
    for (int y = 0; y < kColumns; ++y) {
      const uint8_t w = walls[CellIndex(x, y)];
      const int south = GridLineY(y), north = GridLineY(y + 1);
      const std::array<QPoint, 4> corners = {QPoint(west, north), QPoint(east, north),
                                             QPoint(east, south), QPoint(west, south)};
      const std::array<int, 4> pitch = {south - north, east - west, south - north, east - west};
      // Round the cell from its south-west corner, the sides in the order of kDirections: each
      // side is a wall or leaves a post.
      QPoint pen(west, south);
      for (int side = 0; side < 4; ++side) {
        if (IsWalled(w, kDirections[side])) {
          canvas.Stamp(pen, *wall[side][pitch[side] - kMinPitch], kWallColour);
        } else {
          canvas.Stamp(corners[side], post, kWallColour);
        }
        pen = corners[side];
      }
    }
  }
}

void PaintVisitedMarks(QImage& picture, const ByteMap& marks) {
  const StrokePixels& mark = SharedStrokes().DotPixels(kVisitedWidth);
  PixelCanvas canvas(picture);
  for (int cell = 0; cell < kCells; ++cell)
    if (marks[cell] != 0) canvas.Stamp(CellCentre(cell), mark, kVisitedColour);
}

void PaintStartAndGoalLabels(QImage& picture, std::span<const int32_t> goals) {
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setFont(LabelFont());
  const auto label = [&](QPoint corner, const QString& text) {
    BoxedText(painter, corner, text, kTextColour, kBackgroundColour);
  };
  label(LabelCorner(CellX(kStartCell), CellY(kStartCell)), QStringLiteral("S"));
  // Goals outside the grid are drawn where the arithmetic puts them, clipped by the picture.
  for (const int32_t goal : goals)
    label(LabelCorner(goal / kColumns, goal % kColumns), QStringLiteral("G"));
}

void PaintRoute(QImage& picture, const RouteCode& route, int32_t startCell, uint8_t startHeading,
                const QColor& colour) {
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setPen(RoundPen(colour, kRouteWidth));
  int x = startCell / kColumns, y = startCell % kColumns;
  uint8_t heading = startHeading;
  QPoint pen = CellCentre(x, y);
  for (const RouteElement element : route) {
    if (element.IsRun()) {
      // A heading that is none of the four directions goes nowhere.
      const int n = element.RunLength();
      const int delta = MoveDelta(heading);
      x += n * (delta / kColumns);
      y += n * (delta % kColumns);
      const QPoint next = CellCentre(x, y);
      if (next == pen) {
        Dot(painter, pen, kRouteWidth, colour);
      } else {
        painter.drawLine(pen, next);
      }
      pen = next;
    }
    heading = element.HeadingAfter(heading);
  }
}

void PaintFastRun(QImage& picture, std::span<const motion::HalfPoint> waypoints,
                  const QColor& colour) {
  // A run that starts on its goal has nowhere to go and nothing to show.
  if (waypoints.size() < 2) return;
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setPen(RoundPen(colour, kRouteWidth));
  QPoint pen = ToQPoint(LatticePoint(waypoints.front().u, waypoints.front().v));
  for (const motion::HalfPoint p : waypoints.subspan(1)) {
    const QPoint next = ToQPoint(LatticePoint(p.u, p.v));
    painter.drawLine(pen, next);
    pen = next;
  }
}

void PaintStepNumbers(QImage& picture, const IntMap& steps) {
  QPainter painter(&picture);
  BeginAliased(painter);
  const QFont label = LabelFont();
  const QFontMetrics labelMetrics(label, &picture);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const int32_t v = steps[CellIndex(x, y)];
      if (v >= kUnreached) continue;
      const QString text = QString::number(v);
      const QPoint corner = StepNumberCorner(x, y);
      // Two digits have always reached into the east wall; a number that would reach past it
      // into the next cell takes a smaller type.
      const int room = GridLineX(x + 1) + 2 - corner.x();
      if (labelMetrics.horizontalAdvance(text) <= room) {
        painter.setFont(label);
        BoxedText(painter, corner, text, kTextColour, kBackgroundColour);
        continue;
      }
      // Three digits and more: a smaller type, between the walls and centred on the cell, cut
      // with an ellipsis where even the smallest is too wide.
      QFont small = label;
      const int left = GridLineX(x) + 3;
      const int inside = GridLineX(x + 1) - 2 - left;
      int size = kLargestSmallNumber;
      for (; size > kSmallestNumber; --size) {
        small.setPixelSize(size);
        if (QFontMetrics(small, &picture).horizontalAdvance(text) <= inside) break;
      }
      small.setPixelSize(size);
      painter.setFont(small);
      const QFontMetrics metrics(small, &picture);
      const QString shown = metrics.elidedText(text, Qt::ElideRight, inside);
      const int centreX = left + (inside - metrics.horizontalAdvance(shown)) / 2;
      BoxedText(painter, QPoint(centreX, CellCentre(x, y).y() - metrics.height() / 2), shown,
                kTextColour, kBackgroundColour);
    }
  }
}

void PaintMouse(QImage& picture, int32_t cell, uint8_t heading) {
  const QPoint c = CellCentre(cell / kColumns, cell % kColumns);
  const int h = kMouseHalf;
  // Offsets of the five points from the centre, the third being the tip.
  std::array<QPoint, 5> shape;
  if (heading & kWest) {
    shape = {QPoint(h, -h), QPoint(0, -h), QPoint(-h, 0), QPoint(0, h), QPoint(h, h)};
  } else if (heading & kNorth) {
    shape = {QPoint(h, h), QPoint(h, 0), QPoint(0, -h), QPoint(-h, 0), QPoint(-h, h)};
  } else if (heading & kEast) {
    shape = {QPoint(-h, h), QPoint(0, h), QPoint(h, 0), QPoint(0, -h), QPoint(-h, -h)};
  } else if (heading & kSouth) {
    shape = {QPoint(-h, -h), QPoint(-h, 0), QPoint(0, h), QPoint(h, 0), QPoint(h, -h)};
  } else {
    return;
  }
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setPen(RoundPen(kMouseColour, kMouseWidth));
  for (int i = 0; i < 5; ++i) painter.drawLine(c + shape[i], c + shape[(i + 1) % 5]);
}

}  // namespace kelvaro
