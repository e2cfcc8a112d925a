// The maze picture at its pixels: walls and posts, labels on their boxes, routes, step numbers and
// the mouse marker, each against the positions and colours the drawing promises.
#include "picture/maze_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <thread>
#include <vector>

#include "picture/mouse_layers.h"

using namespace kelvaro;

namespace {

using Goals = std::array<int32_t, kMaxGoals>;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kMagenta = qRgb(255, 0, 255);

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }
QRgb At(const QImage& image, QPoint p) { return At(image, p.x(), p.y()); }

int WestEdge(int x) { return GridPos(x) + 2; }
int SouthEdge(int y) { return 722 - GridPos(y); }

Goals AllGoals(int cell) { return {cell, cell, cell, cell}; }

// The opaque box a label or number stands on.
QRect TextBox(const QImage& picture, QPoint corner, const QString& text) {
  const QFontMetrics metrics(LabelFont(), &picture);
  return QRect(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

// The text alone, white on black, as it must appear inside its box.
QImage RenderedText(const QImage& like, const QString& text) {
  const QRect box = TextBox(like, QPoint(0, 0), text);
  QImage image(box.size(), QImage::Format_RGB32);
  image.setDotsPerMeterX(like.dotsPerMeterX());
  image.setDotsPerMeterY(like.dotsPerMeterY());
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setFont(LabelFont());
  painter.setPen(Qt::white);
  painter.drawText(0, QFontMetrics(LabelFont(), &image).ascent(), text);
  return image;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0);
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// Checks that every changed pixel lies within `reach` of the polyline, that every point along it
// has `colour`, and returns a description of the first fault.
QString CheckPolyline(const QImage& before, const QImage& after, const std::vector<QPoint>& line,
                      QRgb colour, double reach) {
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (At(before, x, y) == At(after, x, y)) continue;
      double d = 1e9;
      for (size_t i = 1; i < line.size(); ++i)
        d = std::min(d, DistanceToSegment(QPointF(x, y), line[i - 1], line[i]));
      if (d > reach) return QStringLiteral("stray pixel at (%1, %2)").arg(x).arg(y);
    }
  }
  for (size_t i = 1; i < line.size(); ++i) {
    const QPoint a = line[i - 1], b = line[i];
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int s = 0; s <= steps; ++s) {
      const QPoint p = a + (b - a) * s / std::max(steps, 1);
      if (At(after, p) != colour) return QStringLiteral("(%1, %2) not drawn").arg(p.x()).arg(p.y());
    }
  }
  return {};
}

// The repaint drawn wholly through the painter, stroke by stroke: what the copied strokes of
// DrawMaze must reproduce pixel for pixel.
QImage PainterDrawMaze(const MazeDocument& document) {
  QImage picture = NewMazePicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(0, 0, kPictureSize, kPictureSize, Qt::black);
  const QPen wall(QColor(255, 0, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  auto disc = [&](QPoint centre, int width, QColor colour) {
    // Spans of a disc as wide as the pen, as a zero-length round-capped line would cover.
    const int first = -(width / 2);
    const double middle = first + (width - 1) / 2.0, radius = width / 2.0;
    for (int dy = first; dy < first + width; ++dy) {
      const double half = std::sqrt(std::max(0.0, radius * radius - (dy - middle) * (dy - middle)));
      const int from = int(std::ceil(middle - half)), to = int(std::floor(middle + half));
      if (to >= from)
        painter.fillRect(centre.x() + from, centre.y() + dy, to - from + 1, 1, colour);
    }
  };
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kColumns; ++y) {
      const uint8_t w = document.Walls[CellIndex(x, y)];
      const int west = GridPos(x) + 2, east = GridPos(x + 1) + 2;
      const int south = 722 - GridPos(y), north = 722 - GridPos(y + 1);
      const QPoint corners[4] = {{west, north}, {east, north}, {east, south}, {west, south}};
      QPoint pen(west, south);
      for (int side = 0; side < 4; ++side) {
        painter.setPen(wall);
        if (w & kDirections[side]) {
          painter.drawLine(pen, corners[side]);
        } else {
          disc(corners[side], 5, QColor(255, 0, 0));
        }
        pen = corners[side];
      }
      if (document.VisitedMarks[CellIndex(x, y)]) disc(CellCentre(x, y), 12, QColor(0, 128, 0));
    }
  }
  return picture;
}

}  // namespace

class MazeDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  // First, while the strokes are not yet cached: the threads fill the cache together.
  void picturesDrawnOnSeveralThreadsAtOnceAreAlike();
  void wallsAndPosts_data();
  void wallsAndPosts();
  void labelsStandOnOpaqueBoxesAtTheGoals_data();
  void labelsStandOnOpaqueBoxesAtTheGoals();
  void routeRunsThroughCellCentres();
  void fastRunPassesSideMidpointsInItsStylesColour();
  void stepNumbersBelowUnreachedOnly();
  void wideStepNumbersStayInsideTheirCells_data();
  void wideStepNumbersStayInsideTheirCells();
  void startAndGoalLabelsStayOverCellTexts();
  void mouseMarker_data();
  void mouseMarker();
  void copiedStrokesMatchThePainter();
  void anyImageFormatGetsTheSamePicture();
  void aByteWithoutATurnBitKeepsTheLineStraight();
};

void MazeDrawingTest::wallsAndPosts_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("cell");
  QTest::addColumn<int>("wallByte");
  QTest::newRow("new 32x32 maze") << 32 << -1 << 0;
  QTest::newRow("new 16x16 maze") << 16 << -1 << 0;
  QTest::newRow("north wall in the high nibble only") << 0 << CellIndex(5, 5) << 0x20;
}

// Every one of the 33x33 posts is red, and every edge is red exactly where a cell on either side
// of it holds the wall (in either nibble), whatever the configured size.
void MazeDrawingTest::wallsAndPosts() {
  QFETCH(int, size);
  QFETCH(int, cell);
  QFETCH(int, wallByte);
  MazeDocument document;
  if (size > 0) document.Walls = NewMazeWalls(size, size);
  if (cell >= 0) document.Walls[cell] = static_cast<uint8_t>(wallByte);
  QImage picture = NewMazePicture();
  DrawMaze(picture, document, AllGoals(CellIndex(16, 16)));
  QCOMPARE(picture.size(), QSize(kPictureSize, kPictureSize));

  for (int i = 0; i <= kColumns; ++i)
    for (int j = 0; j <= kColumns; ++j)
      QVERIFY2(At(picture, WestEdge(i), SouthEdge(j)) == kRed,
               qPrintable(QStringLiteral("post %1,%2").arg(i).arg(j)));

  const auto& w = document.Walls;
  const auto has = [&](int x, int y, uint8_t side) {
    return x >= 0 && x < kColumns && y >= 0 && y < kColumns && IsWalled(w[CellIndex(x, y)], side);
  };
  // Sampled 4 pixels along each edge from its corner, clear of the posts' dots.
  QString fault;
  for (int x = 0; x <= kColumns && fault.isEmpty(); ++x) {
    for (int y = 0; y <= kColumns && fault.isEmpty(); ++y) {
      if (y < kColumns) {
        const bool walled = has(x, y, kWest) || has(x - 1, y, kEast);
        if ((At(picture, WestEdge(x), SouthEdge(y) - 4) == kRed) != walled)
          fault = QStringLiteral("vertical edge west of %1,%2").arg(x).arg(y);
      }
      if (x < kColumns) {
        const bool walled = has(x, y, kSouth) || has(x, y - 1, kNorth);
        if ((At(picture, WestEdge(x) + 4, SouthEdge(y)) == kRed) != walled)
          fault = QStringLiteral("horizontal edge south of %1,%2").arg(x).arg(y);
      }
    }
  }
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
  if (size == 16) QVERIFY(At(picture, WestEdge(20) + 4, SouthEdge(32)) == kBlack);
}

