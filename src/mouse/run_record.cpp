// The end of a mouse program's run record, and its replay up to a step.
#include "mouse/run_record.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace kelvaro::mouse {

namespace {

// True for an effect that changes where the mouse stands or faces.
bool MovesTheMouse(const Effect& effect) {
  return std::holds_alternative<MoveEffect>(effect) || std::holds_alternative<TurnEffect>(effect) ||
         std::holds_alternative<ResetEffect>(effect);
}

void Apply(const RecordEvent& e, RecordMoment& moment) {
  moment.marks.Apply(e.effect);
  moment.line = e.line;
  std::visit(
      [&moment](const auto& effect) {
        using E = std::decay_t<decltype(effect)>;
        if constexpr (std::is_same_v<E, MoveEffect>) {
          moment.pose.at = effect.to;
          moment.halfSteps += effect.halfSteps;
        } else if constexpr (std::is_same_v<E, TurnEffect>) {
          moment.pose.heading = effect.to;
        } else if constexpr (std::is_same_v<E, ResetEffect>) {
          moment.pose = HalfPose{};
        }
      },
      e.effect);
}

}  // namespace

void RunRecord::Finish(const Interpreter& interpreter, std::optional<int> exitCode) {
  limits = interpreter.limits();
  end = {interpreter.figures(), exitCode, interpreter.stats().Value(Stat::kScore)};
}

RecordKeeper::RecordKeeper(RunRecord& record, const MouseMaze& maze,
                           std::vector<std::string> program)
    : record_(record) {
  record_ = RunRecord::For(maze);
  record_.program = std::move(program);
}

void RecordKeeper::TakeStep(const Step& step) {
  if (step.line) linesReceived_ = step.line;
  record_.Add(step);
}

void RecordKeeper::TakeStderr(std::string_view bytes) {
  for (const char c : bytes) {
    if (c != '\n') {
      pending_ += c;
      continue;
    }
    record_.log.push_back({linesReceived_, std::move(pending_)});
    pending_.clear();
  }
}

void RecordKeeper::Finish(const Interpreter& interpreter, std::optional<int> exitCode) {
  if (!pending_.empty()) record_.log.push_back({linesReceived_, std::move(pending_)});
  pending_.clear();
  record_.Finish(interpreter, exitCode);
}

int64_t RecordSteps(const RunRecord& record) {
  int64_t steps = 0;
  for (const RecordEvent& e : record.events) steps += MovesTheMouse(e.effect);
  return steps;
}

namespace {

// Plays `cursor` on until it stands at `step` (or the record ends): stopped before the command
// that makes the next step.
void PlayTo(const RunRecord& record, RecordReplayer::Cursor& cursor, int64_t step) {
  for (; cursor.next < record.events.size(); ++cursor.next) {
    const RecordEvent& e = record.events[cursor.next];
    if (MovesTheMouse(e.effect)) {
      if (cursor.step == step) break;
      ++cursor.step;
    }
    Apply(e, cursor.moment);
  }
}

// Lines between kept moments: a step then costs at most this many to replay.
constexpr size_t kKeepEvery = 4096;

}  // namespace

RecordMoment RecordMomentAt(const RunRecord& record, int64_t step) {
  RecordReplayer::Cursor cursor;
  PlayTo(record, cursor, step);
  return std::move(cursor.moment);
}

RecordReplayer::RecordReplayer(const RunRecord& record) : record_(record) {
  Cursor cursor;
  kept_.push_back(cursor);
  for (; cursor.next < record.events.size(); ++cursor.next) {
    const RecordEvent& e = record.events[cursor.next];
    if (MovesTheMouse(e.effect)) {
      if (cursor.next - kept_.back().next >= kKeepEvery) kept_.push_back(cursor);
      ++cursor.step;
    }
    Apply(e, cursor.moment);
  }
  lastStep_ = cursor.step;
}

RecordMoment RecordReplayer::At(int64_t step) const {
  // The last kept moment at or before `step`.
  const auto after = std::upper_bound(kept_.begin(), kept_.end(), step,
                                      [](int64_t s, const Cursor& c) { return s < c.step; });
  Cursor cursor = *std::prev(after);
  PlayTo(record_, cursor, step);
  return std::move(cursor.moment);
}

}  // namespace kelvaro::mouse
