// What robot and batch --robot share: the time limit as both take it, the presets and the contest
// sheet of a run.
#pragma once

#include <string>

#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "motion/contest_sheet.h"
#include "robot/firmware/robot_run.h"

namespace kelvaro::cli {

// Seconds from 0.001 to a day; throws UsageError otherwise.
double ParseTimeLimit(const std::string& text);

// classic or half: a robot shipped with Kelvaro rather than a file.
bool IsRobotPreset(const std::string& name);

// The runs of the robot's cell track under `rules`, timed by the simulated clock.
motion::ContestSheet RobotSheet(const robot::RobotRunFacts& run, const robot::RobotMaze& maze,
                                const motion::ContestRules& rules);

}  // namespace kelvaro::cli
