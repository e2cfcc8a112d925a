// The fastest-route search on fully known 32x32 contest mazes, with diagonals and along walls only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "mazefile/maze_file.h"
#include "motion/fast_route.h"

namespace {

using namespace kelvaro;
using namespace kelvaro::motion;

struct Contest {
  WallMap walls{};
  std::vector<int32_t> goals;
  // Stays false when the maze file cannot be read; walls and goals are then still empty and must
  // not be planned on.
  bool loaded = false;
};

const Contest& Japan2019() {
  // The static local reads the file once, on the first call, and both benchmarks share the result.
  // A failed read is kept too and not tried again.
  static const Contest maze = [] {
    Contest c;
    const auto path =
        std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize" / "japan2019hef.txt";
    const MazeReadResult r = ReadMazeFile(path.string());
    if (!r) return c;
    c.walls = r->walls;
    c.goals.assign(r->goals.begin(), r->goals.end());
    c.loaded = true;
    return c;
  }();
  return maze;
}

void Run(benchmark::State& state, RouteStyle style) {
  const Contest& maze = Japan2019();
  if (!maze.loaded) {
    // The message is joined from adjacent literals, so KELVARO_SHARED_DIR must expand to a string
    // literal.
    state.SkipWithError("contest mazes absent: " KELVARO_SHARED_DIR "/mazes/halfsize");
    return;
  }
  const OpenSides sides = OpenSides::FromWalls(maze.walls, 32, 32);
  // Built outside the loop and reused, so the timing covers Plan alone, without the setup of
  // planner or sides.
  FastRoutePlanner planner(HalfSizeProfile());
  FastRoute route;
  for (auto _ : state) {
    route = planner.Plan(sides, maze.goals, style);
    benchmark::DoNotOptimize(route.seconds);
  }
  // Both counters describe the last plan; route_s is the route's own duration, not the time spent
  // planning.
  state.counters["route_s"] = route.seconds;
  state.counters["moves"] = static_cast<double>(route.moves.size());
}

void BM_FastRouteDiagonal(benchmark::State& state) { Run(state, RouteStyle::kDiagonal); }
void BM_FastRouteAlongWalls(benchmark::State& state) { Run(state, RouteStyle::kOrthogonal); }
BENCHMARK(BM_FastRouteDiagonal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastRouteAlongWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
