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

// Where a long log line is cut: before a UTF-8 sequence its last bytes may have begun, so that
// the pieces stay readable.
size_t CutPoint(const std::string& s) {
  for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if ((b & 0xC0) != 0x80) return b >= 0xC0 ? s.size() - back : s.size();
  }
  return s.size();
}

}  // namespace

void MouseRunRecord::Finish(const Interpreter& interpreter, std::optional<int> exitCode) {
  limits = interpreter.limits();
  end = {interpreter.figures(), exitCode, interpreter.stats().Value(Stat::kScore)};
}

RecordKeeper::RecordKeeper(MouseRunRecord& record, const MouseMaze& maze,
                           std::vector<std::string> program, RecordSink* sink)
    : record_(record), sink_(sink) {
  record_ = MouseRunRecord::For(maze);
  record_.program = std::move(program);
}

void RecordKeeper::TakeStep(const Step& step) {
  if (step.line == 0) return;
  linesReceived_ = step.line;
  if (!sink_) return record_.Add(step);
  sink_->Take(
      RecordEvent{step.line, step.processed, step.invalid, step.command, step.reply, step.effect});
}

void RecordKeeper::TakeLog(std::string text) {
  RecordLog log{linesReceived_, std::move(text)};
  if (sink_) {
    sink_->Take(std::move(log));
  } else {
    record_.log.push_back(std::move(log));
  }
}

void RecordKeeper::TakeStderr(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      TakeLog(std::move(pending_));
      pending_.clear();
      continue;
    }
    if (pending_.size() >= kMaxLogLineBytes) {
      const size_t cut = CutPoint(pending_);
      std::string rest = pending_.substr(cut);
      pending_.resize(cut);
      TakeLog(std::move(pending_));
      pending_ = std::move(rest);
    }
    pending_ += c;
  }
}

void RecordKeeper::Finish(const Interpreter& interpreter, std::optional<int> exitCode) {
  if (!pending_.empty()) TakeLog(std::move(pending_));
  pending_.clear();
  record_.Finish(interpreter, exitCode);
}

int64_t RecordSteps(const MouseRunRecord& record) {
  int64_t steps = 0;
  for (const RecordEvent& e : record.events) steps += MovesTheMouse(e.effect);
  return steps;
}

namespace {

// Plays `cursor` on until it stands at `step` (or the record ends): stopped before the command
// that makes the next step.
void PlayTo(const MouseRunRecord& record, RecordReplayer::Cursor& cursor, int64_t step) {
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

RecordMoment RecordMomentAt(const MouseRunRecord& record, int64_t step) {
  RecordReplayer::Cursor cursor;
  PlayTo(record, cursor, step);
  return std::move(cursor.moment);
}

RecordReplayer::RecordReplayer(const MouseRunRecord& record) : record_(record) {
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
