// Shared pieces of the command-line front end: argument errors, number parsing, the maze setup
// that explore, render and batch all choose the same way.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/adach.h"
#include "mazefile/maze_file.h"
#include "run/exploration_run.h"

namespace kelvaro::cli {

// Bad arguments or an unreadable maze: one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int ParseInt(const std::string& text, const std::string& what);

struct MazeChoice {
  std::optional<std::pair<int, int>> size;        // --size WxH
  std::vector<std::pair<int, int>> goals;         // --goal X,Y (up to four)
};

// Parses "WxH" and "X,Y".
std::pair<int, int> ParsePair(const std::string& text, char separator, const std::string& what);

// Size and goals for a maze as explore chooses them: the options first, then what the file offers,
// then 32x32 with goal 16,16 (7,7 7,8 8,7 8,8 for a 16x16 binary). Validated; throws UsageError.
MazeValues ChooseMazeValues(const LoadedMaze& maze, const MazeChoice& choice);

// Reads a maze file or throws UsageError with the reader's message.
LoadedMaze LoadMaze(const std::string& path);

struct ExploreOutcome {
  RunResult result;
  IntMap stepMap{};
};

// One headless exploration with its own engine.
ExploreOutcome Explore(const WallMap& walls, const MazeValues& values, int algorithm, int turnCost);

std::string RouteCodeHex(const std::vector<uint8_t>& code);
std::string JsonString(const std::string& text);
const char* OutcomeName(RunResult::Outcome outcome);

}  // namespace kelvaro::cli
