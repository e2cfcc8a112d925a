// Conversion and range checks for the maze settings.
#include "maze/maze_settings.h"

#include <limits>

#include "maze/grid.h"

namespace kelvaro {

// Turns the settings' text fields into maze values, and back into texts for sizes and goals. Each
// field goes from text to integer to range check, and goals are then checked against the size just
// read. The first failure ends a pass and comes back as an Error naming its field. The fallback
// routine uses that field number to mend the texts and runs the pass again until one succeeds.
std::optional<int32_t> StrToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks alone or a lone sign hold no digits.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // One past the maximum is let through here so that "-2147483648" converts; without the minus
    // sign the check below refuses it. Testing after each digit also keeps `value` far from
    // overflowing 64 bits.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

namespace {

// Converts field `field` (1..10) or says why it cannot be used.
Result<int32_t> Convert(const MazeSettingsTexts& texts, int field) {
  const std::string& text = FieldText(texts, field);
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

// The size comes first because the goals are judged against it. Fields are stored as they convert,
// so a failure leaves the earlier ones set.
Result<void> ApplyInOrder(const MazeSettingsTexts& texts, MazeValues& values) {
  const auto height = Convert(texts, kHeightField);
  if (!height) return height.error();
  values.MazeHeight = *height;
  const auto width = Convert(texts, kWidthField);
  if (!width) return width.error();
  values.MazeWidth = *width;
  for (int g = 0; g < kMaxGoals; ++g) {
    // An empty x alone makes a later goal repeat goal 1; its y text is then not read. Goal 1
    // itself must be given.
    if (g > 0 && FieldText(texts, GoalXField(g)).empty()) {
      values.Goal[g] = values.Goal[0];
      continue;
    }
    const auto x = Convert(texts, GoalXField(g));
    if (!x) return x.error();
    const auto y = Convert(texts, GoalYField(g));
    if (!y) return y.error();
    if (!GoalInsideMaze(*x, *y, values.MazeWidth, values.MazeHeight))
      return GoalOutsideMaze(g, *x, *y, values.MazeWidth, values.MazeHeight);
    values.Goal[g] = CellIndex(*x, *y);
  }
  return {};
}

}  // namespace

void SetSizeTexts(MazeSettingsTexts& texts, int width, int height) {
  FieldText(texts, kWidthField) = std::to_string(width);
  FieldText(texts, kHeightField) = std::to_string(height);
}

// Goals not given get empty texts, which for goals 2 to 4 means repeating goal 1.
void SetGoalTexts(MazeSettingsTexts& texts, std::span<const std::pair<int, int>> goals) {
  for (int g = 0; g < kMaxGoals; ++g) {
    const bool given = g < static_cast<int>(goals.size());
    FieldText(texts, GoalXField(g)) = given ? std::to_string(goals[g].first) : std::string();
    FieldText(texts, GoalYField(g)) = given ? std::to_string(goals[g].second) : std::string();
  }
}

FieldRange SettingsFieldRange(int field) {
  if (field >= kWidthField) return {kMinMazeSize, kMaxMazeSize};
  return {kMinGoalCoordinate, kMaxGoalCoordinate};
}

Result<void> ApplyMazeSettings(const MazeSettingsTexts& texts, MazeValues& values) {
  MazeValues trial = values;
  auto applied = ApplyInOrder(texts, trial);
  // A goal outside the maze leaves `values` untouched; after any other error it keeps the fields
  // converted before the failing one.
  if (applied || applied.error().code != ErrorCode::kGoalOutsideMaze) values = trial;
  return applied;
}

bool GoalInsideMaze(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

Error GoalOutsideMaze(int goal, int x, int y, int width, int height) {
  Error error;
  error.code = ErrorCode::kGoalOutsideMaze;
  // The field to blame is the coordinate that lies outside.
  const bool xInside = x >= 0 && x < width;
  // When both coordinates lie outside, x is blamed.
  error.field = xInside ? GoalYField(goal) : GoalXField(goal);
  error.value = std::to_string(xInside ? y : x);
  error.x = x;
  error.y = y;
  error.width = width;
  error.height = height;
  return error;
}

std::vector<Error> ApplyMazeSettingsOrDefaults(MazeSettingsTexts& texts, MazeValues& values) {
  std::vector<Error> refused;
  // Each round mends one field or gives up on all; the defaults always apply.
  for (auto applied = ApplyMazeSettings(texts, values); !applied;
       applied = ApplyMazeSettings(texts, values)) {
    const int field = applied.error().field;
    std::string& text = FieldText(texts, field);
    const std::string& fallback = FieldText(kDefaultMazeSettings, field);
    if (field >= GoalXField(1) && field <= GoalYField(kMaxGoals - 1)) {
      // Goals 2 to 4 fall back to repeating goal 1: both their fields empty.
      const int goal = (field - 1) / 2;
      FieldText(texts, GoalXField(goal)).clear();
      FieldText(texts, GoalYField(goal)).clear();
    } else if (text == fallback) {
      // The default text was itself refused, as when goal 1's default lies outside a smaller maze,
      // so putting it back would loop forever.
      texts = kDefaultMazeSettings;
    } else {
      text = fallback;
    }
    refused.push_back(applied.error());
  }
  return refused;
}

}  // namespace kelvaro
