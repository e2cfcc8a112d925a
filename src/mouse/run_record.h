// A record of one mouse program run: every line received with its reply and effect, then how the
// run ended. Plain data, for a later replay and for writers that store it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mouse/interpreter.h"

namespace kelvaro::mouse {

struct RecordEvent {
  int64_t line = 0;
  bool processed = false;
  bool invalid = false;
  std::string command;  // tokens joined by single spaces
  std::optional<std::string> reply;
  Effect effect;
};

struct RunRecord {
  int width = 0;
  int height = 0;
  std::vector<int> goals;
  std::vector<RecordEvent> events;
  Outcome outcome = Outcome::kRunning;
  std::string error;
  std::optional<int> exitCode;

  // Starts a record for the maze an interpreter runs in.
  static RunRecord For(const MouseMaze& maze) {
    RunRecord record;
    record.width = maze.width;
    record.height = maze.height;
    record.goals = maze.goals;
    return record;
  }
  // Keeps a step that did something: a processed line, or one that ended the run.
  void Add(const Step& step) {
    if (step.line == 0) return;
    events.push_back(
        {step.line, step.processed, step.invalid, step.command, step.reply, step.effect});
  }
};

}  // namespace kelvaro::mouse
