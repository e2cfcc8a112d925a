// Drawing into the retained maze picture. Everything is drawn without smoothing and replaces the
// pixels it covers; wide lines have round ends.
#include "ui/maze_drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/adach.h"

namespace kelvaro {

namespace {

const QColor kBackground(0, 0, 0);
const QColor kWallColour(255, 0, 0);
const QColor kVisitedColour(0, 128, 0);
const QColor kTextColour(255, 255, 255);
const QColor kRouteColour(255, 255, 255);
const QColor kHighlightColour(0, 0, 255);
const QColor kMouseColour(255, 255, 0);
constexpr int kWallWidth = 5;
constexpr int kVisitedWidth = 12;
constexpr int kRouteWidth = 3;
constexpr int kMouseWidth = 2;
constexpr int kMouseHalf = 8;
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch

int WestEdge(int x) { return GridPos(x) + 2; }
int SouthEdge(int y) { return 722 - GridPos(y); }

void Begin(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QPen RoundPen(const QColor& colour, int width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line of zero length with a round-ended pen: a filled disc as wide as the pen, covering the
// same pixels across as a line of that width through `centre`. Drawn span by span because the
// painter draws nothing for a zero-length line and rounds small ellipses unevenly.
void Dot(QPainter& painter, QPoint centre, int width, const QColor& colour) {
  const int first = -(width / 2);
  const double middle = first + (width - 1) / 2.0;
  const double radius = width / 2.0;
  for (int dy = first; dy < first + width; ++dy) {
    const double off = dy - middle;
    const double half = std::sqrt(std::max(0.0, radius * radius - off * off));
    const int from = static_cast<int>(std::ceil(middle - half));
    const int to = static_cast<int>(std::floor(middle + half));
    if (to >= from) painter.fillRect(centre.x() + from, centre.y() + dy, to - from + 1, 1, colour);
  }
}

// Text with its top-left corner at `corner`, on an opaque black box as tall as the font.
void BoxedText(QPainter& painter, QPoint corner, const QString& text) {
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.fillRect(corner.x(), corner.y(), metrics.horizontalAdvance(text), metrics.height(),
                   kBackground);
  painter.setPen(kTextColour);
  painter.drawText(corner.x(), corner.y() + metrics.ascent(), text);
}


// A repaint draws some four thousand posts and walls; through the painter that takes many
// milliseconds. An aliased stroke between whole pixels keeps its shape wherever it is drawn, so
// each kind (a post, a wall of a given offset) is rendered by the painter once and then copied.
const std::vector<QPoint>& DotPixels(int width) {
  static std::map<int, std::vector<QPoint>> cache;
  auto [it, fresh] = cache.try_emplace(width);
  if (fresh) {
    QImage scratch(64, 64, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
      QPainter painter(&scratch);
      Begin(painter);
      Dot(painter, QPoint(32, 32), width, Qt::white);
    }
    for (int y = 0; y < scratch.height(); ++y)
      for (int x = 0; x < scratch.width(); ++x)
        if (scratch.pixel(x, y) != QColor(Qt::black).rgb()) it->second.emplace_back(x - 32, y - 32);
  }
  return it->second;
}

const std::vector<QPoint>& WallPixels(QPoint delta) {
  static std::map<std::pair<int, int>, std::vector<QPoint>> cache;
  auto [it, fresh] = cache.try_emplace({delta.x(), delta.y()});
  if (fresh) {
    QImage scratch(96, 96, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
      QPainter painter(&scratch);
      Begin(painter);
      painter.setPen(RoundPen(Qt::white, kWallWidth));
      painter.drawLine(QPoint(48, 48), QPoint(48, 48) + delta);
    }
    for (int y = 0; y < scratch.height(); ++y)
      for (int x = 0; x < scratch.width(); ++x)
        if (scratch.pixel(x, y) != QColor(Qt::black).rgb()) it->second.emplace_back(x - 48, y - 48);
  }
  return it->second;
}

// The picture's pixels, for strokes copied straight into them.
struct Pixels {
  explicit Pixels(QImage& picture)
      : bits(picture.bits()), stride(picture.bytesPerLine()), width(picture.width()),
        height(picture.height()) {}
  uchar* bits;
  qsizetype stride;
  int width, height;
};

// Sets the pixels of a copied stroke at `at`, clipped to the picture.
void Stamp(const Pixels& picture, QPoint at, const std::vector<QPoint>& pixels, QRgb colour) {
  for (const QPoint& p : pixels) {
    const int x = at.x() + p.x(), y = at.y() + p.y();
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
    reinterpret_cast<QRgb*>(picture.bits + y * picture.stride)[x] = colour;
  }
}
}  // namespace

QImage NewMazePicture() {
  QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMeter);
  picture.setDotsPerMeterY(kDotsPerMeter);
  picture.fill(Qt::white);
  return picture;
}

QFont LabelFont() {
  QFont font;
  // A proportional Japanese gothic where installed; otherwise the system's default face.
  font.setFamilies(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPointSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void DrawMaze(QImage& picture, const MazeDocument& document,
              const std::array<int32_t, kMaxGoals>& goals) {
  picture.fill(kBackground);
  const Pixels pixels(picture);
  const QRgb red = kWallColour.rgb();
  const QRgb green = kVisitedColour.rgb();
  const std::vector<QPoint>& post = DotPixels(kWallWidth);
  const std::vector<QPoint>& mark = DotPixels(kVisitedWidth);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const uint8_t w = document.Walls[CellIndex(x, y)];
      const int west = WestEdge(x), east = WestEdge(x + 1);
      const int south = SouthEdge(y), north = SouthEdge(y + 1);
      // Round the cell from its south-west corner: each side is a wall or leaves a post.
      const std::array<QPoint, 4> corners = {QPoint(west, north), QPoint(east, north),
                                             QPoint(east, south), QPoint(west, south)};
      QPoint pen(west, south);
      for (int side = 0; side < 4; ++side) {
        if (IsWalled(w, kDirections[side])) {
          Stamp(pixels, pen, WallPixels(corners[side] - pen), red);
        } else {
          Stamp(pixels, corners[side], post, red);
        }
        pen = corners[side];
      }
      if (document.VisitedMarks[CellIndex(x, y)] != 0) Stamp(pixels, CellCentre(x, y), mark, green);
    }
  }
  QPainter painter(&picture);
  Begin(painter);
  painter.setFont(LabelFont());
  BoxedText(painter, LabelCorner(0, 0), QStringLiteral("S"));
  for (const int32_t goal : goals)
    BoxedText(painter, LabelCorner(goal / kColumns, goal % kColumns), QStringLiteral("G"));
}

void DrawRoute(QImage& picture, const uint8_t* route, int32_t startCell, uint8_t startHeading,
               int32_t highlight) {
  QPainter painter(&picture);
  Begin(painter);
  painter.setPen(RoundPen(highlight != 0 ? kHighlightColour : kRouteColour, kRouteWidth));
  int x = startCell / kColumns, y = startCell % kColumns;
  uint8_t heading = startHeading;
  QPoint pen = CellCentre(x, y);
  for (const uint8_t* element = route; *element != 0; --element) {
    const uint8_t code = *element;
    if (code & kRunBit) {
      const int n = code & kRunLengthMask;
      switch (heading) {
        case kWest:
          x -= n;
          break;
        case kNorth:
          y += n;
          break;
        case kEast:
          x += n;
          break;
        case kSouth:
          y -= n;
          break;
        default:
          break;
      }
      const QPoint next = CellCentre(x, y);
      if (next == pen) {
        Dot(painter, pen, kRouteWidth, painter.pen().color());
      } else {
        painter.drawLine(pen, next);
      }
      pen = next;
    } else if (code & kTurnRightBit) {
      heading = Rotate(heading, kTurnRight);
    } else if (code & kTurnLeftBit) {
      heading = Rotate(heading, kTurnLeft);
    } else {
      heading = Rotate(heading, kReverse);
    }
  }
}

void DrawStepMap(QImage& picture, const MazeDocument& document) {
  QPainter painter(&picture);
  Begin(painter);
  painter.setFont(LabelFont());
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const int32_t v = document.StepCounts[CellIndex(x, y)];
      if (v < kUnreached) BoxedText(painter, StepNumberCorner(x, y), QString::number(v));
    }
  }
}

void DrawMouse(QImage& picture, int32_t cell, uint8_t heading) {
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
  Begin(painter);
  painter.setPen(RoundPen(kMouseColour, kMouseWidth));
  for (int i = 0; i < 5; ++i) painter.drawLine(c + shape[i], c + shape[(i + 1) % 5]);
}

}  // namespace kelvaro
