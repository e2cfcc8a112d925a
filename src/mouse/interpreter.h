// The line protocol as a pure state machine: one command line in, its reply (or none) and its
// effects out. No I/O here, so the command line, the desktop program and the tests share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maze/error.h"
#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "mouse/effects.h"
#include "mouse/half_grid.h"
#include "mouse/mouse_stats.h"

namespace kelvaro::mouse {

// Longest command line, not counting its LF and the CR before it.
inline constexpr size_t kMaxLineBytes = 65536;

enum class Outcome {
  kRunning,
  kExited,
  kInvalidCommand,
  kMoveLimit,
  kCommandLimit,
  kTimeout,
  kCrashStop,
  kStopped,      // the user stopped the run
  kLogLimit,     // the program's log reached the size it may have
  kRecordLimit,  // the run's record reached the size it may have
};
const char* OutcomeName(Outcome outcome);

struct MouseLimits {
  int64_t maxMoves = 20000;  // half steps
  int64_t maxCommands = 2000000;
  bool stopOnCrash = false;
  bool operator==(const MouseLimits&) const = default;
};

// The maze a program runs in: the file's walls with the boundary walls of the size in use.
struct MouseMaze {
  WallMap walls{};
  int width = 16;
  int height = 16;
  std::vector<int> goals;  // cell indices, each once

  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  bool IsGoalCentre(HalfPoint p) const;
};

// Size and goals as the maze settings give them (goals 2..4 repeating goal 1 collapse).
MouseMaze MakeMouseMaze(const WallMap& fileWalls, const MazeSetup& values);

// The figures of a run as it stands, and once it has ended, as it finished.
struct RunFigures {
  Outcome outcome = Outcome::kRunning;
  std::string error;  // set for kInvalidCommand
  int64_t commands = 0;
  int64_t halfSteps = 0;
  int64_t turns = 0;
  int64_t crashes = 0;
  int64_t wallQueries = 0;
  std::optional<int64_t> firstGoalHalfSteps;
  HalfPose pose;
  bool operator==(const RunFigures&) const = default;
};

// What one line did.
struct Step {
  int64_t line = 0;        // its number among the lines received, from 1
  bool processed = false;  // counted as a command (false for a line refused before that)
  bool invalid = false;
  std::string command;  // the tokens joined by single spaces
  std::optional<std::string> reply;
  Effect effect;

  // The transcript's line: the command, then " -> reply" or " -> (invalid)" when there is one.
  std::string TranscriptLine() const;
  void Clear();
};

class Interpreter {
 public:
  Interpreter(MouseMaze maze, MouseLimits limits);

  // One line as read, without its LF (a CR before it is dropped here). After the run has ended
  // lines are ignored (an unprocessed step).
  void Feed(std::string_view line, Step& step);
  Step Feed(std::string_view line) {
    Step step;
    Feed(line, step);
    return step;
  }
  // A line longer than kMaxLineBytes, of which the reader kept no more.
  void FeedTooLong(Step& step);

  // The run ends from outside: the program exited, the clock ran out, the user stopped it.
  void End(Outcome outcome);
  // The desktop program's Reset: wasReset answers true until ackReset.
  void RequestReset() { resetRequested_ = true; }
  // Contest rules that count a crash as a touch: the operator lifts the mouse, so wasReset
  // answers true after a crash too. Off by default: the protocol alone never does this.
  void SetResetAfterCrash(bool on) { resetAfterCrash_ = on; }

  bool Ended() const { return figures_.outcome != Outcome::kRunning; }
  const RunFigures& figures() const { return figures_; }
  Outcome outcome() const { return figures_.outcome; }
  const std::string& error() const { return figures_.error; }
  // The same as a value, for a front end to word.
  const Error& invalidCommand() const { return invalidCommand_; }

  const MouseMaze& maze() const { return maze_; }
  const MouseLimits& limits() const { return limits_; }
  const HalfPose& pose() const { return figures_.pose; }
  const MouseStats& stats() const { return stats_; }
  int64_t commands() const { return figures_.commands; }
  int64_t halfSteps() const { return figures_.halfSteps; }
  int64_t turns() const { return figures_.turns; }
  int64_t crashes() const { return figures_.crashes; }
  int64_t wallQueries() const { return figures_.wallQueries; }
  std::optional<int64_t> firstGoalHalfSteps() const { return figures_.firstGoalHalfSteps; }
  // Lines that were logged and ignored (a wrong set… or clear…); the run went on past them.
  int64_t invalidLines() const { return invalidLines_; }

 private:
  struct Line;
  void Execute(const Line& line, Step& step);
  void Move(int64_t halfSteps, Step& step);
  void Turn(int eighths, Step& step);
  void Mark(const Line& line, MarkEffect::Kind kind, Step& step);
  void EndInvalid(int64_t lineNumber, const std::string& reason, Step& step, ErrorCode code,
                  std::string_view value = {}, long long size = 0);

  MouseMaze maze_;
  MouseLimits limits_;
  RunFigures figures_;
  Error invalidCommand_;
  MouseStats stats_;
  bool resetRequested_ = false;
  bool resetAfterCrash_ = false;
  int64_t lines_ = 0;
  int64_t invalidLines_ = 0;
};

}  // namespace kelvaro::mouse
