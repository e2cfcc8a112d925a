// A record of one mouse program run: the maze it ran in, the program and its limits, every line
// received with its reply and effect, the program's log lines, then how the run ended. Plain data,
// for a replay and for the writers that store it; the state at any step is rebuilt from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mouse/interpreter.h"
#include "mouse/mouse_marks.h"

namespace kelvaro::mouse {

struct RecordEvent {
  int64_t line = 0;
  bool processed = false;
  bool invalid = false;
  std::string command;  // tokens joined by single spaces
  std::optional<std::string> reply;
  Effect effect;
  bool operator==(const RecordEvent&) const = default;
};

// A line the program wrote to stderr, without its LF, and the number of command lines received
// when it was complete.
struct RecordLog {
  int64_t afterLine = 0;
  std::string text;
  bool operator==(const RecordLog&) const = default;
};

// The figures of the end as the interpreter had them, with the program's exit code and score.
struct RecordEnd : RunFigures {
  std::optional<int> exitCode;
  Twentieths score = 0;
  bool operator==(const RecordEnd&) const = default;
};

struct RunRecord {
  int width = 0;
  int height = 0;
  std::vector<int> goals;
  WallMap walls{};  // the maze as the program ran in it, boundary walls included
  std::vector<std::string> program;
  MouseLimits limits;
  std::vector<RecordEvent> events;
  std::vector<RecordLog> log;
  RecordEnd end;
  bool operator==(const RunRecord&) const = default;

  // Starts a record for the maze an interpreter runs in.
  static RunRecord For(const MouseMaze& maze) {
    RunRecord record;
    record.width = maze.width;
    record.height = maze.height;
    record.goals = maze.goals;
    record.walls = maze.walls;
    return record;
  }
  // Keeps a step that did something: a processed line, or one that ended the run.
  void Add(const Step& step) {
    if (step.line == 0) return;
    events.push_back(
        {step.line, step.processed, step.invalid, step.command, step.reply, step.effect});
  }
  // Takes the end from the interpreter once the run is over.
  void Finish(const Interpreter& interpreter, std::optional<int> exitCode);
};

// What a replay of the record shows at a step: step N is the moment after the N-th command that
// moved or turned the mouse (or put it back at the start), with every mark made before the next.
struct RecordMoment {
  MouseMarks marks;
  HalfPose pose;
  int64_t line = 0;  // the last line applied; 0 before the first
};

// The number of steps: commands that moved or turned the mouse.
int64_t RecordSteps(const RunRecord& record);
// The moment at `step`, 0..RecordSteps.
RecordMoment RecordMomentAt(const RunRecord& record, int64_t step);

}  // namespace kelvaro::mouse