void MazeDrawingTest::labelsStandOnOpaqueBoxesAtTheGoals_data() {
  QTest::addColumn<Goals>("goals");
  QTest::addColumn<QPoint>("goalCell");
  QTest::newRow("default goals") << AllGoals(CellIndex(16, 16)) << QPoint(16, 16);
  QTest::newRow("goal 1 at 7,7 repeated") << AllGoals(CellIndex(7, 7)) << QPoint(7, 7);
}

// "S" and one "G" (drawn four times in one place) are the only white in the picture, each on a
// black box whose top-left corner is the label position: the green visited mark under the box is
// covered exactly up to its left and top edges.
void MazeDrawingTest::labelsStandOnOpaqueBoxesAtTheGoals() {
  QFETCH(Goals, goals);
  QFETCH(QPoint, goalCell);
  MazeDocument document;
  document.Walls = NewMazeWalls(kColumns, kColumns);
  document.VisitedMarks[0] = 1;
  document.VisitedMarks[CellIndex(goalCell.x(), goalCell.y())] = 1;
  QImage picture = NewMazePicture();
  DrawMaze(picture, document, goals);

  const QPoint sCorner = LabelCorner(0, 0);
  const QPoint gCorner = LabelCorner(goalCell.x(), goalCell.y());
  QCOMPARE(sCorner, QPoint(11, 709));
  if (goalCell == QPoint(16, 16)) QCOMPARE(gCorner, QPoint(371, 349));
  const QRect sBox = TextBox(picture, sCorner, QStringLiteral("S"));
  const QRect gBox = TextBox(picture, gCorner, QStringLiteral("G"));

  for (const auto& [corner, box, text] : {std::tuple{sCorner, sBox, QStringLiteral("S")},
                                          std::tuple{gCorner, gBox, QStringLiteral("G")}}) {
    QCOMPARE(At(picture, corner.x() - 1, corner.y() + 2), kGreen);
    QVERIFY(At(picture, corner.x(), corner.y() + 2) != kGreen);
    QCOMPARE(At(picture, corner.x() + 2, corner.y() - 1), kGreen);
    QVERIFY(At(picture, corner.x() + 2, corner.y()) != kGreen);
    const QImage want = RenderedText(picture, text);
    const QRect inside = box.intersected(picture.rect());
    QCOMPARE(picture.copy(inside), want.copy(inside.translated(-corner)));
  }
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      if (At(picture, x, y) == kWhite)
        QVERIFY2(sBox.contains(x, y) || gBox.contains(x, y),
                 qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(y)));
}

// From cell 0 heading north: run 2, turn right, run 3 gives (13,711)-(13,666)-(80,666); the
// highlight changes the colour only, and an empty route draws nothing.
void MazeDrawingTest::routeRunsThroughCellCentres() {
  const uint8_t route[] = {0, 0x83, 0x02, 0x82};  // read from the last element down
  const std::vector<QPoint> line = {{13, 711}, {13, 666}, {80, 666}};
  QImage before = NewMazePicture();
  before.fill(Qt::black);

  QImage white = before;
  DrawRoute(white, &route[3], 0, kNorth, 0);
  QCOMPARE(CheckPolyline(before, white, line, kWhite, 2.0), QString());

  QImage blue = before;
  DrawRoute(blue, &route[3], 0, kNorth, 1);
  QCOMPARE(CheckPolyline(before, blue, line, kBlue, 2.0), QString());
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      QCOMPARE(At(white, x, y) == kWhite, At(blue, x, y) == kBlue);

  QImage empty = before;
  DrawRoute(empty, &route[0], 0, kNorth, 1);
  QCOMPARE(empty, before);
}

