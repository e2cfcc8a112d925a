// What the simulated robot is: its body, drive train, motors, encoders, gyro and IR sensors, in
// the units the robot files use. A robot file (robot_file.h) fills one on top of a preset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "robot/robot_io.h"

namespace kelvaro::robot {

// A point in the body frame: x forward, y to the left, millimetres from the wheel axle's centre.
struct BodyPoint {
  double x = 0.0;
  double y = 0.0;
};

struct IrSensor {
  BodyPoint at;                // the emitter and receiver, taken as one point
  double angle_deg = 0.0;      // beam direction, counter-clockwise from straight ahead
  int rays = 3;                // spread evenly across the beam
  double spread_deg = 10.0;    // the whole beam's width; one ray looks straight along it
  double gain = 3.0e6;         // counts at 1 mm from a wall met square on: the response is gain/d²
  double range_mm = 400.0;     // walls further than this give nothing
  double saturation = 4000.0;  // the receiver's most counts, before the ADC clips
  int adc_bits = 12;
  double ambient = 0.0;  // counts seen with the emitter dark
  double noise = 0.0;    // counts, standard deviation
};

struct RobotDescription {
  std::string name;
  // Body: a convex outline, counter-clockwise, in the body frame.
  std::vector<BodyPoint> outline;
  double mass_g = 100.0;
  double inertia_g_cm2 = 1000.0;  // about the vertical axis through the axle's centre
  // Drive train.
  double wheel_radius_mm = 12.0;
  double track_mm = 70.0;   // between the tyres' contact lines
  double gear_ratio = 5.0;  // motor turns per wheel turn
  double friction = 0.8;    // tyre on floor, both static and sliding
  double supply_v = 7.4;
  // Each motor (both are alike).
  double torque_constant_mNm_A = 2.0;
  double back_emf_mV_s_rad = 2.0;
  double resistance_ohm = 5.0;
  double rotor_inertia_g_cm2 = 0.4;  // rotor and gears, at the motor shaft
  // Sensors.
  int encoder_counts = 1024;  // per wheel turn
  double gyro_bias_dps = 0.0;
  double gyro_noise_dps = 0.0;
  std::vector<IrSensor> ir;  // at most kMaxIrSensors
  // The maze's geometry when the robot file overrides the size's own.
  std::optional<double> cell_mm;
  std::optional<double> wall_mm;
};

}  // namespace kelvaro::robot
