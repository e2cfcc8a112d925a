// The mouse program's layers of the maze picture.
#include "picture/mouse_layers.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "picture/maze_layers.h"
#include "picture/paint_tools.h"
#include "picture/picture_canvas.h"
#include "picture/run_picture.h"

namespace kelvaro {

namespace {

// Paints a mouse program's view of the maze and maps a pixel back to its cell.
// DrawMouseProgramView stacks the layers from background to mouse, each straight over the last, so
// its call order decides what stays visible. Wall layers stamp pixels from the shared stroke
// cache, with Sides first splitting the program's marks by the true walls. The half-cell path is
// not in that stack and needs its own call.
constexpr int kTrueWallWidth = 1;
constexpr int kWrongWallWidth = 3;
constexpr int kPathWidth = 3;
// Type sizes tried for cell texts, largest first, in pixels.
constexpr int kLargestText = 12;
constexpr int kSmallestText = 6;
// Room left inside a cell for a text: the walls take two pixels on either side.
constexpr int kTextRoom = kMinPitch - 4;

// QRect counts both corner points as inside, so the grid lines on all four sides belong to the
// rectangle and neighbouring cells overlap there. Pixel y shrinks northwards, which makes the line
// of y + 1 the top.
QRect CellRect(int x, int y) {
  return QRect(QPoint(GridLineX(x), GridLineY(y + 1)), QPoint(GridLineX(x + 1), GridLineY(y)));
}

// The walls of `walls` on the sides where `keep` says so, in both nibbles.
template <typename Keep>
WallMap Sides(const WallMap& a, const WallMap& b, Keep keep) {
  WallMap out{};
  for (int cell = 0; cell < kCells; ++cell)
    for (const uint8_t side : kDirections)
      if (keep(IsWalled(a[cell], side), IsWalled(b[cell], side))) out[cell] |= side;
  return out;
}

// Strokes of one side of a cell of either pitch, as PaintWalls draws them.
void StampSides(QImage& picture, const WallMap& walls, int width, const QColor& colour) {
  StrokeCache& strokes = SharedStrokes();
  PixelCanvas canvas(picture);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const uint8_t w = walls[CellIndex(x, y)];
      if (w == 0) continue;
      const int west = GridLineX(x), east = GridLineX(x + 1);
      const int south = GridLineY(y), north = GridLineY(y + 1);
      if (IsWalled(w, kWest))
        canvas.Stamp({west, south}, strokes.LinePixels({0, north - south}, width), colour);
      if (IsWalled(w, kNorth))
        canvas.Stamp({west, north}, strokes.LinePixels({east - west, 0}, width), colour);
      if (IsWalled(w, kEast))
        canvas.Stamp({east, north}, strokes.LinePixels({0, south - north}, width), colour);
      if (IsWalled(w, kSouth))
        canvas.Stamp({east, south}, strokes.LinePixels({west - east, 0}, width), colour);
    }
  }
}

QFont TextFont(int pixelSize) {
  QFont font = LabelFont();
  font.setPixelSize(pixelSize);
  return font;
}

// By perceived brightness: yellow and green are light, blue and red are dark.
bool IsLight(const QColor& c) { return 299 * c.red() + 587 * c.green() + 114 * c.blue() >= 150000; }

QPoint PointOf(mouse::HalfPoint p) { return ToQPoint(LatticePoint(p.u, p.v)); }

}  // namespace

// Codes are case-sensitive: 'b' is (0, 0, 255), 'B' the darker (0, 0, 139). Without a colour
// PaintCellColours leaves the cell unfilled and PaintCellTexts writes in white.
std::optional<QColor> ProtocolColour(char code) {
  switch (code) {
    case 'k':
      return QColor(0, 0, 0);
    case 'b':
      return QColor(0, 0, 255);
    case 'a':
      return QColor(128, 128, 128);
    case 'c':
      return QColor(0, 255, 255);
    case 'g':
      return QColor(0, 255, 0);
    case 'o':
      return QColor(255, 165, 0);
    case 'r':
      return QColor(255, 0, 0);
    case 'w':
      return QColor(255, 255, 255);
    case 'y':
      return QColor(255, 255, 0);
    case 'B':
      return QColor(0, 0, 139);
    case 'C':
      return QColor(0, 139, 139);
    case 'A':
      return QColor(64, 64, 64);
    case 'G':
      return QColor(0, 100, 0);
    case 'O':
      return QColor(255, 140, 0);
    case 'R':
      return QColor(139, 0, 0);
    case 'V':
      return QColor(148, 0, 211);
    case 'Y':
      return QColor(204, 204, 0);
    default:
      return std::nullopt;
  }
}

void PaintCellColours(QImage& picture, const mouse::MouseMarks& marks) {
  QPainter painter(&picture);
  BeginAliased(painter);
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kColumns; ++y)
      if (const auto colour = ProtocolColour(marks.colour(CellIndex(x, y))))
        painter.fillRect(CellRect(x, y), *colour);
}

void PaintTrueWalls(QImage& picture, const WallMap& truth) {
  StampSides(picture, truth, kTrueWallWidth, kTrueWallColour);
}

// Splits the marks into two sets with no side in common: a cell marked north and east where the
// truth has only north gets a full north wall and a thinner magenta east line. The wrong marks
// come second, so they lie over the posts PaintWalls sets.
void PaintProgramWalls(QImage& picture, const WallMap& marks, const WallMap& truth) {
  PaintWalls(picture, Sides(marks, truth, [](bool m, bool t) { return m && t; }));
  StampSides(picture, Sides(marks, truth, [](bool m, bool t) { return m && !t; }), kWrongWallWidth,
             kWrongWallColour);
}

