// One run of a robot's firmware in its world on one maze, from the first tick to the firmware's end
// or the time limit: the facts the front ends word (outcome, time, goal, collisions, distance) and,
// when asked, every tick's record as it happens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "maze/error.h"
#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "robot/firmware/firmware_host.h"
#include "robot/robot_description.h"
#include "robot/trace.h"
#include "robot/world.h"

namespace kelvaro::robot {

struct RobotMaze {
  WallMap walls{};
  int width = 16;
  int height = 16;
  std::vector<int> goals;  // cells; reaching any of them counts
};

// The robot's world of a maze's walls under the maze settings' size and goals.
RobotMaze RobotMazeOf(const WallMap& walls, const MazeSetup& values);

struct RobotRunOptions {
  std::uint64_t seed = 0;
  FirmwareLimits limits;
  // What the firmware prints; nullptr drops it.
  FirmwareHost::Sink output;
  // Each tick's record with the voltages that drove it, in order; nullptr when nobody wants them.
  std::function<void(const TraceRecord&, const Actuators&)> onTick;
  // Asked every tick; true ends the run (outcome stopped), e.g. on SIGINT.
  std::function<bool()> stop;
};

struct RobotRunFacts {
  FirmwareEnd end;
  std::int64_t ticks = 0;  // simulated milliseconds
  // The first tick that ended with the axle's centre in a goal cell.
  std::optional<std::int64_t> goalTick;
  std::vector<Collision> collisions;
  // The cell under the axle's centre each time it changed, from tick 0 (-1: outside the maze).
  struct CellEntry {
    std::int64_t tick = 0;
    int cell = -1;
  };
  std::vector<CellEntry> cells;
  double distance_mm = 0.0;  // the path of the axle's centre
  Pose finalPose;
  int finalCell = -1;
  std::uint64_t traceHash = 0;  // over every tick's record, tick 0 included

  double seconds() const { return static_cast<double>(ticks) * kTickMicroseconds * 1e-6; }
};

// Runs `firmware` on `robot` in `maze`: an error when the firmware cannot be started (it names the
// file); otherwise the facts, whatever way the firmware ended.
std::variant<RobotRunFacts, Error> RunRobot(const RobotMaze& maze, const RobotDescription& robot,
                                            const std::string& firmware,
                                            const RobotRunOptions& options);

}  // namespace kelvaro::robot
