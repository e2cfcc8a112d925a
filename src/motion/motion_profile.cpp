// Presets of the motion model and the straight-line time formula.
#include "motion/motion_profile.h"

#include <algorithm>
#include <cmath>

namespace kelvaro::motion {

namespace {

constexpr int kClassicSide = 16;  // a classic maze has 16x16 cells; anything larger is half size
constexpr double kMs = 0.001;

}  // namespace

MotionProfile HalfSizeProfile() {
  MotionProfile p;
  p.name = "half size";
  p.cellSize = 90;
  p.startSpeed = 420;
  p.along = {4200, 1500};
  p.diagonal = {3600, 1200};
  p.turns = {257 * kMs, 375 * kMs, 465 * kMs, 563 * kMs, 388 * kMs, 287 * kMs};
  p.search = {300, 237 * kMs, 3000 * kMs, 3000 * kMs};
  return p;
}

MotionProfile ClassicProfile() {
  MotionProfile p;
  p.name = "classic";
  p.cellSize = 180;
  p.startSpeed = 500;
  p.along = {5000, 2000};
  p.diagonal = {5000, 2000};
  p.turns = {188 * kMs, 291 * kMs, 378 * kMs, 479 * kMs, 278 * kMs, 300 * kMs};
  p.search = {500, 291 * kMs, 1500 * kMs, 1500 * kMs};
  return p;
}

MotionProfile DefaultProfileFor(int width, int height) {
  return std::max(width, height) > kClassicSide ? HalfSizeProfile() : ClassicProfile();
}

double StraightTime(double length, double startSpeed, const StraightModel& model) {
  if (length <= 0) return 0;
  const double vs = startSpeed, vm = model.topSpeed, a = model.acceleration;
  if (length < (vm * vm - vs * vs) / a) return 2 * (std::sqrt(vs * vs + a * length) - vs) / a;
  return length / vm + (vm - vs) * (vm - vs) / (a * vm);
}

}  // namespace kelvaro::motion
