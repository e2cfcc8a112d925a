// One run of a user's mouse program on one maze, as `mouse` and `batch` both make it: the maze set
// up as explore sets it up, the program started, run to its end, and the figures of the result in
// the forms the command line prints (text, JSON values).
#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_common.h"
#include "cli/json_output.h"
#include "motion/contest_sheet.h"
#include "mouse/interpreter.h"
#include "mouse/record_file.h"
#include "mouse/run_record.h"

namespace kelvaro::cli {

struct MouseRunOptions {
  mouse::MouseLimits limits;
  std::chrono::milliseconds timeout{30000};
  std::string cwd;
  // Where the program's stderr goes; nullptr drops it.
  std::function<void(std::string_view)> stderrSink;
  // Each transcript line, in order; nullptr when nobody wants them.
  std::function<void(const std::string&)> transcriptSink;
  // The message of each line that was logged and ignored ("line 7: setWall: ... (ignored)").
  std::function<void(const std::string&)> ignoredSink;
  int wakeFd = -1;  // readable: stop (SIGINT/SIGTERM to kelvaro-cli)
  // Filled with the run's record (commands, effects, log lines, end) when given.
  mouse::MouseRunRecord* record = nullptr;
  // Given: the record is written there line by line as the run goes, none of it kept, and the run
  // ends with the outcome record-limit once the writer is full.
  mouse::MouseRecordWriter* recordWriter = nullptr;
  // Bytes of stderr passed to stderrSink; past them the run ends with the outcome log-limit.
  int64_t stderrLimit = -1;  // no limit
  // Given both: the run is timed and scored as a contest (MouseRunResult::contest).
  const motion::MotionProfile* profile = nullptr;
  const motion::ContestRules* rules = nullptr;
  // A crash lifts the mouse (wasReset turns true): only for rules the user chose that say so.
  bool resetAfterCrash = false;
  // Reused for the fast runs of the sheet when given.
  motion::FastRoutePlanner* planner = nullptr;
};

// The interpreter's figures at the end, with what the process and the clock add.
struct MouseRunResult : mouse::RunFigures {
  std::optional<int> exitCode;           // only for the outcome exited
  std::vector<mouse::Twentieths> stats;  // in the order of mouse::kStatNames
  int64_t elapsedMs = 0;
  int64_t invalidLines = 0;  // lines logged and ignored; the run went on
  std::optional<motion::ContestSheet> contest;

  mouse::Twentieths Score() const { return stats.back(); }
};

// The options `mouse` and `batch` share: --max-moves, --max-commands, --timeout, --stop-on-crash
// and --cwd.
struct MouseLimitArgs {
  mouse::MouseLimits limits;
  double timeoutSeconds = 30;
  std::string cwd;
};
void AddMouseLimitOptions(CLI::App& app, MouseLimitArgs& args);

// Runs `argv` on a prepared maze. Throws UsageError naming the program when it cannot start.
MouseRunResult RunMouseProgram(const mouse::MouseMaze& maze, const std::vector<std::string>& argv,
                               const MouseRunOptions& options);

// The files a program run reads and must not be written over: the program as it would be started
// (found on PATH without a slash; relative to `cwd` when given) and each argument that names an
// existing file there, such as a script given to an interpreter.
std::vector<std::string> ProgramFiles(const std::vector<std::string>& argv, const std::string& cwd);

// The maze a program runs in, with size and goals as explore chooses them.
mouse::MouseMaze PrepareMouseMaze(const LoadedMaze& maze, const MazeChoice& choice);

// A count of half steps in cells: "12" or "12.5".
std::string CellsText(int64_t halfSteps);

// outcome, exit_code, reached_goal, first_goal_half_steps, half_steps, turns, crashes, commands,
// wall_queries, invalid_lines, final_cell, final_heading, stats, error, elapsed_ms (and contest
// when the run was timed).
Json MouseResultJson(const MouseRunResult& r);
// A statistic as a JSON number: an integer when it is whole.
Json StatJson(mouse::Twentieths value);

// The short report `mouse` prints without --json.
std::string MouseReportText(const MouseRunResult& r);

}  // namespace kelvaro::cli
