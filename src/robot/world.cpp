// The robot's dynamics, contacts and sensors, one tick at a time.
#include "robot/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "robot/robot_figure.h"

namespace kelvaro::robot {

namespace {

constexpr double kGravity = 9.81;
constexpr double kTickSeconds = kTickMicroseconds * 1e-6;
// Halvings of a blocked sub-step that find where the body touched: 2^-14 of a sub-step.
constexpr int kContactBisections = 14;
// Rays closer than this count as this close, so a sensor pressed to a wall saturates, not
// overflows.
constexpr double kNearestRayMm = 1.0;

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace

MazeDimensions DimensionsOf(const RobotDescription& robot, int width, int height) {
  return {robot.cell_mm.value_or(DimensionsFor(width, height).cell_mm),
          robot.wall_mm.value_or(DimensionsFor(width, height).wall_mm)};
}

World::World(const WallMap& walls, int width, int height, const RobotDescription& robot,
             std::uint64_t seed)
    : robot_(robot), maze_(walls, width, height, DimensionsOf(robot, width, height)), noise_(seed) {
  mass_ = robot.mass_g * 1e-3;
  inertia_ = robot.inertia_g_cm2 * 1e-7;
  radius_ = robot.wheel_radius_mm * 1e-3;
  halfTrack_ = robot.track_mm * 0.5e-3;
  gear_ = robot.gear_ratio;
  kt_ = robot.torque_constant_mNm_A * 1e-3;
  ke_ = robot.back_emf_mV_s_rad * 1e-3;
  resistance_ = robot.resistance_ohm;
  wheelInertia_ = robot.rotor_inertia_g_cm2 * 1e-7 * gear_ * gear_;
  // The weight rests on the two tyres.
  maxTyreForce_ = robot.friction * mass_ * kGravity / 2;

  // The outline, counter-clockwise whichever way the file gave it.
  outlineCount_ = static_cast<int>(std::min<std::size_t>(robot.outline.size(), kMaxOutlinePoints));
  double area = 0;
  for (int i = 0; i < outlineCount_; ++i) {
    const BodyPoint& p = robot.outline[static_cast<std::size_t>(i)];
    const BodyPoint& q = robot.outline[static_cast<std::size_t>((i + 1) % outlineCount_)];
    area += p.x * q.y - q.x * p.y;
  }
  for (int i = 0; i < outlineCount_; ++i) {
    const int from = area >= 0 ? i : outlineCount_ - 1 - i;
    outline_[static_cast<std::size_t>(i)] = robot.outline[static_cast<std::size_t>(from)];
  }

  const double c = maze_.dimensions().cell_mm;
  pose_ = {CellX(kStartCell) * c + c / 2, CellY(kStartCell) * c + c / 2, std::numbers::pi / 2};
  ReadSensors();
}

SensorReadings World::Step(const Actuators& actuators) {
  const double supply = robot_.supply_v;
  const double left = std::clamp(actuators.left_volts, -supply, supply);
  const double right = std::clamp(actuators.right_volts, -supply, supply);
  for (substep_ = 0; substep_ < kSubsteps; ++substep_)
    Substep(kTickSeconds / kSubsteps, left, right);
  ++tick_;
  ReadSensors();
  return readings_;
}

void World::Substep(double dt, double leftVolts, double rightVolts) {
  const std::array<double, 2> volts = {leftVolts, rightVolts};
  std::array<double, 2> torque{}, force{}, slip{};
  const std::array<double, 2> contactSpeed = {v_ - halfTrack_ * w_, v_ + halfTrack_ * w_};
  for (std::size_t i = 0; i < 2; ++i) {
    torque[i] = gear_ * kt_ * (volts[i] - ke_ * gear_ * wheel_[i]) / resistance_;
    slip[i] = wheel_[i] * radius_ - contactSpeed[i];
    if (slipping_[i]) force[i] = maxTyreForce_ * Sign(slip[i]);
  }

  // A rolling tyre carries whatever force keeps its wheel and the body together:
  //   J/r * (contact acceleration) = torque - F r, with the body's accelerations from both forces,
  // a 2x2 system (a, b) in the two forces. A force beyond the limit makes that tyre slide.
  const double a =
      radius_ * radius_ / wheelInertia_ + 1 / mass_ + halfTrack_ * halfTrack_ / inertia_;
  const double b = 1 / mass_ - halfTrack_ * halfTrack_ / inertia_;
  for (int pass = 0; pass < 2; ++pass) {
    const std::array<double, 2> y = {radius_ * torque[0] / wheelInertia_,
                                     radius_ * torque[1] / wheelInertia_};
    if (!slipping_[0] && !slipping_[1]) {
      const double d = a * a - b * b;
      force[0] = (a * y[0] - b * y[1]) / d;
      force[1] = (a * y[1] - b * y[0]) / d;
    } else {
      for (std::size_t i = 0; i < 2; ++i)
        if (!slipping_[i]) force[i] = (y[i] - b * force[1 - i]) / a;
    }
    // The tyre most over its limit gives first; the other is solved again with that force.
    std::size_t worst = 2;
    double excess = 0;
    for (std::size_t i = 0; i < 2; ++i) {
      if (!slipping_[i] && std::abs(force[i]) - maxTyreForce_ > excess) {
        excess = std::abs(force[i]) - maxTyreForce_;
        worst = i;
      }
    }
    if (worst == 2) break;
    slipping_[worst] = true;
    force[worst] = maxTyreForce_ * Sign(force[worst]);
    slip[worst] = force[worst];  // its sliding starts in the force's direction
  }

  v_ += (force[0] + force[1]) / mass_ * dt;
  w_ += (force[1] - force[0]) * halfTrack_ / inertia_ * dt;
  const std::array<double, 2> rolled = {(v_ - halfTrack_ * w_) / radius_,
                                        (v_ + halfTrack_ * w_) / radius_};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!slipping_[i]) {
      wheel_[i] = rolled[i];
      continue;
    }
    wheel_[i] += (torque[i] - force[i] * radius_) / wheelInertia_ * dt;
    // Sliding ends when the tyre's speed meets the floor's.
    if ((wheel_[i] - rolled[i]) * slip[i] <= 0) {
      wheel_[i] = rolled[i];
      slipping_[i] = false;
    }
  }
  for (std::size_t i = 0; i < 2; ++i) wheelAngle_[i] += wheel_[i] * dt;
  Move(dt);
}