// F45R D2 F45L S1 from the start cell: up to the side north of it, across two cells on the
// diagonal to the side south of cell (2, 3), through its centre and on one cell north.
void MazeDrawingTest::fastRunPassesSideMidpointsInItsStylesColour() {
  using motion::Move;
  using motion::MoveKind;
  const std::vector<Move> moves = {{MoveKind::kF45, 0, 1},
                                   {MoveKind::kDiagonal, 2, 0},
                                   {MoveKind::kF45, 0, -1},
                                   {MoveKind::kStraight, 2, 0}};
  const std::vector<QPoint> line = {{13, 711}, {13, 700}, {24, 689}, {47, 666},
                                    {58, 655}, {58, 644}, {58, 621}};
  QImage before = NewMazePicture();
  before.fill(Qt::black);
  const struct {
    motion::RouteStyle style;
    QRgb colour;
  } styles[] = {{motion::RouteStyle::kDiagonal, kMagenta},
                {motion::RouteStyle::kOrthogonal, kCyan}};
  // Half the pen's width, and half a pixel's diagonal for the pixels a slanted stroke takes in.
  const double reach = 1.5 + std::sqrt(0.5);
  for (const auto& s : styles) {
    QImage after = before;
    DrawFastRun(after, moves, s.style);
    QCOMPARE(CheckPolyline(before, after, line, s.colour, reach), QString());
  }
  QImage empty = before;
  DrawFastRun(empty, {}, motion::RouteStyle::kDiagonal);
  QCOMPARE(empty, before);
}

// Counts below 4095, negative ones too, are printed at their cells' number positions; 4095 and
// above leave the picture alone. The start cell's 0 covers the "S".
void MazeDrawingTest::stepNumbersBelowUnreachedOnly() {
  MazeDocument document;
  document.Walls = NewMazeWalls(kColumns, kColumns);
  document.StepCounts.fill(4095);
  document.StepCounts[CellIndex(9, 9)] = 5000;
  const struct { int x, y, value; } printed[] = {{0, 0, 0}, {5, 5, 94}, {20, 3, -1}};
  for (const auto& p : printed) document.StepCounts[CellIndex(p.x, p.y)] = p.value;

  QImage before = NewMazePicture();
  DrawMaze(before, document, AllGoals(CellIndex(16, 16)));
  QImage after = before;
  DrawStepMap(after, document);

  QList<QRect> boxes;
  for (const auto& p : printed) {
    const QString text = QString::number(p.value);
    const QPoint corner = StepNumberCorner(p.x, p.y);
    const QRect box = TextBox(after, corner, text);
    boxes << box;
    QCOMPARE(after.copy(box), RenderedText(after, text));
  }
  QCOMPARE(StepNumberCorner(0, 0), QPoint(5, 703));
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      if (At(before, x, y) != At(after, x, y))
        QVERIFY2(std::any_of(boxes.begin(), boxes.end(),
                             [&](const QRect& b) { return b.contains(x, y); }),
                 qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
  // The "S" under the start cell's number is gone.
  QVERIFY(after.copy(TextBox(after, LabelCorner(0, 0), "S")) !=
          before.copy(TextBox(before, LabelCorner(0, 0), "S")));
}

void MazeDrawingTest::wideStepNumbersStayInsideTheirCells_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("value");
  QTest::newRow("100") << 5 << 5 << 100;
  QTest::newRow("100 in a narrow column") << 20 << 5 << 100;
  QTest::newRow("999 in a narrow column") << 0 << 7 << 999;
  QTest::newRow("4094") << 12 << 20 << 4094;
  QTest::newRow("-100") << 31 << 31 << -100;
  QTest::newRow("too long for any type") << 3 << 3 << -1234567;
}

