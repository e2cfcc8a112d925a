// One full headless exploration of a 32x32 maze per search algorithm.
#include <benchmark/benchmark.h>

#include <random>

#include "run/exploration_run.h"
#include "support/random_maze.h"

namespace {

using namespace kelvaro;

// The fixed seed gives each call the same maze, so the algorithms are compared on equal ground.
WallMap ContestLikeMaze() {
  std::mt19937 rng(2026);
  WallMap w = testing::PerfectMaze(rng, 32, 32);
  // Open a share of the walls to make loops, as contest mazes have.
  std::uniform_int_distribution<int> cell(0, kCells - 1), side(0, 3);
  // These are 120 tries, not 120 openings: draws at cell 0 or facing out of the grid are skipped,
  // and a draw may repeat.
  for (int i = 0; i < 120; ++i) {
    const int c = cell(rng);
    const uint8_t s = kDirections[side(rng)];
    if (NeighbourInGrid(c, s) >= 0 && c != 0) RemoveWall(w, c, s);
  }
  // The loop skips only draws made from cell 0, so this sets its east wall whatever a neighbour's
  // draw did.
  AddWall(w, 0, kEast);
  return w;
}

void BM_Explore(benchmark::State& state) {
  const WallMap maze = ContestLikeMaze();
  RunSettings settings;
  settings.SearchAlgorithm = static_cast<int32_t>(state.range(0));
  settings.RunMode = 1;
  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 32;
  engine.Goal = {CellIndex(15, 15), CellIndex(15, 16), CellIndex(16, 15), CellIndex(16, 16)};
  int64_t steps = 0;
  for (auto _ : state) {
    // One engine serves all iterations, so each starts with a reset, which is timed along with the
    // run.
    ResetEngineForRun(engine, settings);
    HeadlessHost host(maze);
    const RunResult r = RunExploration(engine, host);
    steps = r.steps;
    benchmark::DoNotOptimize(r.routeLength);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_Explore)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
