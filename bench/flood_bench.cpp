// Flood benchmarks: the literal level sweep against the frontier on the same worst case, and a
// typical start-to-goal flood.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/adach.h"
#include "support/random_maze.h"
#include "support/step_map_sweep.h"

namespace {

using namespace kelvaro;

// 32x32 with interior walls and the goal walled in: nothing reachable, all 1024 levels swept.
TAdachForm WorstCase() {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 32;
  std::mt19937 rng(7);
  e.KnownWalls = testing::PerfectMaze(rng, 32, 32);
  e.Visited.fill(kMapSet);
  e.Targets.fill(0);
  e.Targets[CellIndex(16, 16)] = kMapSet;
  for (uint8_t side : kDirections) AddWall(e.KnownWalls, CellIndex(16, 16), side);
  e.SetTurnCost(1);
  return e;
}

void BM_FloodSweep(benchmark::State& state) {
  TAdachForm e = WorstCase();
  for (auto _ : state) benchmark::DoNotOptimize(testing::MakeStepMapSweep(e, 0, kNorth, 0));
}
BENCHMARK(BM_FloodSweep);

void BM_FloodFrontier(benchmark::State& state) {
  TAdachForm e = WorstCase();
  for (auto _ : state) benchmark::DoNotOptimize(e.MakeStepMap(0, kNorth, 0));
}
BENCHMARK(BM_FloodFrontier);

void BM_FloodTypical(benchmark::State& state) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 32;
  std::mt19937 rng(11);
  e.KnownWalls = testing::PerfectMaze(rng, 32, 32);
  e.Targets.fill(0);
  e.Targets[CellIndex(16, 16)] = kMapSet;
  e.SetTurnCost(1);
  for (auto _ : state) benchmark::DoNotOptimize(e.MakeStepMap(0, kNorth, 0));
}
BENCHMARK(BM_FloodTypical);

}  // namespace

BENCHMARK_MAIN();