// Numbers that would reach into the next cell in the label type are drawn smaller, between the
// cell's walls: the walls and the neighbours are untouched, and the number is there.
void MazeDrawingTest::wideStepNumbersStayInsideTheirCells() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(int, value);
  MazeDocument document;
  document.Walls = NewMazeWalls(kColumns, kColumns);
  document.StepCounts.fill(4095);
  document.StepCounts[CellIndex(x, y)] = value;
  QImage before = NewMazePicture();
  DrawMaze(before, document, AllGoals(CellIndex(16, 16)));
  QImage after = before;
  DrawStepMap(after, document);
  // Inside the walls, which reach two pixels either side of a grid line.
  const QRect inside(QPoint(GridLineX(x) + 3, GridLineY(y + 1) + 3),
                     QPoint(GridLineX(x + 1) - 3, GridLineY(y) - 3));
  int changed = 0;
  for (int py = 0; py < kPictureSize; ++py) {
    for (int px = 0; px < kPictureSize; ++px) {
      if (At(before, px, py) == At(after, px, py)) continue;
      ++changed;
      QVERIFY2(inside.contains(px, py),
               qPrintable(QStringLiteral("changed at %1,%2").arg(px).arg(py)));
    }
  }
  QVERIFY(changed > 0);
}

// A mouse program's text in the start cell or a goal cell leaves the "S" and "G" as they are.
void MazeDrawingTest::startAndGoalLabelsStayOverCellTexts() {
  const int goal = CellIndex(7, 7);
  const auto draw = [&](bool texts) {
    mouse::MouseMarks marks;
    if (texts) {
      for (const int cell : {kStartCell, goal}) {
        mouse::MarkEffect text;
        text.kind = mouse::MarkEffect::kSetText;
        text.x = CellX(cell);
        text.y = CellY(cell);
        text.text = "888";
        marks.Apply(text);
      }
    }
    QImage picture = NewMazePicture();
    DrawMouseProgramView(picture, NewMazeWalls(16, 16), NewMazeWalls(16, 16), marks, AllGoals(goal),
                         mouse::HalfPose{}, false);
    return picture;
  };
  const QImage plain = draw(false), withTexts = draw(true);
  QVERIFY(plain != withTexts);
  const struct {
    int cell;
    const char* label;
  } labels[] = {{kStartCell, "S"}, {goal, "G"}};
  for (const auto& l : labels) {
    const QRect box = TextBox(plain, LabelCorner(CellX(l.cell), CellY(l.cell)), l.label);
    QCOMPARE(withTexts.copy(box), plain.copy(box));
  }
}

void MazeDrawingTest::mouseMarker_data() {
  QTest::addColumn<int>("heading");
  QTest::addColumn<QList<QPoint>>("offsets");  // the five points around the centre
  QTest::newRow("west") << int(kWest) << QList<QPoint>{{8, -8}, {0, -8}, {-8, 0}, {0, 8}, {8, 8}};
  QTest::newRow("north") << int(kNorth) << QList<QPoint>{{8, 8}, {8, 0}, {0, -8}, {-8, 0}, {-8, 8}};
  QTest::newRow("east") << int(kEast) << QList<QPoint>{{-8, 8}, {0, 8}, {8, 0}, {0, -8}, {-8, -8}};
  QTest::newRow("south") << int(kSouth)
                         << QList<QPoint>{{-8, -8}, {-8, 0}, {0, 8}, {8, 0}, {8, -8}};
  QTest::newRow("none") << 0 << QList<QPoint>{};
}

void MazeDrawingTest::mouseMarker() {
  QFETCH(int, heading);
  QFETCH(QList<QPoint>, offsets);
  for (const int cell : {0, CellIndex(20, 11)}) {
    const QPoint centre = CellCentre(cell / kColumns, cell % kColumns);
    QImage before = NewMazePicture();
    before.fill(Qt::black);
    QImage after = before;
    DrawMouse(after, cell, static_cast<uint8_t>(heading));
    if (offsets.isEmpty()) {
      QCOMPARE(after, before);
      continue;
    }
    std::vector<QPoint> outline;
    for (const QPoint& o : offsets) outline.push_back(centre + o);
    outline.push_back(outline.front());
    QCOMPARE(CheckPolyline(before, after, outline, kYellow, 1.5), QString());
    QCOMPARE(At(after, centre), kBlack);
  }
  if (heading == kNorth)
    QCOMPARE((std::vector<QPoint>{CellCentre(0, 0) + offsets[0], CellCentre(0, 0) + offsets[2]}),
             (std::vector<QPoint>{{21, 719}, {13, 703}}));
}

