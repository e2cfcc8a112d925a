// What robot and batch --robot share: the time limit as both take it and the presets.
#pragma once

#include <string>

#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "robot/firmware/robot_run.h"

namespace kelvaro::cli {

// Seconds from 0.001 to a day; throws UsageError otherwise.
double ParseTimeLimit(const std::string& text);

// classic or half: a robot shipped with Kelvaro rather than a file.
bool IsRobotPreset(const std::string& name);

}  // namespace kelvaro::cli
