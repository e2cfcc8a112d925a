// The robot's figure and track on the maze picture: each part at the picture point of its
// millimetres and in its colour, over the black floor.
#include "picture/robot_picture.h"

#include <QtTest>
#include <algorithm>

using namespace kelvaro;

namespace {

constexpr double kCellMm = 180;

QImage Floor() {
  QImage picture(725, 725, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

// Millimetres in multiples of 8 fall on whole pixels: 22.5 pixels a 180 mm cell.
QColor At(const QImage& picture, double x_mm, double y_mm) {
  return picture.pixelColor(RobotPicturePoint(x_mm, y_mm, kCellMm).toPoint());
}

// The lightest red of the pixels around a point: a smoothed dot spreads over them.
int RedAround(const QImage& picture, double x_mm, double y_mm) {
  const QPoint at = RobotPicturePoint(x_mm, y_mm, kCellMm).toPoint();
  int red = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      red = std::max(red, picture.pixelColor(at + QPoint(dx, dy)).red());
  return red;
}

}  // namespace

class RobotPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void figurePartsStandWhereTheirMillimetresAre();
  void trackFollowsThePoses();
};

void RobotPictureTest::figurePartsStandWhereTheirMillimetresAre() {
  robot::RobotFigure figure;
  figure.body = {{296, 296}, {424, 296}, {424, 424}, {296, 424}};
  figure.wheels[0] = {{{272, 328}, {296, 328}, {296, 392}, {272, 392}}};
  figure.wheels[1] = {{{424, 328}, {448, 328}, {448, 392}, {424, 392}}};
  figure.rays = {{{360, 424}, {360, 704}, true, 0}, {{424, 360}, {704, 360}, false, 1}};
  QImage picture = Floor();
  DrawRobotFigure(picture, figure, kCellMm);

  // The body's fill, see-through over black: its own hue, darker.
  const QColor body = At(picture, 360, 360);
  QVERIFY(body != Qt::black);
  QVERIFY(body.blue() > body.red() && body.blue() <= kRobotBodyColour.blue());
  QCOMPARE(At(picture, 280, 360), kRobotWheelColour);
  QCOMPARE(At(picture, 440, 360), kRobotWheelColour);
  // A ray between its ends; a dot where it met a wall, none where it ran out of range.
  const QColor ray = At(picture, 360, 560);
  QVERIFY(ray.green() > ray.red() && ray.blue() > ray.red());
  QVERIFY(RedAround(picture, 360, 704) > 150);
  QCOMPARE(RedAround(picture, 704, 360), 0);
  // Nothing beyond the figure.
  QCOMPARE(At(picture, 360, 760), QColor(Qt::black));
  QCOMPARE(At(picture, 200, 360), QColor(Qt::black));
}

void RobotPictureTest::trackFollowsThePoses() {
  const RobotPose poses[] = {{88, 88, 0}, {88, 304, 0}, {400, 304, 0}};
  QImage picture = Floor();
  DrawRobotTrack(picture, poses, kCellMm);
  QCOMPARE(At(picture, 88, 200), kRobotTrackColour);
  QCOMPARE(At(picture, 248, 304), kRobotTrackColour);
  QCOMPARE(At(picture, 248, 200), QColor(Qt::black));
}

QTEST_MAIN(RobotPictureTest)
#include "robot_picture_test.moc"
