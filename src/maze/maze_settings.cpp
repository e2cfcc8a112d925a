// Conversion and range checks for the maze settings.
#include "maze/maze_settings.h"

#include <limits>

#include "maze/grid.h"

namespace kelvaro {

std::optional<int32_t> StrToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

namespace {

struct FieldRule {
  const char* ja;
  const char* en;
  int min;
  int max;
};

FieldRule RuleFor(int field) {
  static const char* const kGoalJa[] = {"ゴール位置１", "ゴール位置２", "ゴール位置３",
                                        "ゴール位置４"};
  static const char* const kGoalEnX[] = {"goal 1 x", "goal 2 x", "goal 3 x", "goal 4 x"};
  static const char* const kGoalEnY[] = {"goal 1 y", "goal 2 y", "goal 3 y", "goal 4 y"};
  if (field == 9) return {"迷路サイズ（幅）", "maze width", kMinMazeSize, kMaxMazeSize};
  if (field == 10) return {"迷路サイズ（高さ）", "maze height", kMinMazeSize, kMaxMazeSize};
  const int goal = (field - 1) / 2;
  const bool isX = field % 2 == 1;
  return {kGoalJa[goal], isX ? kGoalEnX[goal] : kGoalEnY[goal], kMinGoalCoordinate,
          kMaxGoalCoordinate};
}

// Converts field `field` (1..10) or describes why it cannot be used.
std::optional<SettingsError> Convert(const MazeSettingsTexts& texts, int field, int32_t& out) {
  const std::string& text = texts[field - 1];
  const FieldRule rule = RuleFor(field);
  const auto value = StrToInt(text);
  if (!value) {
    return SettingsError{field, text, "'" + text + "' は整数ではありません",
                         std::string(rule.en) + ": '" + text + "' is not an integer"};
  }
  if (*value < rule.min || *value > rule.max) {
    const std::string range = std::to_string(rule.min) + "〜" + std::to_string(rule.max);
    const std::string rangeEn = std::to_string(rule.min) + ".." + std::to_string(rule.max);
    return SettingsError{field, text,
                         std::string(rule.ja) + " の値 " + text + " は範囲 " + range + " の外です",
                         std::string(rule.en) + " " + text + " is outside " + rangeEn};
  }
  out = *value;
  return std::nullopt;
}

}  // namespace

std::optional<SettingsError> ApplyMazeSettings(const MazeSettingsTexts& texts, MazeValues& values) {
  int32_t v = 0;
  if (auto e = Convert(texts, 10, v)) return e;
  values.MazeHeight = v;
  if (auto e = Convert(texts, 9, v)) return e;
  values.MazeWidth = v;
  int32_t x = 0, y = 0;
  if (auto e = Convert(texts, 1, x)) return e;
  if (auto e = Convert(texts, 2, y)) return e;
  values.Goal[0] = CellIndex(x, y);
  for (int g = 1; g < kMaxGoals; ++g) {
    const int xField = 2 * g + 1;
    if (texts[xField - 1].empty()) {
      values.Goal[g] = values.Goal[0];
      continue;
    }
    if (auto e = Convert(texts, xField, x)) return e;
    if (auto e = Convert(texts, xField + 1, y)) return e;
    values.Goal[g] = CellIndex(x, y);
  }
  return std::nullopt;
}

}  // namespace kelvaro
