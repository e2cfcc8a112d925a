// Maze settings: conversion, goal repetition, and refusal of values that would leave the grid.
#include "maze/maze_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "cli/error_text.h"
#include "maze/grid.h"

namespace kelvaro {
namespace {

// Checks how ten dialog texts become a maze size and four goal cells, each x * 32 + y.
// ApplyMazeSettings reads the height, then the width, then the goals, and returns an error at the
// first field it refuses. A text that is no number or is out of range leaves the earlier fields
// applied, while a goal outside the maze size leaves the values untouched. Errors number the
// fields from 1, with width 9 and height 10. ApplyMazeSettingsOrDefaults repairs the texts in
// place and reports what it refused.
TEST(MazeSettings, StrToIntAcceptsSignedDecimalsOnly) {
  EXPECT_EQ(StrToInt("16"), 16);
  EXPECT_EQ(StrToInt("  -3"), -3);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  // Leading blanks are accepted but trailing ones are not, and a number must fit 32 bits:
  // 2147483648 is one too many, though its negative is accepted above.
  for (const char* bad : {"", " ", "-", "1x", "abc", "2147483648", "12 ", "99999999999999999999"})
    EXPECT_FALSE(StrToInt(bad)) << bad;
}

TEST(MazeSettings, DefaultsGiveFullMazeAndGoalsRepeatingGoalOne) {
  MazeValues v;
  // Before any settings are applied the goals are cell 15 * 32 + 15 = 495; the default texts move
  // them to (16,16), 16 * 32 + 16 = 528.
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{495, 495, 495, 495}));
  ASSERT_TRUE(ApplyMazeSettings(kDefaultMazeSettings, v));
  EXPECT_EQ(v.MazeWidth, 32);
  EXPECT_EQ(v.MazeHeight, 32);
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{528, 528, 528, 528}));
}

TEST(MazeSettings, OnlyTheXFieldDecidesWhetherAGoalRepeatsGoalOne) {
  // Goal 3 has an empty x, so its y text is never parsed and it takes goal 1's cell, 7 * 32 + 7 =
  // 231. Goal 2 shares goal 1's x but has its own y, giving 232.
  MazeSettingsTexts t = {"7", "7", "7", "8", "", "garbage", "8", "8", "16", "16"};
  MazeValues v;
  ASSERT_TRUE(ApplyMazeSettings(t, v));
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{231, 232, 231, 264}));
}

// The texts written from a size and goals land in the dialog's fields: Edit9/Edit10 the size,
// Edit1..Edit8 x and y of goals 1 to 4, the goals not given emptied so that they repeat goal 1.
TEST(MazeSettings, SizeAndGoalTextsFillTheirNumberedFields) {
  // Every field starts with an old number, so one left unwritten shows. If goals 3 and 4 were not
  // emptied, they would stay at cells 99 and 132 instead of repeating goal 1.
  MazeSettingsTexts t = {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"};
  SetSizeTexts(t, 12, 9);
  const std::pair<int, int> goals[] = {{7, 3}, {6, 2}};
  SetGoalTexts(t, goals);
  EXPECT_EQ(t, (MazeSettingsTexts{"7", "3", "6", "2", "", "", "", "", "12", "9"}));
  MazeValues v;
  ASSERT_TRUE(ApplyMazeSettings(t, v));
  EXPECT_EQ(v.MazeWidth, 12);
  EXPECT_EQ(v.MazeHeight, 9);
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{7 * 32 + 3, 6 * 32 + 2, 7 * 32 + 3, 7 * 32 + 3}));
}

TEST(MazeSettings, StopsAtTheFirstBadFieldKeepingWhatCameBefore) {
  // The last four members are what the values must hold after the refusal, which shows how far the
  // reading got.
  struct Case {
    MazeSettingsTexts texts;
    int field;
    ErrorCode code;
    const char* english;
    int height, width, goal0, goal1;
  };
  // In the second case the height 32 is already stored when width 40 is refused, so the width
  // stays 0 and the goals 495. In the last, goal 1 is stored as 1 * 32 + 1 = 33 before goal 2's x
  // fails.
  const Case cases[] = {
      {{"16", "16", "3", "", "", "", "", "", "32", "32"},
       4,
       ErrorCode::kNotInteger,
       "goal 2 y: '' is not an integer",
       32,
       32,
       528,
       495},
      {{"16", "16", "", "", "", "", "", "", "40", "32"},
       9,
       ErrorCode::kOutOfRange,
       "maze width 40 is outside 1..32",
       32,
       0,
       495,
       495},
      {{"16", "16", "", "", "", "", "", "", "32", "0"},
       10,
       ErrorCode::kOutOfRange,
       "maze height 0 is outside 1..32",
       0,
       0,
       495,
       495},
      {{"32", "1", "", "", "", "", "", "", "32", "32"},
       1,
       ErrorCode::kOutOfRange,
       "goal 1 x 32 is outside 0..31",
       32,
       32,
       495,
       495},
      {{"1", "-1", "", "", "", "", "", "", "32", "32"},
       2,
       ErrorCode::kOutOfRange,
       "goal 1 y -1 is outside 0..31",
       32,
       32,
       495,
       495},
      {{"1", "1", "x", "", "", "", "", "", "32", "32"},
       3,
       ErrorCode::kNotInteger,
       "goal 2 x: 'x' is not an integer",
       32,
       32,
       33,
       495},
  };
  for (const Case& c : cases) {
    // Fresh values have size 0x0 and goals at 495, so a field that was never reached can be told
    // from one that was stored.
    MazeValues v;
    const Result<void> applied = ApplyMazeSettings(c.texts, v);
    ASSERT_FALSE(applied) << c.field;
    EXPECT_EQ(applied.error().code, c.code) << c.field;
    EXPECT_EQ(applied.error().field, c.field);
    EXPECT_EQ(applied.error().value, c.texts[c.field - 1]);
    EXPECT_EQ(cli::ErrorText(applied.error()), c.english);
    EXPECT_EQ(v.MazeHeight, c.height);
    EXPECT_EQ(v.MazeWidth, c.width);
    EXPECT_EQ(v.Goal[0], c.goal0);
    EXPECT_EQ(v.Goal[1], c.goal1);
  }
}

