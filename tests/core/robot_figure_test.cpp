// The robot's figure as the desktop program draws it: the body and wheels placed at the pose, and
// each IR ray ending at the wall face it meets, hand-computed, or at the end of its range.
#include "robot/robot_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "maze/grid.h"
#include "robot/world.h"

namespace kelvaro::robot {
namespace {

constexpr double kPi = std::numbers::pi;

// A square body, 70 mm wheel track, and one single-ray sensor: ahead at (30, 0) or to the left at
// (0, 20), looking along its side.
RobotDescription Probe(bool left) {
  RobotDescription r;
  r.outline = {{40, -30}, {40, 30}, {-30, 30}, {-30, -30}};
  r.wheel_radius_mm = 12;
  r.track_mm = 70;
  IrSensor ir;
  ir.at = left ? BodyPoint{0, 20} : BodyPoint{30, 0};
  ir.angle_deg = left ? 90 : 0;
  ir.rays = 1;
  ir.range_mm = 400;
  r.ir = {ir};
  return r;
}

struct RayCase {
  const char* name;
  bool left;
  bool wallNorthOfSecondCell;
  bool hit;
  double toX, toY;
};

TEST(RobotFigure, RaysEndAtTheWallFaceTheyMeetOrAtTheirRange) {
  // The robot on the start cell's centre facing north; walls are 12 mm thick, centred on the
  // lattice lines 180 mm apart.
  const RayCase cases[] = {
      {"ahead, open: the range", false, false, false, 90, 120 + 400},
      {"ahead, a wall at y = 360", false, true, true, 90, 360 - 6},
      {"left, the west border", true, false, true, 6, 90},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    WallMap walls = NewMazeWalls(4, 4);
    if (c.wallNorthOfSecondCell) AddWall(walls, CellIndex(0, 1), kNorth);
    const MazeGeometry maze(walls, 4, 4, kClassicMaze);
    const RobotFigure f = FigureAt(Probe(c.left), maze, {90, 90, kPi / 2});
    ASSERT_EQ(f.rays.size(), 1u);
    EXPECT_EQ(f.rays[0].hit, c.hit);
    EXPECT_NEAR(f.rays[0].to.x, c.toX, 1e-9);
    EXPECT_NEAR(f.rays[0].to.y, c.toY, 1e-9);
    EXPECT_NEAR(f.rays[0].from.x, c.left ? 70 : 90, 1e-9);
    EXPECT_NEAR(f.rays[0].from.y, c.left ? 90 : 120, 1e-9);
  }
}

TEST(RobotFigure, BodyAndWheelsTurnWithThePose) {
  const MazeGeometry maze(NewMazeWalls(4, 4), 4, 4, kClassicMaze);
  const RobotFigure f = FigureAt(Probe(false), maze, {200, 300, kPi / 2});
  // Facing north, the body's front corners lie 40 mm north of the axle.
  ASSERT_EQ(f.body.size(), 4u);
  EXPECT_NEAR(f.body[0].x, 230, 1e-9);
  EXPECT_NEAR(f.body[0].y, 340, 1e-9);
  EXPECT_NEAR(f.body[1].x, 170, 1e-9);
  EXPECT_NEAR(f.body[1].y, 340, 1e-9);
  // The left wheel west of the axle, the right one east, each a wheel's diameter long north-south.
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 165 : 235;
    double north = -1e9, south = 1e9;
    for (const Point& p : f.wheels[static_cast<std::size_t>(side)]) {
      EXPECT_NEAR(p.x, x, 4 + 1e-9);
      north = std::max(north, p.y);
      south = std::min(south, p.y);
    }
    EXPECT_NEAR(north - south, 24, 1e-9);
    EXPECT_NEAR((north + south) / 2, 300, 1e-9);
  }
}

TEST(RobotFigure, RaysSpreadAcrossTheBeamAsTheWorldCastsThem) {
  IrSensor ir;
  ir.angle_deg = 30;
  ir.rays = 3;
  ir.spread_deg = 10;
  const Pose pose{0, 0, kPi / 2};
  const double degree = kPi / 180;
  EXPECT_NEAR(RayAngle(ir, pose, 0), kPi / 2 + 25 * degree, 1e-12);
  EXPECT_NEAR(RayAngle(ir, pose, 1), kPi / 2 + 30 * degree, 1e-12);
  EXPECT_NEAR(RayAngle(ir, pose, 2), kPi / 2 + 35 * degree, 1e-12);
  ir.rays = 1;
  EXPECT_NEAR(RayAngle(ir, pose, 0), kPi / 2 + 30 * degree, 1e-12);
}

}  // namespace
}  // namespace kelvaro::robot
