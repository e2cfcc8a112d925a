// The end of a mouse program's run record, and its replay up to a step.
#include "mouse/run_record.h"

#include <type_traits>

namespace kelvaro::mouse {

namespace {

// True for an effect that changes where the mouse stands or faces.
bool MovesTheMouse(const Effect& effect) {
  return std::holds_alternative<MoveEffect>(effect) || std::holds_alternative<TurnEffect>(effect) ||
         std::holds_alternative<ResetEffect>(effect);
}

}  // namespace

void RunRecord::Finish(const Interpreter& interpreter, std::optional<int> exitCode) {
  limits = interpreter.limits();
  end = {interpreter.figures(), exitCode, interpreter.stats().Value(Stat::kScore)};
}

int64_t RecordSteps(const RunRecord& record) {
  int64_t steps = 0;
  for (const RecordEvent& e : record.events) steps += MovesTheMouse(e.effect);
  return steps;
}

RecordMoment RecordMomentAt(const RunRecord& record, int64_t step) {
  RecordMoment moment;
  int64_t steps = 0;
  for (const RecordEvent& e : record.events) {
    if (MovesTheMouse(e.effect)) {
      if (steps == step) break;
      ++steps;
    }
    moment.marks.Apply(e.effect);
    moment.line = e.line;
    std::visit(
        [&moment](const auto& effect) {
          using E = std::decay_t<decltype(effect)>;
          if constexpr (std::is_same_v<E, MoveEffect>) {
            moment.pose.at = effect.to;
          } else if constexpr (std::is_same_v<E, TurnEffect>) {
            moment.pose.heading = effect.to;
          } else if constexpr (std::is_same_v<E, ResetEffect>) {
            moment.pose = HalfPose{};
          }
        },
        e.effect);
  }
  return moment;
}

}  // namespace kelvaro::mouse