TEST(MazeSettings, ARangeErrorCarriesTheFieldsRange) {
  MazeSettingsTexts t = kDefaultMazeSettings;
  // Index 8 is field 9, the width. Sizes run from 1 to 32, whereas goal coordinates run from 0 to
  // 31.
  t[8] = "40";
  MazeValues v;
  const Result<void> applied = ApplyMazeSettings(t, v);
  ASSERT_FALSE(applied);
  EXPECT_EQ(applied.error().min, 1);
  EXPECT_EQ(applied.error().max, 32);
}

// A goal must lie inside the maze size; refusing one leaves every value as it was, so the engine
// never holds a goal outside its maze.
TEST(MazeSettings, AGoalOutsideTheMazeSizeIsRefusedAndChangesNothing) {
  struct Case {
    MazeSettingsTexts texts;
    int field;
    const char* english;
  };
  // The error names the coordinate at fault, x before y: (16,16) breaks both limits of 8x8 and
  // reports field 1. In an 8x5 maze the highest y is 4, so (3,5) reports field 2.
  const Case cases[] = {
      {{"16", "16", "", "", "", "", "", "", "8", "8"}, 1, "goal 1 (16,16) is outside the 8x8 maze"},
      {{"3", "5", "", "", "", "", "", "", "8", "5"}, 2, "goal 1 (3,5) is outside the 8x5 maze"},
      {{"1", "1", "", "", "0", "9", "", "", "16", "9"}, 6, "goal 3 (0,9) is outside the 16x9 maze"},
  };
  for (const Case& c : cases) {
    MazeValues v;
    const Result<void> applied = ApplyMazeSettings(c.texts, v);
    ASSERT_FALSE(applied) << c.english;
    EXPECT_EQ(applied.error().code, ErrorCode::kGoalOutsideMaze);
    EXPECT_EQ(applied.error().field, c.field);
    EXPECT_EQ(cli::ErrorText(applied.error()), c.english);
    // The size itself was valid, yet it is not stored either: size and goals must fit together.
    EXPECT_EQ(v.MazeWidth, 0) << c.english;
    EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{495, 495, 495, 495}));
  }
  MazeValues v;
  // The far corner of an 8x5 maze is the last goal that fits.
  EXPECT_TRUE(ApplyMazeSettings({"7", "4", "", "", "", "", "", "", "8", "5"}, v));
  EXPECT_EQ(v.Goal[0], CellIndex(7, 4));
}

// At start-up a refused text gives way to its default until the settings apply.
TEST(MazeSettings, StartUpFallsBackToDefaultsForWhatIsRefused) {
  // refusedFields lists the refusals in the order they happened, so a field may appear twice.
  struct Case {
    MazeSettingsTexts texts;
    MazeSettingsTexts after;
    std::vector<int> refusedFields;
  };
  // A bad y in goal 2 clears its x as well, since an x without a y would be refused again. In the
  // third case goal 1 already has its default (16,16), so only the default size can make it fit.
  // In the fourth, y 20 is refused, and so is its default 16 in a maze 8 high, before everything
  // returns to the defaults.
  const Case cases[] = {
      {{"3", "4", "", "", "", "", "", "", "abc", "20"},
       {"3", "4", "", "", "", "", "", "", "32", "20"},
       {9}},
      {{"3", "4", "5", "", "x", "1", "", "", "32", "32"},
       {"3", "4", "", "", "", "", "", "", "32", "32"},
       {4, 5}},
      {{"16", "16", "", "", "", "", "", "", "8", "8"}, kDefaultMazeSettings, {1}},
      {{"2", "20", "", "", "", "", "", "", "8", "8"}, kDefaultMazeSettings, {2, 2}},
      {kDefaultMazeSettings, kDefaultMazeSettings, {}},
  };
  for (const Case& c : cases) {
    MazeSettingsTexts texts = c.texts;
    MazeValues v;
    const std::vector<Error> refused = ApplyMazeSettingsOrDefaults(texts, v);
    std::vector<int> fields;
    for (const Error& e : refused) fields.push_back(e.field);
    EXPECT_EQ(fields, c.refusedFields) << c.texts[0] << "," << c.texts[1];
    EXPECT_EQ(texts, c.after);
    // The repaired texts, applied alone to fresh values, must succeed and give the same result, so
    // the dialog and the engine cannot disagree after start-up.
    MazeValues check;
    ASSERT_TRUE(ApplyMazeSettings(texts, check));
    EXPECT_EQ(v.MazeWidth, check.MazeWidth);
    EXPECT_EQ(v.MazeHeight, check.MazeHeight);
    EXPECT_EQ(v.Goal, check.Goal);
  }
}

}  // namespace
}  // namespace kelvaro
