// Shared pieces of the command-line front end: argument errors, number parsing, the maze setup that
// explore, render, convert and batch all choose the same way, and one reusable engine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/adach.h"
#include "files/io_guard.h"
#include "mazefile/maze_file.h"
#include "motion/contest_times.h"
#include "motion/profile_file.h"
#include "run/exploration.h"

namespace kelvaro::cli {

// Bad arguments or an unreadable maze: one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Each parser says in its UsageError what is wrong with the text, without the option's name.
int ParseInt(const std::string& text);
// A seed, 0..2^64-1.
uint64_t ParseSeed(const std::string& text);
// An optional sign and decimal digits, however many.
bool IsWholeNumber(const std::string& text);

// "0-3", "-1,0,5" or "-1-2": the values in the order given, each once, every one within lo..hi.
std::vector<int> ParseIntList(const std::string& text, int lo, int hi);

// Parses "WxH" and "X,Y".
std::pair<int, int> ParsePair(const std::string& text, char separator);

// A --goal text: "X,Y" for one cell, or "X,Y,WxH" for a W by H rectangle with (X,Y) its
// south-west cell (W and H 1..32), its cells in cell-index order. Whether they lie inside the maze
// is checked when the maze is chosen.
std::vector<std::pair<int, int>> ParseGoalCells(const std::string& text);

struct MazeChoice {
  std::optional<std::pair<int, int>> size;  // --size WxH
  std::vector<std::pair<int, int>> goals;   // every cell of every --goal, in the order given
};

// The options explore, render and batch share.
struct ExploreOptions {
  MazeChoice choice;
  int algorithm = 2;
  int turnCost = 1;
};

// Size and goals for a maze as explore chooses them: the options first, then what the file offers,
// then 32x32 with goal 16,16 (7,7 7,8 8,7 8,8 for a 16x16 binary or cell list, the centre cell
// of a cell list of another size). Up to four goals are taken as the settings take them (goals not
// given repeat goal 1); more are kept once each, in the order given. Validated; throws UsageError.
MazeSetup ChooseMazeValues(const LoadedMaze& maze, const MazeChoice& choice);

// The goal area the rules judge: the goals as explore chooses them (so a drawing's G cells unless
// goals were given); the rules' own central 2x2 in a 16x16 maze.
std::vector<int> CheckedGoalArea(const MazeSetup& values);

// Reads a maze file or throws UsageError with the reader's message.
LoadedMaze LoadMaze(const std::string& path);

// Runs the guard's check before any work: a clash between files throws UsageError, an output
// that cannot be written std::runtime_error (exit status 1, as a failed write would give).
void CheckFiles(IoGuard& guard);

// The motion profile of --profile FILE, else the preset for each maze's size.
class ProfileChoice {
 public:
  ProfileChoice() = default;
  // Reads the file (none for an empty path); throws UsageError naming the file, line and key.
  explicit ProfileChoice(const std::string& path);
  motion::MotionProfile For(const MazeSetup& values) const;

 private:
  std::optional<motion::ProfileFile> file_;
};

// Headless explorations on one engine, reset before every run: a batch worker keeps one for all
// its runs. After a run the engine holds its route buffer and step map, and the explorer the whole
// exploration (track, first goal, record when asked).
class Explorer {
 public:
  // With `record`, the run is also recorded, cell by cell and plan by plan, into Last().record.
  RunResult Run(const WallMap& walls, const MazeSetup& values, int algorithm, int turnCost,
                bool record = false);
  const TAdachForm& Engine() const { return engine_; }
  const Exploration& Last() const { return last_; }
  // Search time and fast runs of the last run, which explored `walls`.
  motion::ContestTimes Times(const WallMap& walls, const motion::MotionProfile& profile);

 private:
  TAdachForm engine_;
  Exploration last_;
  std::unique_ptr<motion::FastRoutePlanner> planner_;  // made at the first use
};

std::string RouteCodeHex(const std::vector<uint8_t>& code);

}  // namespace kelvaro::cli
