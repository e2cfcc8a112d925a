// Seeded random wall maps for equivalence tests and benchmarks.
#pragma once

#include <cstdint>
#include <random>

#include "maze/grid.h"

namespace kelvaro::testing {

// Each interior edge walled with probability `density`, on both sides, one side only, or only in
// the high nibble, so readers that test both sides and both nibbles are exercised.
WallMap RandomWalls(std::mt19937& rng, int width, int height, double density);

// A perfect maze (every cell reachable, no loops) of the given size, walls on both sides.
WallMap PerfectMaze(std::mt19937& rng, int width, int height);

}  // namespace kelvaro::testing
