// The robot's world: the start pose, the dynamics against closed forms (free acceleration to the
// motors' no-load speed, a rotation on the spot), tyre slip above the friction limit, IR readings
// against hand-computed geometry, a collision at a known place, and runs that repeat bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "maze/grid.h"
#include "robot/robot_file.h"
#include "robot/world.h"

namespace kelvaro::robot {
namespace {

constexpr double kPi = std::numbers::pi;

RobotDescription Preset(const char* name) {
  Result<RobotDescription> r = PresetRobot(name);
  EXPECT_TRUE(r) << name;
  return *r;
}

// The preset without any noise, bias or sensors: the dynamics alone.
RobotDescription Quiet(const char* name) {
  RobotDescription r = Preset(name);
  r.gyro_bias_dps = r.gyro_noise_dps = 0;
  r.ir.clear();
  return r;
}

// Only the boundary and the start cell's east wall.
WallMap OpenMaze(int size) { return NewMazeWalls(size, size); }

// The drive train's constants in SI units, for the closed forms.
struct Drive {
  double m, inertia, r, c, gear, kt, ke, resistance, wheelInertia;
  explicit Drive(const RobotDescription& d)
      : m(d.mass_g * 1e-3),
        inertia(d.inertia_g_cm2 * 1e-7),
        r(d.wheel_radius_mm * 1e-3),
        c(d.track_mm * 0.5e-3),
        gear(d.gear_ratio),
        kt(d.torque_constant_mNm_A * 1e-3),
        ke(d.back_emf_mV_s_rad * 1e-3),
        resistance(d.resistance_ohm),
        wheelInertia(d.rotor_inertia_g_cm2 * 1e-7 * d.gear_ratio * d.gear_ratio) {}
};

struct StartCase {
  const char* robot;
  int mazeSize;
  double centre;
};

TEST(RobotWorld, StartsCentredInTheStartCellFacingNorth) {
  const StartCase cases[] = {{"classic", 16, 90}, {"half", 32, 45}, {"half", 8, 90}};
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.mazeSize);
    World world(OpenMaze(c.mazeSize), c.mazeSize, c.mazeSize, Quiet(c.robot), 1);
    EXPECT_DOUBLE_EQ(world.pose().x_mm, c.centre);
    EXPECT_DOUBLE_EQ(world.pose().y_mm, c.centre);
    EXPECT_DOUBLE_EQ(world.pose().heading_rad, kPi / 2);
    EXPECT_EQ(world.cell(), kStartCell);
    EXPECT_FALSE(world.in_contact());
  }
  // A robot file's own geometry wins over the size's.
  RobotDescription big = Quiet("classic");
  big.cell_mm = 200;
  big.wall_mm = 10;
  World world(OpenMaze(32), 32, 32, big, 1);
  EXPECT_DOUBLE_EQ(world.pose().x_mm, 100);
  EXPECT_DOUBLE_EQ(world.maze().dimensions().wall_mm, 10);
}

