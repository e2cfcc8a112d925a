// Protocol effects to clock events.
#include "contest/program_contest.h"

#include <variant>

namespace kelvaro::contest {

// Turns protocol effects into calls on the contest clock, which holds all the state. RecordSheet
// replays a record's events through Take, the same entry a live run uses, so both are translated
// alike.
ProgramClock::ProgramClock(const motion::MotionProfile& profile, const motion::ContestRules& rules,
                           int width, int height, std::span<const int32_t> goals,
                           motion::FastRoutePlanner* planner)
    : clock_(profile, rules, width, height, goals, planner) {}

void ProgramClock::Take(const mouse::Effect& effect) {
  if (const auto* move = std::get_if<mouse::MoveEffect>(&effect)) {
    clock_.Move(move->from.at, move->from.heading, move->halfSteps, move->crashed);
  } else if (const auto* turn = std::get_if<mouse::TurnEffect>(&effect)) {
    // A C++ remainder keeps its sign, hence the second one: with 8 headings, from 7 to 1 gives -6,
    // then 2.
    int eighths = ((turn->to - turn->from) % kHeadings + kHeadings) % kHeadings;
    // Picks the shorter way round: 6 of 8 becomes -2, while an exact half turn stays positive.
    if (eighths > kHeadings / 2) eighths -= kHeadings;
    clock_.Turn(eighths);
  } else if (std::holds_alternative<mouse::ResetEffect>(effect)) {
    clock_.Reset();
  }
}

motion::ContestSheet RecordSheet(const mouse::MouseRunRecord& record,
                                 const motion::MotionProfile& profile,
                                 const motion::ContestRules& rules,
                                 motion::FastRoutePlanner* planner) {
  ProgramClock clock(profile, rules, record.width, record.height, record.goals, planner);
  for (const mouse::RecordEvent& event : record.events) clock.Take(event.effect);
  clock.End();
  return clock.Sheet();
}

}  // namespace kelvaro::contest
