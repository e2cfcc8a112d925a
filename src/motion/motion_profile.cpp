// Presets of the motion model and the straight-line time formula.
#include "motion/motion_profile.h"

#include <algorithm>
#include <cmath>

namespace kelvaro::motion {

namespace {

constexpr int kClassicSide = 16;  // a classic maze has 16x16 cells; anything larger is half size
constexpr double kMs = 0.001;

// A preset as written down: every time in milliseconds.
struct Preset {
  const char* name;
  double cellSize;
  double startSpeed;
  StraightModel along;
  StraightModel diagonal;
  TurnTimes turnMs;
  SearchModel searchMs;  // the speed in mm/s, the rest in milliseconds
};

enum PresetIndex { kHalfSize, kClassic };

// One preset a row, in columns: name, cell, vs, along walls {a, vm}, diagonal {a, vm},
// turns {F45, F90, F135, F180, FV90, FS90}, search {speed, 90° turn, about-turn, start}.
// clang-format off
constexpr Preset kPresets[] = {
    {"half size",  90, 420, {4200, 1500}, {3600, 1200}, {257, 375, 465, 563, 388, 287},
     {300, 237, 3000, 3000}},
    {"classic",   180, 500, {5000, 2000}, {5000, 2000}, {188, 291, 378, 479, 278, 300},
     {500, 291, 1500, 1500}},
};
// clang-format on

MotionProfile FromPreset(const Preset& preset) {
  MotionProfile p;
  p.name = preset.name;
  p.cellSize = preset.cellSize;
  p.startSpeed = preset.startSpeed;
  p.along = preset.along;
  p.diagonal = preset.diagonal;
  const TurnTimes& t = preset.turnMs;
  p.turns = {t.f45 * kMs, t.f90 * kMs, t.f135 * kMs, t.f180 * kMs, t.fv90 * kMs, t.fs90 * kMs};
  const SearchModel& s = preset.searchMs;
  p.search = {s.speed, s.turn90 * kMs, s.aboutTurn * kMs, s.startFromRest * kMs};
  return p;
}

}  // namespace

MotionProfile HalfSizeProfile() { return FromPreset(kPresets[kHalfSize]); }

MotionProfile ClassicProfile() { return FromPreset(kPresets[kClassic]); }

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