// Walls in every combination of sides and nibbles, with and without marks, against the painter.
void MazeDrawingTest::copiedStrokesMatchThePainter() {
  MazeDocument document;
  uint32_t seed = 12345;
  for (int c = 0; c < kCells; ++c) {
    seed = seed * 1103515245u + 12345u;
    document.Walls[c] = static_cast<uint8_t>(seed >> 16);
    document.VisitedMarks[c] = (seed >> 8) & 1 ? kMapSet : 0;
  }
  QImage fast = NewMazePicture();
  // Goals off the picture: only the strokes are compared, not the labels drawn over them.
  DrawMaze(fast, document, Goals{-100, -100, -100, -100});
  QImage painted = PainterDrawMaze(document);
  // The start label is drawn over the strokes either way: leave its box out.
  const QFontMetrics metrics(LabelFont(), &fast);
  const QRect label(LabelCorner(0, 0), QSize(metrics.horizontalAdvance("S"), metrics.height()));
  int differing = 0;
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      differing += !label.contains(x, y) && fast.pixel(x, y) != painted.pixel(x, y);
  QCOMPARE(differing, 0);
}

// A maze with every kind of stroke: walls of both pitches on all sides, posts and marks.
MazeDocument BusyMaze() {
  MazeDocument document;
  uint32_t seed = 2026;
  for (int c = 0; c < kCells; ++c) {
    seed = seed * 1103515245u + 12345u;
    document.Walls[c] = static_cast<uint8_t>(seed >> 16);
    document.VisitedMarks[c] = (seed >> 9) & 1 ? kMapSet : 0;
  }
  return document;
}

void MazeDrawingTest::picturesDrawnOnSeveralThreadsAtOnceAreAlike() {
  const MazeDocument document = BusyMaze();
  std::vector<QImage> pictures(4, NewMazePicture());
  {
    std::vector<std::jthread> threads;
    for (QImage& picture : pictures)
      threads.emplace_back([&] { DrawMaze(picture, document, AllGoals(CellIndex(16, 16))); });
  }
  QImage alone = NewMazePicture();
  DrawMaze(alone, document, AllGoals(CellIndex(16, 16)));
  for (const QImage& picture : pictures) QCOMPARE(picture, alone);
}

// The copied strokes write whole QRgb pixels: a picture of another format (fewer bytes a pixel,
// another byte order) must come out as the same picture in its own format, nothing written past
// its rows.
void MazeDrawingTest::anyImageFormatGetsTheSamePicture() {
  const MazeDocument document = BusyMaze();
  QImage reference = NewMazePicture();
  DrawMaze(reference, document, AllGoals(CellIndex(16, 16)));
  for (const QImage::Format format :
       {QImage::Format_RGB888, QImage::Format_RGBA8888, QImage::Format_ARGB32}) {
    QImage picture = NewMazePicture().convertToFormat(format);
    DrawMaze(picture, document, AllGoals(CellIndex(16, 16)));
    QCOMPARE(picture.format(), format);
    QCOMPARE(picture, reference.convertToFormat(format));
  }
}

// The tracer never writes a byte without the run bit and without a turn bit; the mouse follows it
// as nothing, and so does the line: run 2, that byte, run 3 is one straight line of 5 cells.
void MazeDrawingTest::aByteWithoutATurnBitKeepsTheLineStraight() {
  const uint8_t route[] = {0, 0x83, 0x40, 0x82};
  QImage before = NewMazePicture();
  before.fill(Qt::black);
  QImage after = before;
  DrawRoute(after, &route[3], 0, kNorth, 0);
  const std::vector<QPoint> line = {CellCentre(0, 0), CellCentre(0, 5)};
  QCOMPARE(CheckPolyline(before, after, line, kWhite, 2.0), QString());
}

QTEST_MAIN(MazeDrawingTest)
#include "maze_picture_test.moc"
