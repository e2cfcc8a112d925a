// Robot files: TOML that names a preset and overrides any of its values.
//
//   preset = "classic"              # or "half"; absent: classic
//   name = "my mouse"
//   [body]     mass_g  inertia_g_cm2  outline_mm = [[x, y], ...]   (convex, 3 to 16 points)
//   [drive]    wheel_radius_mm  track_mm  gear_ratio  friction  supply_v
//   [motor]    torque_constant_mNm_A  back_emf_mV_s_rad  resistance_ohm  rotor_inertia_g_cm2
//   [encoder]  counts_per_turn
//   [gyro]     bias_dps  noise_dps
//   [maze]     cell_mm  wall_mm                 (absent: the maze size's own)
//   [[ir]]     x_mm  y_mm  angle_deg  rays  spread_deg  gain  range_mm  saturation  adc_bits
//              ambient  noise                   (any [[ir]] replaces all the preset's sensors)
//
// Every key is optional; numbers must be finite and in the range robot_file.cpp's table gives.
// Unknown keys are refused so a misspelt key never goes unnoticed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "maze/error.h"
#include "robot/robot_description.h"

namespace kelvaro::robot {

inline constexpr std::size_t kMaxRobotFileSize = std::size_t{1} << 20;
inline constexpr std::string_view kPresetNames[] = {"classic", "half"};

// The shipped text of a preset, or none for another name.
std::optional<std::string_view> PresetText(std::string_view name);

// A preset by name (kRobotBadPreset for another name).
Result<RobotDescription> PresetRobot(std::string_view name);

// Parses text that came from `name` (for errors).
Result<RobotDescription> ParseRobot(const std::string& text, const std::string& name);

// Reads and checks a file (a regular one only); reading errors are small_file.h's.
Result<RobotDescription> ReadRobotFile(const std::string& path);

// A preset's name, or else the path of a robot file.
Result<RobotDescription> LoadRobot(const std::string& presetOrPath);

}  // namespace kelvaro::robot
