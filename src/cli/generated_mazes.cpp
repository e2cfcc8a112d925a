// Seeded mazes in memory for batch --generate, set up exactly as their files would be.
#include "cli/generated_mazes.h"

#include <algorithm>

#include "cli/cli_common.h"

namespace kelvaro::cli {

GeneratorStyle ParseStyle(const std::string& text) {
  if (text == "plain") return GeneratorStyle::kPlain;
  if (text == "contest") return GeneratorStyle::kContest;
  throw UsageError("'" + text + "' is not one of plain, contest");
}

GeneratorOptions GenerateDefaults(std::pair<int, int> size, uint64_t seed, GeneratorStyle style) {
  GeneratorOptions options;
  options.style = style;
  std::tie(options.width, options.height) = size;
  options.loops = kDefaultLoops;
  options.seed = seed;
  return options;
}

BatchMaze GeneratedBatchMaze(const GeneratorOptions& options, const std::string& name) {
  const GeneratorResult result = GenerateMaze(options);
  if (!result.maze) throw UsageError(result.error);
  // The drawn form records the size and the goals; a reader lists the goals ascending.
  LoadedMaze loaded;
  loaded.walls = result.maze->walls;
  loaded.form = MazeForm::kAsciiArt;
  loaded.imported = true;
  loaded.width = options.width;
  loaded.height = options.height;
  loaded.goals = result.maze->goals;
  std::sort(loaded.goals.begin(), loaded.goals.end());
  BatchMaze maze;
  maze.path = name;
  maze.walls = loaded.walls;
  maze.values = ChooseMazeValues(loaded, {});
  maze.readable = true;
  return maze;
}

}  // namespace kelvaro::cli
