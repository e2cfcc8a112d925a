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

const char* const kGoalJa[] = {"ゴール位置１", "ゴール位置２", "ゴール位置３", "ゴール位置４"};

struct FieldRule {
  const char* ja;
  const char* en;
  int min;
  int max;
};

FieldRule RuleFor(int field) {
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

std::optional<SettingsError> ApplyInOrder(const MazeSettingsTexts& texts, MazeValues& values) {
  int32_t v = 0;
  if (auto e = Convert(texts, 10, v)) return e;
  values.MazeHeight = v;
  if (auto e = Convert(texts, 9, v)) return e;
  values.MazeWidth = v;
  int32_t x = 0, y = 0;
  if (auto e = Convert(texts, 1, x)) return e;
  if (auto e = Convert(texts, 2, y)) return e;
  if (!GoalInsideMaze(x, y, values.MazeWidth, values.MazeHeight))
    return GoalOutsideMaze(0, x, y, values.MazeWidth, values.MazeHeight);
  values.Goal[0] = CellIndex(x, y);
  for (int g = 1; g < kMaxGoals; ++g) {
    const int xField = 2 * g + 1;
    if (texts[xField - 1].empty()) {
      values.Goal[g] = values.Goal[0];
      continue;
    }
    if (auto e = Convert(texts, xField, x)) return e;
    if (auto e = Convert(texts, xField + 1, y)) return e;
    if (!GoalInsideMaze(x, y, values.MazeWidth, values.MazeHeight))
      return GoalOutsideMaze(g, x, y, values.MazeWidth, values.MazeHeight);
    values.Goal[g] = CellIndex(x, y);
  }
  return std::nullopt;
}

}  // namespace

std::optional<SettingsError> ApplyMazeSettings(const MazeSettingsTexts& texts, MazeValues& values) {
  MazeValues trial = values;
  auto error = ApplyInOrder(texts, trial);
  if (!error || !error->goalOutsideMaze) values = trial;
  return error;
}

bool GoalInsideMaze(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

SettingsError GoalOutsideMaze(int goal, int x, int y, int width, int height) {
  const std::string cell = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  // The field to blame is the coordinate that lies outside.
  const int field = 2 * goal + (x >= 0 && x < width ? 2 : 1);
  return SettingsError{field, std::to_string(field % 2 == 1 ? x : y),
                       std::string(kGoalJa[goal]) + " " + cell + " は迷路サイズ " +
                           std::to_string(width) + "×" + std::to_string(height) + " の外です",
                       "goal " + std::to_string(goal + 1) + " " + cell + " is outside the " +
                           std::to_string(width) + "x" + std::to_string(height) + " maze",
                       true};
}

std::vector<SettingsError> ApplyMazeSettingsOrDefaults(MazeSettingsTexts& texts,
                                                       MazeValues& values) {
  std::vector<SettingsError> refused;
  // Each round mends one field or gives up on all; the defaults always apply.
  while (auto error = ApplyMazeSettings(texts, values)) {
    const int field = error->field;
    std::string& text = texts[field - 1];
    const std::string& fallback = kDefaultMazeSettings[field - 1];
    if (field >= 3 && field <= 8) {
      // Goals 2 to 4 fall back to repeating goal 1: both their fields empty.
      const int xField = field % 2 == 1 ? field : field - 1;
      texts[xField - 1].clear();
      texts[xField].clear();
    } else if (text == fallback) {
      texts = kDefaultMazeSettings;
    } else {
      text = fallback;
    }
    refused.push_back(std::move(*error));
  }
  return refused;
}

}  // namespace kelvaro
