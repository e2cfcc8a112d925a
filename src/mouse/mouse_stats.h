// The statistics a mouse program reads with getStat: distances and turns in total and per run, the
// best finished run, and the score. Effective distances are kept in half units so they stay exact.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::mouse {

enum class Stat {
  kTotalDistance,
  kTotalTurns,
  kTotalEffectiveDistance,
  kCurrentRunDistance,
  kCurrentRunTurns,
  kCurrentRunEffectiveDistance,
  kBestRunDistance,
  kBestRunTurns,
  kBestRunEffectiveDistance,
  kScore,
};
inline constexpr int kStatCount = 10;
inline constexpr std::array<const char*, kStatCount> kStatNames = {"total-distance",
                                                                   "total-turns",
                                                                   "total-effective-distance",
                                                                   "current-run-distance",
                                                                   "current-run-turns",
                                                                   "current-run-effective-distance",
                                                                   "best-run-distance",
                                                                   "best-run-turns",
                                                                   "best-run-effective-distance",
                                                                   "score"};

std::optional<Stat> StatByName(std::string_view name);

// A statistic's value as a multiple of 1/20 (the score's 0.1 x halves); nullopt when it has none
// yet. FormatStat writes it the way getStat replies.
using Twentieths = int64_t;
std::string FormatTwentieths(Twentieths value);

class MouseStats {
 public:
  static constexpr int64_t kResetPenalty = 15;
  static constexpr int64_t kNoBestScore = 2000;

  // One 45 or 90 degree turn.
  void Turn();
  // A move of `halfSteps` (0 for one that crashed at once) from and to the given places.
  void Move(int64_t halfSteps, bool beganAtStart, bool endsAtGoal, bool endsAtStart);
  // ackReset: the run in progress is abandoned and the next one carries the penalty.
  void AckReset();

  // -1 when it has no value yet, as getStat replies.
  Twentieths Value(Stat stat) const;
  std::string Format(Stat stat) const { return FormatTwentieths(Value(stat)); }

 private:
  struct Tally {
    int64_t distance = 0;
    int64_t turns = 0;
    int64_t effectiveHalves = 0;
    int64_t Cost() const { return 2 * turns + effectiveHalves; }  // turns + effective, doubled
  };
  static int64_t EffectiveHalves(int64_t halfSteps);

  Tally total_;
  Tally run_;
  Tally best_;
  bool running_ = false;
  bool hasBest_ = false;
  bool penaltyPending_ = false;
};

}  // namespace kelvaro::mouse