// The result depends on the text alone, since kTextRoom takes the narrower pitch for every cell;
// that lets the text be the cache key. The table is shared without a lock, so calls have to come
// one at a time.
FittedText FitCellText(const QString& text) {
  // A flood-fill program writes the same few numbers again and again.
  static QHash<QString, FittedText> fitted;
  if (const auto it = fitted.constFind(text); it != fitted.constEnd()) return *it;
  FittedText fit{kSmallestText, text};
  for (int size = kLargestText; size >= kSmallestText; --size) {
    if (QFontMetrics(TextFont(size)).horizontalAdvance(text) <= kTextRoom) {
      fit.pixelSize = size;
      break;
    }
    // Reached only when the text is too wide even at the smallest size, as a fit has already left
    // the loop; pixelSize then keeps its initial kSmallestText.
    if (size == kSmallestText)
      fit.shown = QFontMetrics(TextFont(size)).elidedText(text, Qt::ElideRight, kTextRoom);
  }
  // Checked before inserting, so the table peaks at 4097 entries and then starts over.
  if (fitted.size() > 4096) fitted.clear();
  fitted.insert(text, fit);
  return fit;
}

void PaintCellTexts(QImage& picture, const mouse::MouseMarks& marks) {
  QPainter painter(&picture);
  BeginAliased(painter);
  int fontSize = 0;
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const int cell = CellIndex(x, y);
      const std::string& text = marks.text(cell);
      if (text.empty()) continue;
      const FittedText fit = FitCellText(QString::fromStdString(text));
      if (fit.pixelSize != fontSize) {
        fontSize = fit.pixelSize;
        painter.setFont(TextFont(fontSize));
      }
      const auto fill = ProtocolColour(marks.colour(cell));
      // Yellow weighs 299 * 255 + 587 * 255 = 225930, above 150000, and takes black ink; red
      // weighs 76245 and takes white.
      painter.setPen(fill && IsLight(*fill) ? Qt::black : Qt::white);
      painter.drawText(CellRect(x, y), Qt::AlignCenter, fit.shown);
    }
  }
}

void PaintHalfCellMouse(QImage& picture, const mouse::HalfPose& pose) {
  const int h = kMouseHalf;
  // The outline heading north, tip third, as the maze window's marker; turned to the heading.
  const std::array<QPointF, 5> north = {QPointF(h, h), QPointF(h, 0), QPointF(0, -h),
                                        QPointF(-h, 0), QPointF(-h, h)};
  QTransform turn;
  // With y pointing down, a positive angle turns clockwise: 90 degrees takes the tip from (0, -h)
  // to (h, 0), which is east.
  turn.rotate(HeadingDegrees(pose.heading));
  const QPoint at = PointOf(pose.at);
  std::array<QPoint, 5> shape;
  for (size_t i = 0; i < shape.size(); ++i) {
    const QPointF p = turn.map(north[i]);
    shape[i] =
        at + QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
  }
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setPen(RoundPen(kMouseColour, kMouseWidth));
  for (size_t i = 0; i < shape.size(); ++i)
    painter.drawLine(shape[i], shape[(i + 1) % shape.size()]);
}

void PaintHalfCellPath(QImage& picture, const std::vector<std::vector<mouse::HalfPoint>>& path,
                       const QColor& colour) {
  QPainter painter(&picture);
  BeginAliased(painter);
  painter.setPen(RoundPen(colour, kPathWidth));
  for (const auto& run : path) {
    // A single point has no segment, and a zero-length line would draw nothing, so it gets a dot.
    // An empty run draws nothing, and separate runs are not joined.
    if (run.size() == 1) Dot(painter, PointOf(run.front()), kPathWidth, colour);
    for (size_t i = 1; i < run.size(); ++i) painter.drawLine(PointOf(run[i - 1]), PointOf(run[i]));
  }
}

void DrawMouseProgramView(QImage& picture, const WallMap& programWalls, const WallMap& truth,
                          const mouse::MouseMarks& marks, std::span<const int32_t> goals,
                          const mouse::HalfPose& mouse, bool heatMap) {
  PaintBackground(picture);
  PaintCellColours(picture, marks);
  if (heatMap) DrawHeatMap(picture, marks.entries());
  // The thin true lines go first so that the program's correct marks cover them; what stays grey
  // is a wall it has not marked.
  PaintTrueWalls(picture, truth);
  PaintProgramWalls(picture, programWalls, truth);
  PaintVisitedMarks(picture, marks.visited());
  // The labels over the texts: "S" and "G" stay readable, a cell's text is in its tool tip.
  PaintCellTexts(picture, marks);
  PaintStartAndGoalLabels(picture, goals);
  PaintHalfCellMouse(picture, mouse);
}

std::optional<std::pair<int, int>> CellAtPixel(int px, int py) {
  // A cell owns its west and south grid lines, so a pixel on a shared line belongs to the cell
  // east or north of it. The bounds follow the same rule, which also makes both searches below end
  // inside the grid.
  if (px < GridLineX(0) || px >= GridLineX(kColumns) || py <= GridLineY(kColumns) ||
      py > GridLineY(0))
    return std::nullopt;
  int x = 0, y = 0;
  while (GridLineX(x + 1) <= px) ++x;
  while (GridLineY(y + 1) >= py) ++y;
  return std::pair{x, y};
}

}  // namespace kelvaro
