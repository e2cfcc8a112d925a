// The two robots every build knows without files: the texts shipped as data/robots/*.toml (a
// test keeps the two equal).
#include "robot/robot_file.h"

namespace kelvaro::robot {

// The name is matched exactly, case included, and the view returned points at a string literal, so
// it stays valid for the whole program. The raw string's toml delimiter lets quotes and
// parentheses stand unescaped; the text starts right after the opening parenthesis and ends with a
// newline, and both count when it is compared with the data file. A name added here also belongs
// in kPresetNames.
std::optional<std::string_view> PresetText(std::string_view name) {
  if (name == "classic") {
    return R"toml(# A classic 16x16 mouse: a body about 90 mm long on two driven wheels, coreless motors on 4:1 gears,
# four IR sensors (two along the walls, two ahead). Units are in the key names; the body frame has
# x forward and y to the left, from the axle's centre.
name = "classic"

[body]
mass_g = 110
inertia_g_cm2 = 1100
outline_mm = [[50, 25], [38, 38], [-42, 38], [-42, -38], [38, -38], [50, -25]]

[drive]
wheel_radius_mm = 12.5
track_mm = 72
gear_ratio = 4
friction = 0.9
supply_v = 7.4

[motor]
torque_constant_mNm_A = 4.0
back_emf_mV_s_rad = 4.0
resistance_ohm = 4.5
rotor_inertia_g_cm2 = 0.6

[encoder]
counts_per_turn = 2048

[gyro]
bias_dps = 0.3
noise_dps = 0.15

[[ir]]  # left side
x_mm = 30
y_mm = 34
angle_deg = 50
rays = 3
spread_deg = 8
gain = 3750000
range_mm = 360
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # left front
x_mm = 40
y_mm = 20
angle_deg = 0
rays = 3
spread_deg = 8
gain = 3750000
range_mm = 360
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # right front
x_mm = 40
y_mm = -20
angle_deg = 0
rays = 3
spread_deg = 8
gain = 3750000
range_mm = 360
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # right side
x_mm = 30
y_mm = -34
angle_deg = -50
rays = 3
spread_deg = 8
gain = 3750000
range_mm = 360
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6
)toml";
  }
  // The gain is about a quarter of the classic's because World divides by distance squared: a wall
  // met head-on at 50 mm gives 940000 / 2500 = 376 counts before ambient, close to the classic's
  // 3750000 / 10000 = 375 at 100 mm. Halving the scale thus keeps the readings alike.
  if (name == "half") {
    return R"toml(# A half-size mouse for 32x32 mazes: a small body on two driven wheels, small coreless motors on
# 5:1 gears, four IR sensors (two along the walls, two ahead). Units are in the key names; the
# body frame has x forward and y to the left, from the axle's centre.
name = "half"

[body]
mass_g = 32
inertia_g_cm2 = 120
outline_mm = [[26, 12], [20, 18.5], [-20, 18.5], [-20, -18.5], [20, -18.5], [26, -12]]

[drive]
wheel_radius_mm = 6.5
track_mm = 33
gear_ratio = 5
friction = 0.9
supply_v = 3.7

[motor]
torque_constant_mNm_A = 1.1
back_emf_mV_s_rad = 1.1
resistance_ohm = 8.0
rotor_inertia_g_cm2 = 0.04

[encoder]
counts_per_turn = 1024

[gyro]
bias_dps = 0.3
noise_dps = 0.15

[[ir]]  # left side
x_mm = 16
y_mm = 16
angle_deg = 50
rays = 3
spread_deg = 8
gain = 940000
range_mm = 180
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # left front
x_mm = 20
y_mm = 10
angle_deg = 0
rays = 3
spread_deg = 8
gain = 940000
range_mm = 180
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # right front
x_mm = 20
y_mm = -10
angle_deg = 0
rays = 3
spread_deg = 8
gain = 940000
range_mm = 180
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6

[[ir]]  # right side
x_mm = 16
y_mm = -16
angle_deg = -50
rays = 3
spread_deg = 8
gain = 940000
range_mm = 180
saturation = 3800
adc_bits = 12
ambient = 120
noise = 6
)toml";
  }
  // An empty name or another spelling such as "Classic" ends here, so callers must test the
  // optional before using the text.
  return std::nullopt;
}

}  // namespace kelvaro::robot
