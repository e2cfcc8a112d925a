// A robot run's contest sheet: its runs found from the cell under the axle, timed by the simulated
// clock itself; a collision is a touch when the rules count a crash as one.
#pragma once

#include "motion/contest_rules.h"
#include "motion/contest_sheet.h"
#include "robot/firmware/robot_run.h"

namespace kelvaro::robot {

motion::ContestSheet RobotSheet(const RobotRunFacts& run, const RobotMaze& maze,
                                const motion::ContestRules& rules);

}  // namespace kelvaro::robot