// Equal voltages from rest: m_eff dv/dt = 2 (G kt / (R r)) (V - ke G v / r), with the wheels'
// inertia in m_eff, so v approaches the no-load speed V r / (ke G) exponentially.
TEST(RobotWorld, FreeAccelerationFollowsTheMotorModel) {
  const struct {
    const char* robot;
    int size;
    double volts;
  } cases[] = {{"classic", 16, 1.0}, {"half", 32, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.robot + std::to_string(c.volts));
    const RobotDescription robot = Quiet(c.robot);
    const Drive d(robot);
    const double noLoad = c.volts * d.r / (d.ke * d.gear);
    const double mEff = d.m + 2 * d.wheelInertia / (d.r * d.r);
    const double tau = mEff * d.resistance * d.r * d.r / (2 * d.gear * d.gear * d.kt * d.ke);
    World world(OpenMaze(c.size), c.size, c.size, robot, 1);
    const double x0 = world.pose().x_mm, y0 = world.pose().y_mm;
    for (int tick = 1; tick <= 1000; ++tick) {
      world.Step({c.volts, c.volts, 0});
      ASSERT_FALSE(world.slipping(0) || world.slipping(1)) << tick;
      if (tick % 250 != 0) continue;
      const double t = tick * 1e-3;
      const double v = noLoad * (1 - std::exp(-t / tau));
      const double y = noLoad * (t - tau * (1 - std::exp(-t / tau)));
      EXPECT_NEAR(world.speed_mm_s(), v * 1000, std::abs(v) * 1000 * 2e-3) << tick;
      EXPECT_NEAR(world.pose().y_mm - y0, y * 1000, 0.2) << tick;
      EXPECT_NEAR(world.pose().x_mm, x0, 1e-9);
      EXPECT_EQ(world.pose().heading_rad, kPi / 2);
      // Rolling wheels: the encoders count the distance.
      // The integration runs ahead of the closed form by up to a sub-step's travel.
      const double perMetre = robot.encoder_counts / (2 * kPi * d.r);
      const double substepTravel = noLoad * 1e-3 / World::kSubsteps;
      EXPECT_NEAR(world.readings().left_encoder, y * perMetre, substepTravel * perMetre + 1);
      EXPECT_EQ(world.readings().left_encoder, world.readings().right_encoder);
    }
  }
}

// Opposite voltages: the centre stays put and the yaw rate approaches V r / (ke G c) with
// I_eff = I + 2 J c² / r².
TEST(RobotWorld, OppositeVoltagesTurnOnTheSpot) {
  for (const char* name : {"classic", "half"}) {
    SCOPED_TRACE(name);
    RobotDescription robot = Quiet(name);
    robot.gyro_bias_dps = 0.25;
    const Drive d(robot);
    const double volts = 0.4;
    const double noLoad = volts * d.r / (d.ke * d.gear * d.c);
    const double iEff = d.inertia + 2 * d.wheelInertia * d.c * d.c / (d.r * d.r);
    const double tau =
        iEff * d.resistance * d.r * d.r / (2 * d.c * d.c * d.gear * d.gear * d.kt * d.ke);
    World world(OpenMaze(16), 16, 16, robot, 1);
    const Pose start = world.pose();
    for (int tick = 1; tick <= 800; ++tick) {
      world.Step({-volts, volts, 0});
      if (tick % 200 != 0) continue;
      const double t = tick * 1e-3;
      const double w = noLoad * (1 - std::exp(-t / tau));
      const double turned = noLoad * (t - tau * (1 - std::exp(-t / tau)));
      EXPECT_NEAR(world.yaw_rate_rad_s(), w, w * 3e-3) << tick;
      // Within the one sub-step of turn the integration runs ahead.
      EXPECT_NEAR(world.pose().heading_rad - start.heading_rad, turned,
                  noLoad * 1e-3 / World::kSubsteps)
          << tick;
      EXPECT_EQ(world.pose().x_mm, start.x_mm);
      EXPECT_EQ(world.pose().y_mm, start.y_mm);
      EXPECT_NEAR(world.readings().gyro_z_dps, world.yaw_rate_rad_s() * 180 / kPi + 0.25, 1e-9);
      EXPECT_EQ(world.readings().left_encoder, -world.readings().right_encoder - 1);
      EXPECT_FALSE(world.in_contact());
    }
  }
}

