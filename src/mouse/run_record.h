// A record of one mouse program run: the maze it ran in, the program and its limits, every line
// received with its reply and effect, the program's log lines, then how the run ended. Plain data,
// for a replay and for the writers that store it; the state at any step is rebuilt from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

struct MouseRunRecord {
  int width = 0;
  int height = 0;
  std::vector<int> goals;
  WallMap walls{};  // the maze as the program ran in it, boundary walls included
  std::vector<std::string> program;
  MouseLimits limits;
  std::vector<RecordEvent> events;
  std::vector<RecordLog> log;
  RecordEnd end;
  bool operator==(const MouseRunRecord&) const = default;

  // Starts a record for the maze an interpreter runs in.
  static MouseRunRecord For(const MouseMaze& maze) {
    MouseRunRecord record;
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

// Where a keeper puts the lines of a record as they come: kept in the record, or written out.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void Take(RecordEvent event) = 0;
  virtual void Take(RecordLog log) = 0;
};

// A log line longer than this is kept as several, so that no record line grows without bound.
inline constexpr size_t kMaxLogLineBytes = 65536;

// Fills a record while a run goes on: the session's steps, and the program's stderr cut into log
// lines, each with the number of command lines received when it was complete. With a `sink` the
// steps and log lines go there instead of into the record, which then holds the rest.
class RecordKeeper {
 public:
  RecordKeeper(MouseRunRecord& record, const MouseMaze& maze, std::vector<std::string> program,
               RecordSink* sink = nullptr);
  void TakeStep(const Step& step);
  void TakeStderr(std::string_view bytes);
  // Keeps a last log line that had no LF, and the end.
  void Finish(const Interpreter& interpreter, std::optional<int> exitCode);

 private:
  void TakeLog(std::string text);

  MouseRunRecord& record_;
  RecordSink* sink_;
  int64_t linesReceived_ = 0;
  std::string pending_;  // a log line still without its LF
};

// What a replay of the record shows at a step: step N is the moment after the N-th command that
// moved or turned the mouse (or put it back at the start), with every mark made before the next.
struct RecordMoment {
  MouseMarks marks;
  HalfPose pose;
  int64_t line = 0;       // the last line applied; 0 before the first
  int64_t halfSteps = 0;  // moved so far
  bool operator==(const RecordMoment&) const = default;
};

// The number of steps: commands that moved or turned the mouse.
int64_t RecordSteps(const MouseRunRecord& record);
// The moment at `step`, 0..RecordSteps, replayed from the first line.
RecordMoment RecordMomentAt(const MouseRunRecord& record, int64_t step);

// The same for a slider that asks for many steps: one replay up front keeps a moment every few
// thousand lines, and each step is replayed from the nearest kept one before it. It refers to the
// record, which must outlive it.
class RecordReplayer {
 public:
  explicit RecordReplayer(const MouseRunRecord& record);
  int64_t LastStep() const { return lastStep_; }
  RecordMoment At(int64_t step) const;

  // A moment kept: the replay stopped before event `next`, at step `step`.
  struct Cursor {
    int64_t step = 0;
    size_t next = 0;
    RecordMoment moment;
  };

 private:
  const MouseRunRecord& record_;
  std::vector<Cursor> kept_;  // by step; the first is the start
  int64_t lastStep_ = 0;
};

}  // namespace kelvaro::mouse
