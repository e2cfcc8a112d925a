// Random contest-style mazes: a closed boundary, every wall on both sides and in both nibbles, the
// start cell open only to the north, a goal room with one entrance, and optional loops. Part of the
// core: the same seed gives the same walls on every machine and standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maze/grid.h"

namespace kelvaro {

enum class GeneratorStyle {
  kPlain,    // a depth-first carve and a share of loops
  kContest,  // shaped like real contest mazes, keeping every contest rule (maze_check 1..7)
};

struct GeneratorOptions {
  int width = 16;
  int height = 16;
  uint64_t seed = 1;
  // Share of the inner walls left by the perfect maze that are opened again to make loops, 0..1.
  double loops = 0.0;
  // Goal cells (at most four); empty means the centre cells.
  std::vector<int> goals;
  // The contest style needs the centre goals, at least 8x8 cells, and draws its own loops.
  GeneratorStyle style = GeneratorStyle::kPlain;
};

struct GeneratedMaze {
  WallMap walls{};
  std::vector<int> goals;
};

struct GeneratorResult {
  std::optional<GeneratedMaze> maze;
  std::string error;  // set when maze is empty: which option is out of range and why
};

// The middle cell of each odd dimension, the middle two of each even one: 2x2 on a 16x16 maze.
std::vector<int> CentreGoals(int width, int height);

GeneratorResult GenerateMaze(const GeneratorOptions& options);

// xoshiro256** seeded through splitmix64. Written out here because the standard distributions
// give different numbers on different standard libraries.
class MazeRandom {
 public:
  explicit MazeRandom(uint64_t seed);
  uint64_t Next();
  // Uniform in 0..bound-1 (bound > 0), without modulo bias.
  uint64_t Below(uint64_t bound);

 private:
  uint64_t s_[4];
};

}  // namespace kelvaro
