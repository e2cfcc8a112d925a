// The motion model of a contest mouse: straights with trapezoid or triangle speed profiles, turns
// of fixed time, and the cell-by-cell search drive. Two presets (half size and classic) and the
// rule that picks one for a maze size. Plain numbers only; a profile file can override any of them.
#pragma once

#include <string>

namespace kelvaro::motion {

// A straight entered and left at the run's start speed, accelerating and braking at `acceleration`
// up to `topSpeed`. Millimetres and seconds.
struct StraightModel {
  double acceleration = 0;  // mm/s²
  double topSpeed = 0;      // mm/s
};

// Fixed times of the fast-run turns, seconds.
struct TurnTimes {
  double f45 = 0;   // centre to side midpoint (and back)
  double f90 = 0;   // large 90°, centre to centre
  double f135 = 0;  // centre to side midpoint (and back)
  double f180 = 0;  // large 180°, centre to centre
  double fv90 = 0;  // diagonal 90°, side midpoint to side midpoint
  double fs90 = 0;  // small 90° inside one cell, for routes along walls only
};

// The exploration drive: one cell at a time at `speed`; a 90° turn, an about-turn and the first
// move from rest each take a fixed time in place of that cell's drive.
struct SearchModel {
  double speed = 0;          // mm/s
  double turn90 = 0;         // s
  double aboutTurn = 0;      // s
  double startFromRest = 0;  // s
};

struct MotionProfile {
  std::string name;        // "half size", "classic", or what a profile file calls it
  double cellSize = 0;     // mm, wall centre to wall centre
  double startSpeed = 0;   // vs: mm/s at both ends of every straight and through every turn
  StraightModel along;     // straights along walls
  StraightModel diagonal;  // diagonal straights
  TurnTimes turns;
  SearchModel search;
};

MotionProfile HalfSizeProfile();
MotionProfile ClassicProfile();

// Half size for a maze wider or taller than 16 cells, classic otherwise.
MotionProfile DefaultProfileFor(int width, int height);

// Time of a straight of `length` mm entered and left at `startSpeed` (not above the top speed): a
// triangle when the top speed is out of reach, else a trapezoid.
double StraightTime(double length, double startSpeed, const StraightModel& model);

}  // namespace kelvaro::motion
