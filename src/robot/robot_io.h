#pragma once

#include <cstdint>

#include "maze/grid.h"

// What the simulated robot and its firmware exchange once per 1 ms tick. The world fills
// SensorReadings at the end of a tick; the firmware's Actuators hold until it sets new ones.
namespace kelvaro::robot {

inline constexpr int kTickMicroseconds = 1000;
inline constexpr int kMaxIrSensors = 8;
inline constexpr int kMaxButtons = 4;

struct Actuators {
  double left_volts = 0.0;  // the world clamps to the supply voltage
  double right_volts = 0.0;
  std::uint32_t leds = 0;  // bit i is LED i
};

struct SensorReadings {
  std::int64_t tick = 0;          // ticks (ms) since the run began
  std::int32_t left_encoder = 0;  // cumulative counts, forward positive
  std::int32_t right_encoder = 0;
  double gyro_z_dps =
      0.0;  // degrees per second, counter-clockwise positive, bias and noise included
  int ir_count = 0;
  // ADC counts of each sensor this tick, read with its emitter lit and dark (ambient only).
  std::uint16_t ir_lit[kMaxIrSensors] = {};
  std::uint16_t ir_dark[kMaxIrSensors] = {};
  std::uint32_t buttons = 0;  // bit i is button i, pressed
};

// What the firmware is told of the maze before the run, as a contest announces it.
struct MazeFacts {
  std::int32_t width = 16;  // cells
  std::int32_t height = 16;
  std::int32_t goalCount = 0;
  std::int16_t goals[kCells] = {};  // cell indices (CellIndex), the first goalCount of them
};

}  // namespace kelvaro::robot
