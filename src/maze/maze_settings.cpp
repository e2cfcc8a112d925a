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

// Converts field `field` (1..10) or says why it cannot be used.
Result<int32_t> Convert(const MazeSettingsTexts& texts, int field) {
  const std::string& text = texts[field - 1];
  const FieldRange range = SettingsFieldRange(field);
  Error error;
  error.code = ErrorCode::kNotInteger;
  error.field = field;
  error.value = text;
  const auto value = StrToInt(text);
  if (!value) return error;
  if (*value < range.min || *value > range.max) {
    error.code = ErrorCode::kOutOfRange;
    error.min = range.min;
    error.max = range.max;
    return error;
  }
  return *value;
}

}  // namespace

FieldRange SettingsFieldRange(int field) {
  if (field >= 9) return {kMinMazeSize, kMaxMazeSize};
  return {kMinGoalCoordinate, kMaxGoalCoordinate};
}

Result<void> ApplyMazeSettings(const MazeSettingsTexts& texts, MazeValues& values) {
  const auto height = Convert(texts, 10);
  if (!height) return height.error();
  values.MazeHeight = *height;
  const auto width = Convert(texts, 9);
  if (!width) return width.error();
  values.MazeWidth = *width;
  for (int g = 0; g < kMaxGoals; ++g) {
    const int xField = 2 * g + 1;
    if (g > 0 && texts[xField - 1].empty()) {
      values.Goal[g] = values.Goal[0];
      continue;
    }
    const auto x = Convert(texts, xField);
    if (!x) return x.error();
    const auto y = Convert(texts, xField + 1);
    if (!y) return y.error();
    values.Goal[g] = CellIndex(*x, *y);
  }
  return {};
}

}  // namespace kelvaro
