// Mazes made from seeds, shared by generate and batch --generate: batch's maze i is exactly the
// maze `generate --seed S+i` writes with the same options, made in memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "cli/batch_run.h"
#include "maze/maze_generator.h"

namespace kelvaro::cli {

// generate's share of loops when --loops is not given.
inline constexpr double kDefaultLoops = 0.1;

// "plain" or "contest"; throws UsageError (a Parser).
GeneratorStyle ParseStyle(const std::string& text);

// What generate makes for `seed` when only the size and the style are given.
GeneratorOptions GenerateDefaults(std::pair<int, int> size, uint64_t seed, GeneratorStyle style);

// The maze of `options`, set up as explore sets up the file generate writes (size and goals as
// the file records them), named `name`. Throws UsageError when the generator refuses the options.
BatchMaze GeneratedBatchMaze(const GeneratorOptions& options, const std::string& name);

}  // namespace kelvaro::cli