// From rest a tyre holds F = r τ / (r² + 2 J / m) (both wheels pushing alike); above μ m g / 2 it
// slides, the body then gains exactly μ g, and the wheel spins faster than it rolls.
TEST(RobotWorld, TyresSlipAboveTheFrictionLimit) {
  for (const char* name : {"classic", "half"}) {
    const RobotDescription robot = Quiet(name);
    const Drive d(robot);
    const double limit = robot.friction * d.m * 9.81 / 2;
    const double stallTorque = limit * (d.r * d.r + 2 * d.wheelInertia / d.m) / d.r;
    const double threshold = stallTorque * d.resistance / (d.gear * d.kt);
    for (double share : {0.97, 1.03, 1.5}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(share));
      World world(OpenMaze(16), 16, 16, robot, 1);
      const double volts = std::min(threshold * share, robot.supply_v);
      world.Step({volts, volts, 0});
      const bool slides = share > 1;
      EXPECT_EQ(world.slipping(0), slides);
      EXPECT_EQ(world.slipping(1), slides);
      const double wheelSpeed = world.left_wheel_rad_s() * d.r * 1000;
      if (slides) {
        EXPECT_NEAR(world.speed_mm_s(), robot.friction * 9.81 * 1e-3 * 1000, 1e-9);
        EXPECT_GT(wheelSpeed, world.speed_mm_s() * 1.01);
      } else {
        EXPECT_LT(world.speed_mm_s(), robot.friction * 9.81);
        EXPECT_NEAR(wheelSpeed, world.speed_mm_s(), 1e-9);
      }
    }
  }
  // The slide ends once the wheel, no longer driven past the body's speed, slows to roll with it.
  const RobotDescription robot = Quiet("classic");
  const Drive d(robot);
  World world(OpenMaze(16), 16, 16, robot, 1);
  for (int i = 0; i < 100; ++i) world.Step({robot.supply_v, robot.supply_v, 0});
  EXPECT_TRUE(world.slipping(0));
  for (int i = 0; i < 100; ++i) {
    // The voltage the motors would make rolling at this speed: no torque on a rolling wheel.
    const double volts = d.ke * d.gear * world.speed_mm_s() * 1e-3 / d.r;
    world.Step({volts, volts, 0});
  }
  EXPECT_FALSE(world.slipping(0));
  EXPECT_NEAR(world.left_wheel_rad_s() * d.r * 1000, world.speed_mm_s(), 1e-9);
}

// One sensor on the axle's centre, in the open start cell with the north wall closed: the faces
// are 84 mm from the cell's centre on the west, north and east.
TEST(RobotWorld, IrReadingsMatchTheGeometry) {
  const double face = 84;
  const double cos30 = std::cos(kPi / 6), cos10 = std::cos(kPi / 18);
  const struct {
    double angle;
    int rays;
    double spread;
    double gain, ambient, saturation;
    int bits;
    double lit;  // before rounding
    double dark;
  } cases[] = {
      {0, 1, 0, 1e6, 0, 65535, 16, 1e6 / (face * face), 0},
      {90, 1, 0, 1e6, 0, 65535, 16, 1e6 / (face * face), 0},
      {-90, 1, 0, 1e6, 0, 65535, 16, 1e6 / (face * face), 0},
      // 30° off the wall's normal: the ray is 84/cos30 long and meets the face at 30°.
      {30, 1, 0, 1e6, 0, 65535, 16, 1e6 * cos30 * cos30 * cos30 / (face * face), 0},
      // Three rays at -10°, 0 and 10°: their mean.
      {0, 3, 20, 1e6, 0, 65535, 16, 1e6 * (1 + 2 * cos10 * cos10 * cos10) / 3 / (face * face), 0},
      // Ambient light adds to both readings; the receiver saturates; the ADC clips.
      {0, 1, 0, 1e6, 100, 65535, 16, 1e6 / (face * face) + 100, 100},
      {0, 1, 0, 1e8, 100, 4000, 16, 4000, 100},
      {0, 1, 0, 1e8, 100, 65535, 10, 1023, 100},
  };
  WallMap walls = OpenMaze(16);
  AddWall(walls, kStartCell, kNorth);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle + c.rays * 1000 + c.gain);
    RobotDescription robot = Quiet("classic");
    IrSensor s;
    s.at = {0, 0};
    s.angle_deg = c.angle;
    s.rays = c.rays;
    s.spread_deg = c.spread;
    s.gain = c.gain;
    s.ambient = c.ambient;
    s.saturation = c.saturation;
    s.adc_bits = c.bits;
    s.noise = 0;
    robot.ir = {s};
    World world(walls, 16, 16, robot, 1);
    const SensorReadings r = world.Step({0, 0, 0});
    ASSERT_EQ(r.ir_count, 1);
    EXPECT_EQ(r.ir_lit[0], std::lround(c.lit));
    EXPECT_EQ(r.ir_dark[0], std::lround(c.dark));
  }
}

