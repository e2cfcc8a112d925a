// Statistics bookkeeping and the exact decimal form of their values.
#include "mouse/mouse_stats.h"

namespace kelvaro::mouse {

// Keeps totals for the whole session beside a tally of the current run and the best finished one.
// Move opens a run when the mouse leaves the start and closes it at the goal or back at the start;
// Turn and AckReset act on the same running_ flag. Value turns these counts into twentieths, a
// unit in which halves and tenths stay whole, and FormatTwentieths writes them as decimals.
std::optional<Stat> StatByName(std::string_view name) {
  for (int i = 0; i < kStatCount; ++i)
    if (name == kStatNames[i]) return static_cast<Stat>(i);
  return std::nullopt;
}

std::string FormatTwentieths(Twentieths value) {
  // value / 20 = (5 * value) / 100: at most two decimals, written without trailing zeros.
  const bool negative = value < 0;
  // Negating as unsigned avoids overflow at the lowest value. 25 gives 125 hundredths, written
  // "1.25"; 30 gives "1.5" and -20 gives "-1".
  const uint64_t hundredths = 5 * (negative ? 0 - static_cast<uint64_t>(value) : value);
  std::string s = (negative ? "-" : "") + std::to_string(hundredths / 100);
  const unsigned fraction = static_cast<unsigned>(hundredths % 100);
  if (fraction != 0) {
    s += '.';
    s += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) s += static_cast<char>('0' + fraction % 10);
  }
  return s;
}

int64_t MouseStats::EffectiveHalves(int64_t halfSteps) {
  // Up to two half steps count fully; a longer straight counts d/2 + 1.
  return halfSteps <= 2 ? 2 * halfSteps : halfSteps + 2;
}

void MouseStats::Turn() {
  ++total_.turns;
  if (running_) ++run_.turns;
}

void MouseStats::Move(int64_t halfSteps, bool beganAtStart, bool endsAtGoal, bool endsAtStart) {
  // The pending penalty is charged once, to the run that starts next and not to the totals; it is
  // doubled because the tally counts in halves.
  if (halfSteps >= 1 && beganAtStart && !running_) {
    running_ = true;
    run_ = Tally{};
    if (penaltyPending_) run_.effectiveHalves += 2 * kResetPenalty;
    penaltyPending_ = false;
  }
  const int64_t effective = EffectiveHalves(halfSteps);
  total_.distance += halfSteps;
  total_.effectiveHalves += effective;
  if (!running_) return;
  run_.distance += halfSteps;
  run_.effectiveHalves += effective;
  if (endsAtGoal) {
    // On equal cost the earlier run stays the best.
    if (!hasBest_ || run_.Cost() < best_.Cost()) best_ = run_;
    hasBest_ = true;
    running_ = false;
  } else if (endsAtStart && halfSteps >= 1) {
    // Back at the start the run is dropped unrecorded, and the next move from there opens a fresh
    // tally.
    running_ = false;
  }
}

void MouseStats::AckReset() {
  running_ = false;
  // A flag, not a count: several resets before the next run cost one penalty.
  penaltyPending_ = true;
}

Twentieths MouseStats::Value(Stat stat) const {
  // Minus one in twentieths, the answer when there is no such run.
  constexpr Twentieths kNone = -20;
  const auto whole = [](int64_t n) { return 20 * n; };
  const auto halves = [](int64_t n) { return 10 * n; };
  switch (stat) {
    case Stat::kTotalDistance:
      return whole(total_.distance);
    case Stat::kTotalTurns:
      return whole(total_.turns);
    case Stat::kTotalEffectiveDistance:
      return halves(total_.effectiveHalves);
    case Stat::kCurrentRunDistance:
      return running_ ? whole(run_.distance) : kNone;
    case Stat::kCurrentRunTurns:
      return running_ ? whole(run_.turns) : kNone;
    case Stat::kCurrentRunEffectiveDistance:
      return running_ ? halves(run_.effectiveHalves) : kNone;
    case Stat::kBestRunDistance:
      return hasBest_ ? whole(best_.distance) : kNone;
    case Stat::kBestRunTurns:
      return hasBest_ ? whole(best_.turns) : kNone;
    case Stat::kBestRunEffectiveDistance:
      return hasBest_ ? halves(best_.effectiveHalves) : kNone;
    case Stat::kScore:
      // best turns + best effective + (total turns + total effective) / 10, in twentieths.
      if (!hasBest_) return whole(kNoBestScore);
      // Cost is in halves here, so ten times it is the full value and one times it a tenth: a best
      // of 60 and a total of 200 give 800, a score of 40.
      return 10 * best_.Cost() + total_.Cost();
  }
  return kNone;
}

}  // namespace kelvaro::mouse
