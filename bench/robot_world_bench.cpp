// The robot world's speed: ticks per second on a 16x16 contest maze with a scripted controller
// (straight on a P controller over the side sensors, a spin on the spot when a wall is ahead),
// with all sensors and with the IR sensors removed; the difference is the share ray casting takes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "mazefile/maze_file.h"
#include "robot/robot_file.h"
#include "robot/world.h"

namespace {

using namespace kelvaro;
using namespace kelvaro::robot;

void BM_RobotWorldTicks(benchmark::State& state) {
  const std::string path = std::string(KELVARO_SHARED_DIR) + "/mazes/classic/100.maz";
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("contest mazes absent: " KELVARO_SHARED_DIR "/mazes/classic");
    return;
  }
  MazeReadResult maze = ReadMazeFile(path);
  Result<RobotDescription> robot = PresetRobot("classic");
  if (!maze || !robot) {
    state.SkipWithError("cannot read the maze or the preset");
    return;
  }
  if (state.range(0) == 0) robot->ir.clear();
  World world(maze->walls, 16, 16, *robot, 1);
  SensorReadings r = world.readings();
  int spin = 0;
  for (auto _ : state) {
    Actuators a;
    if (spin > 0) {
      --spin;
      a = {-1.0, 1.0, 0};
    } else if (r.ir_lit[1] > 1500 || r.ir_lit[2] > 1500 || world.in_contact()) {
      spin = 180;
    } else {
      const double steer = 0.0004 * (static_cast<double>(r.ir_lit[0]) - r.ir_lit[3]);
      a = {1.5 + steer, 1.5 - steer, 0};
    }
    r = world.Step(a);
    benchmark::DoNotOptimize(r);
  }
  state.counters["ticks_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["collisions"] = static_cast<double>(world.collisions().size());
}
// Arg 1: all sensors; arg 0: no IR sensors.
BENCHMARK(BM_RobotWorldTicks)->Arg(1)->Arg(0)->Iterations(600000);

}  // namespace