// Three cells north of the start a wall closes the column: the classic body's front (50 mm ahead
// of the axle) meets its face at 3 * 180 - 6 mm.
TEST(RobotWorld, CollisionStopsTheBodyAtTheWall) {
  WallMap walls = OpenMaze(16);
  AddWall(walls, CellIndex(0, 2), kNorth);
  World world(walls, 16, 16, Quiet("classic"), 1);
  int ticks = 0;
  while (world.collisions().empty() && ticks < 3000) {
    world.Step({1.0, 1.0, 0});
    ++ticks;
  }
  ASSERT_EQ(world.collisions().size(), 1u);
  const Collision& hit = world.collisions()[0];
  EXPECT_NEAR(hit.where.y_mm, 3 * 180 - 6 - 50, 1e-3);
  EXPECT_NEAR(hit.where.x_mm, 90, 1e-9);
  EXPECT_EQ(hit.what, (Obstacle{Obstacle::Kind::kWall, CellIndex(0, 3), kSouth, 0, 0}));
  EXPECT_EQ(hit.tick, ticks - 1);
  EXPECT_GE(hit.time_s, hit.tick * 1e-3);
  EXPECT_LE(hit.time_s, (hit.tick + 1) * 1e-3);
  EXPECT_TRUE(world.in_contact());
  EXPECT_EQ(world.cell(), CellIndex(0, 2));

  // Pushing on is one contact, not many, and the body stays where it stopped.
  for (int i = 0; i < 200; ++i) world.Step({1.0, 1.0, 0});
  EXPECT_EQ(world.collisions().size(), 1u);
  EXPECT_LE(world.pose().y_mm, 3 * 180 - 6 - 50);
  // Backing off ends the contact; driving in again is a second collision.
  for (int i = 0; i < 200; ++i) world.Step({-1.0, -1.0, 0});
  EXPECT_FALSE(world.in_contact());
  for (int i = 0; i < 1000 && world.collisions().size() < 2; ++i) world.Step({1.0, 1.0, 0});
  EXPECT_EQ(world.collisions().size(), 2u);

  // Backing from the start into the south boundary: the back (42 mm behind) meets its face at 6.
  World back(OpenMaze(16), 16, 16, Quiet("classic"), 1);
  for (int i = 0; i < 2000 && back.collisions().empty(); ++i) back.Step({-0.5, -0.5, 0});
  ASSERT_EQ(back.collisions().size(), 1u);
  EXPECT_NEAR(back.collisions()[0].where.y_mm, 6 + 42, 1e-3);
  EXPECT_EQ(back.collisions()[0].what, (Obstacle{Obstacle::Kind::kWall, kStartCell, kSouth, 0, 0}));
}

// The whole run's records hashed: the same seed gives the same hash, another seed another
// (the noisy sensors steer the controller).
std::uint64_t RunHash(std::uint64_t seed) {
  WallMap walls = OpenMaze(16);
  for (int y = 1; y < 6; ++y) AddWall(walls, CellIndex(0, y), kEast);
  World world(walls, 16, 16, Preset("classic"), seed);
  TraceHash hash;
  SensorReadings r = world.readings();
  for (int tick = 0; tick < 1500; ++tick) {
    const double steer = 0.0005 * (r.ir_lit[0] - r.ir_lit[3]);
    r = world.Step({1.2 + steer, 1.2 - steer, 0});
    hash.Add(world.Trace());
  }
  return hash.value();
}

TEST(RobotWorld, RunsRepeatBitForBitFromTheirSeed) {
  EXPECT_EQ(RunHash(7), RunHash(7));
  EXPECT_NE(RunHash(7), RunHash(8));
}

}  // namespace
}  // namespace kelvaro::robot