void World::Outline(const Pose& p, Point* out) const {
  const double c = std::cos(p.heading_rad), s = std::sin(p.heading_rad);
  for (int i = 0; i < outlineCount_; ++i) {
    const BodyPoint& b = outline_[static_cast<std::size_t>(i)];
    out[i] = {p.x_mm + c * b.x - s * b.y, p.y_mm + s * b.x + c * b.y};
  }
}

void World::Move(double dt) {
  const Pose from = pose_;
  const double mid = from.heading_rad + w_ * dt / 2;
  const Pose to{from.x_mm + v_ * 1000.0 * std::cos(mid) * dt,
                from.y_mm + v_ * 1000.0 * std::sin(mid) * dt, from.heading_rad + w_ * dt};
  std::array<Point, kMaxOutlinePoints> body{};
  Outline(to, body.data());
  const std::optional<Obstacle> hit = maze_.Overlap(body.data(), outlineCount_);
  if (!hit) {
    pose_ = to;
    contact_ = false;
    return;
  }
  // Find how far along the sub-step the body touched, and stop it there.
  auto along = [&](double f) {
    return Pose{from.x_mm + (to.x_mm - from.x_mm) * f, from.y_mm + (to.y_mm - from.y_mm) * f,
                from.heading_rad + (to.heading_rad - from.heading_rad) * f};
  };
  double free = 0, blocked = 1;
  std::optional<Obstacle> what = hit;
  for (int i = 0; i < kContactBisections; ++i) {
    const double f = (free + blocked) / 2;
    Outline(along(f), body.data());
    if (auto h = maze_.Overlap(body.data(), outlineCount_)) {
      blocked = f;
      what = h;
    } else {
      free = f;
    }
  }
  pose_ = along(free);
  v_ = w_ = 0;
  for (std::size_t i = 0; i < 2; ++i)
    if (!slipping_[i]) wheel_[i] = 0;
  if (!contact_) {
    const double time = (static_cast<double>(tick_) * kSubsteps + substep_ + free) * dt;
    collisions_.push_back({tick_, time, pose_, *what});
  }
  contact_ = true;
}

void World::ReadSensors() {
  SensorReadings& r = readings_;
  r.tick = tick_;
  const double turns = 1 / (2 * std::numbers::pi);
  r.left_encoder =
      static_cast<std::int32_t>(std::floor(wheelAngle_[0] * turns * robot_.encoder_counts));
  r.right_encoder =
      static_cast<std::int32_t>(std::floor(wheelAngle_[1] * turns * robot_.encoder_counts));
  r.gyro_z_dps = w_ * (180 / std::numbers::pi) + robot_.gyro_bias_dps +
                 robot_.gyro_noise_dps * noise_.Normal();

  r.ir_count = static_cast<int>(std::min<std::size_t>(robot_.ir.size(), kMaxIrSensors));
  for (int k = 0; k < r.ir_count; ++k) {
    const IrSensor& ir = robot_.ir[static_cast<std::size_t>(k)];
    const Point at = SensorPoint(ir, pose_);
    // The light back falls with the square of the distance and with the cosine of the angle at
    // which the ray meets the wall; the rays share the beam's power equally.
    double light = 0;
    for (int i = 0; i < ir.rays; ++i) {
      const double angle = RayAngle(ir, pose_, i);
      if (auto hit = maze_.Cast(at, std::cos(angle), std::sin(angle), ir.range_mm)) {
        const double d = std::max(hit->distance, kNearestRayMm);
        light += ir.gain * hit->cos_incidence / (d * d);
      }
    }
    light /= ir.rays;
    const double top = std::ldexp(1.0, ir.adc_bits) - 1;
    auto adc = [&](double counts) {
      return static_cast<std::uint16_t>(std::lround(std::clamp(counts, 0.0, top)));
    };
    const double lit = std::min(light + ir.ambient, ir.saturation) + ir.noise * noise_.Normal();
    const double dark = std::min(ir.ambient, ir.saturation) + ir.noise * noise_.Normal();
    r.ir_lit[k] = adc(lit);
    r.ir_dark[k] = adc(dark);
  }
}

TraceRecord World::Trace() const {
  TraceRecord t;
  t.tick = tick_;
  t.x_mm = pose_.x_mm;
  t.y_mm = pose_.y_mm;
  t.heading_rad = pose_.heading_rad;
  t.left_wheel_rad_s = wheel_[0];
  t.right_wheel_rad_s = wheel_[1];
  t.contact = contact_;
  t.sensors = readings_;
  return t;
}

}  // namespace kelvaro::robot
