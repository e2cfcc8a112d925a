// A robot's firmware in the loop: the reference firmware searching a 16x16 contest maze for the
// first 30 simulated seconds, its world and its own process stepped in lockstep, tick by tick.
// "speed-up" is simulated time over wall time; the world alone is robot_world_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "maze/maze_generator.h"
#include "mazefile/maze_file.h"
#include "robot/firmware/robot_run.h"
#include "robot/robot_file.h"

namespace {

using namespace kelvaro;
using namespace kelvaro::robot;

void BM_ReferenceFirmwareSearch(benchmark::State& state) {
  const std::string path = std::string(KELVARO_SHARED_DIR) + "/mazes/classic/100.maz";
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("contest mazes absent: " KELVARO_SHARED_DIR "/mazes/classic");
    return;
  }
  MazeReadResult read = ReadMazeFile(path);
  Result<RobotDescription> robot = PresetRobot("classic");
  if (!read || !robot) {
    state.SkipWithError("cannot read the maze or the preset");
    return;
  }
  RobotMaze maze;
  maze.walls = read->walls;
  maze.goals = CentreGoals(16, 16);
  RobotRunOptions options;
  options.limits.timeLimitTicks = state.range(0) * 1000;
  options.limits.runner = KELVARO_FIRMWARE_RUNNER_PATH;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    auto run = RunRobot(maze, *robot, KELVARO_REFERENCE_FIRMWARE_PATH, options);
    if (std::holds_alternative<Error>(run)) {
      state.SkipWithError("the reference firmware did not start");
      return;
    }
    ticks += std::get<RobotRunFacts>(run).ticks;
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["speed-up"] =
      benchmark::Counter(static_cast<double>(ticks) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceFirmwareSearch)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
