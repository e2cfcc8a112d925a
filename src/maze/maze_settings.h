// The maze settings (the ten texts of the maze settings dialog and the settings file) and the one
// place that turns them into engine values, refusing anything that would leave the 32x32 grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maze/error.h"

namespace kelvaro {

inline constexpr int kMaxGoals = 4;
inline constexpr int kInitialGoal = 495;  // (15, 15), until the settings are first applied
inline constexpr int kMinGoalCoordinate = 0;
inline constexpr int kMaxGoalCoordinate = 31;

// Texts Edit1..Edit10: goal x/y for goals 1 to 4, then maze width and height.
using MazeSettingsTexts = std::array<std::string, 10>;
inline const MazeSettingsTexts kDefaultMazeSettings = {"16", "16", "", "",   "",
                                                       "",   "",   "", "32", "32"};

// The field numbers (EditN, 1-based) of the texts.
constexpr int GoalXField(int goal) { return 2 * goal + 1; }  // goal 0-based
constexpr int GoalYField(int goal) { return 2 * goal + 2; }
inline constexpr int kWidthField = 9;
inline constexpr int kHeightField = 10;
inline std::string& FieldText(MazeSettingsTexts& texts, int field) { return texts[field - 1]; }
inline const std::string& FieldText(const MazeSettingsTexts& texts, int field) {
  return texts[field - 1];
}

// Writes a maze size, or goals as cells (x, y): goal 1 first, the goals not given left empty so
// that they repeat goal 1.
void SetSizeTexts(MazeSettingsTexts& texts, int width, int height);
void SetGoalTexts(MazeSettingsTexts& texts, std::span<const std::pair<int, int>> goals);

// Signed 32-bit conversion: leading blanks, an optional sign, decimal digits, nothing after.
std::optional<int32_t> StrToInt(std::string_view text);

struct MazeValues {
  int32_t MazeHeight = 0;
  int32_t MazeWidth = 0;
  std::array<int32_t, kMaxGoals> Goal = {kInitialGoal, kInitialGoal, kInitialGoal, kInitialGoal};
  bool operator==(const MazeValues&) const = default;
};

// A maze's size and its goal set: cell indices, any number of them. The settings give their four
// goal entries as they stand (repeats and order included), so a run on them is the same run as
// ever; a maze that carries its own goals gives all of them.
struct MazeSetup {
  int32_t MazeHeight = 0;
  int32_t MazeWidth = 0;
  std::vector<int32_t> Goal;

  MazeSetup() = default;
  // Implicit: wherever a setup is taken, the settings will do.
  MazeSetup(const MazeValues& v)
      : MazeHeight(v.MazeHeight), MazeWidth(v.MazeWidth), Goal(v.Goal.begin(), v.Goal.end()) {}
  MazeSetup(int32_t height, int32_t width, std::vector<int32_t> goals)
      : MazeHeight(height), MazeWidth(width), Goal(std::move(goals)) {}
  bool operator==(const MazeSetup&) const = default;
};

// The range each settings field (1..10, EditN) accepts.
struct FieldRange {
  int min;
  int max;
};
FieldRange SettingsFieldRange(int field);

// Applies the settings in this order: height (Edit10), width (Edit9), goal 1, then goals 2..4
// (a goal whose x text is empty repeats goal 1). Stops at the first text that is no integer or is
// out of range, keeping what was applied before it. A goal outside the maze size changes nothing,
// so that no engine ever holds one. The error is kNotInteger or kOutOfRange with the field, its
// text and its range, or kGoalOutsideMaze.
Result<void> ApplyMazeSettings(const MazeSettingsTexts& texts, MazeValues& values);

// The one refusal of goal `goal` (0-based) at (x, y) outside a width x height maze, for the
// settings and for every command that takes goals.
bool GoalInsideMaze(int x, int y, int width, int height);
Error GoalOutsideMaze(int goal, int x, int y, int width, int height);

// For settings read at start-up, which must leave a usable maze: each refused text is replaced
// by its default (all ten when its default alone does not help) until the settings apply. Returns
// what was refused, in order; `texts` and `values` hold what now applies.
std::vector<Error> ApplyMazeSettingsOrDefaults(MazeSettingsTexts& texts, MazeValues& values);

}  // namespace kelvaro
