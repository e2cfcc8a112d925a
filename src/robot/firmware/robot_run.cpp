// The lockstep loop: the firmware sets, the world steps, the firmware reads.
#include "robot/firmware/robot_run.h"

#include <algorithm>
#include <cmath>

namespace kelvaro::robot {

// Runs one firmware in one simulated maze and gathers the facts of the run. RobotMazeOf builds the
// maze from walls and settings; RunRobot records tick 0, then loops: Next() yields the actuators,
// the world steps with them, the new state is recorded and hashed, and Give() hands back its
// readings. The loop ends when the caller asks for a stop or Next() reports an end; a failed start
// returns its Error before any tick.
RobotMaze RobotMazeOf(const WallMap& walls, const MazeSetup& values) {
  RobotMaze maze;
  maze.walls = walls;
  maze.width = values.MazeWidth;
  maze.height = values.MazeHeight;
  for (int goal : values.Goal) maze.goals.push_back(goal);
  return maze;
}

std::variant<RobotRunFacts, Error> RunRobot(const RobotMaze& maze, const RobotDescription& robot,
                                            const std::string& firmware,
                                            const RobotRunOptions& options) {
  World world(maze.walls, maze.width, maze.height, robot, options.seed);
  MazeFacts announced{maze.width, maze.height};
  for (int goal : maze.goals)
    if (announced.goalCount < kCells)
      announced.goals[announced.goalCount++] = static_cast<std::int16_t>(goal);
  auto started =
      FirmwareHost::Start(firmware, world.readings(), announced, options.limits, options.output);
  if (auto* error = std::get_if<Error>(&started)) return *error;
  // `started` keeps ownership, so leaving this function in any way also stops the firmware.
  FirmwareHost& host = *std::get<0>(started);

  RobotRunFacts facts;
  TraceHash hash;
  Actuators acting;
  const auto inGoal = [&] {
    return std::find(maze.goals.begin(), maze.goals.end(), world.cell()) != maze.goals.end();
  };
  const auto take = [&] {
    const TraceRecord record = world.Trace();
    hash.Add(record);
    if (options.onTick) options.onTick(record, acting);
    if (!facts.goalTick && inGoal()) facts.goalTick = world.tick();
    // Notes changes of cell only: cells 5, 5, 6, 5 give the entries 5, 6, 5.
    if (facts.cells.empty() || facts.cells.back().cell != world.cell())
      facts.cells.push_back({world.tick(), world.cell()});
  };
  take();
  for (;;) {
    if (options.stop && options.stop()) {
      host.Stop();
      facts.end = {FirmwareOutcome::kStopped, 0, 0, host.TicksGiven()};
      break;
    }
    auto next = host.Next();
    if (auto* end = std::get_if<FirmwareEnd>(&next)) {
      facts.end = *end;
      break;
    }
    acting = std::get<Actuators>(next);
    // Kept because Step() moves the pose; the distance sums the straight line of each tick, so
    // turning on the spot adds nothing.
    const Pose before = world.pose();
    world.Step(acting);
    facts.distance_mm +=
        std::hypot(world.pose().x_mm - before.x_mm, world.pose().y_mm - before.y_mm);
    take();
    host.Give(world.readings());
  }
  facts.ticks = world.tick();
  facts.collisions = world.collisions();
  facts.finalPose = world.pose();
  facts.finalCell = world.cell();
  facts.traceHash = hash.value();
  return facts;
}

}  // namespace kelvaro::robot
