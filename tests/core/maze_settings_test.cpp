// Maze settings: conversion, goal repetition, and refusal of values that would leave the grid.
#include "maze/maze_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "maze/grid.h"

namespace kelvaro {
namespace {

TEST(MazeSettings, StrToIntAcceptsSignedDecimalsOnly) {
  EXPECT_EQ(StrToInt("16"), 16);
  EXPECT_EQ(StrToInt("  -3"), -3);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  for (const char* bad : {"", " ", "-", "1x", "abc", "2147483648", "12 ", "99999999999999999999"})
    EXPECT_FALSE(StrToInt(bad)) << bad;
}

TEST(MazeSettings, DefaultsGiveFullMazeAndGoalsRepeatingGoalOne) {
  MazeValues v;
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{495, 495, 495, 495}));
  ASSERT_FALSE(ApplyMazeSettings(kDefaultMazeSettings, v));
  EXPECT_EQ(v.MazeWidth, 32);
  EXPECT_EQ(v.MazeHeight, 32);
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{528, 528, 528, 528}));
}

TEST(MazeSettings, OnlyTheXFieldDecidesWhetherAGoalRepeatsGoalOne) {
  MazeSettingsTexts t = {"7", "7", "7", "8", "", "garbage", "8", "8", "16", "16"};
  MazeValues v;
  ASSERT_FALSE(ApplyMazeSettings(t, v));
  EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{231, 232, 231, 264}));
}

TEST(MazeSettings, StopsAtTheFirstBadFieldKeepingWhatCameBefore) {
  struct Case {
    MazeSettingsTexts texts;
    int field;
    const char* message;
    int height, width, goal0, goal1;
  };
  const Case cases[] = {
      {{"16", "16", "3", "", "", "", "", "", "32", "32"},
       4,
       "'' は整数ではありません",
       32,
       32,
       528,
       495},
      {{"16", "16", "", "", "", "", "", "", "40", "32"}, 9, nullptr, 32, 0, 495, 495},
      {{"16", "16", "", "", "", "", "", "", "32", "0"}, 10, nullptr, 0, 0, 495, 495},
      {{"32", "1", "", "", "", "", "", "", "32", "32"}, 1, nullptr, 32, 32, 495, 495},
      {{"1", "-1", "", "", "", "", "", "", "32", "32"}, 2, nullptr, 32, 32, 495, 495},
      {{"1", "1", "x", "", "", "", "", "", "32", "32"},
       3,
       "'x' は整数ではありません",
       32,
       32,
       33,
       495},
  };
  for (const Case& c : cases) {
    MazeValues v;
    const auto error = ApplyMazeSettings(c.texts, v);
    ASSERT_TRUE(error) << c.field;
    EXPECT_EQ(error->field, c.field);
    if (c.message) {
      EXPECT_EQ(error->message, c.message);
    }
    EXPECT_NE(error->englishMessage.find(c.field >= 9 ? "maze" : "goal"), std::string::npos)
        << error->englishMessage;
    EXPECT_EQ(v.MazeHeight, c.height);
    EXPECT_EQ(v.MazeWidth, c.width);
    EXPECT_EQ(v.Goal[0], c.goal0);
    EXPECT_EQ(v.Goal[1], c.goal1);
  }
}

TEST(MazeSettings, RangeMessagesNameTheFieldAndItsRange) {
  MazeSettingsTexts t = kDefaultMazeSettings;
  t[8] = "40";
  MazeValues v;
  const auto error = ApplyMazeSettings(t, v);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("迷路サイズ"), std::string::npos);
  EXPECT_NE(error->message.find("1〜32"), std::string::npos);
  EXPECT_EQ(error->englishMessage, "maze width 40 is outside 1..32");
}

// A goal must lie inside the maze size; refusing one leaves every value as it was, so the engine
// never holds a goal outside its maze.
TEST(MazeSettings, AGoalOutsideTheMazeSizeIsRefusedAndChangesNothing) {
  struct Case {
    MazeSettingsTexts texts;
    int field;
    const char* message;
    const char* englishMessage;
  };
  const Case cases[] = {
      {{"16", "16", "", "", "", "", "", "", "8", "8"},
       1,
       "ゴール位置１ (16,16) は迷路サイズ 8×8 の外です",
       "goal 1 (16,16) is outside the 8x8 maze"},
      {{"3", "5", "", "", "", "", "", "", "8", "5"},
       2,
       "ゴール位置１ (3,5) は迷路サイズ 8×5 の外です",
       "goal 1 (3,5) is outside the 8x5 maze"},
      {{"1", "1", "", "", "0", "9", "", "", "16", "9"},
       6,
       "ゴール位置３ (0,9) は迷路サイズ 16×9 の外です",
       "goal 3 (0,9) is outside the 16x9 maze"},
  };
  for (const Case& c : cases) {
    MazeValues v;
    const auto error = ApplyMazeSettings(c.texts, v);
    ASSERT_TRUE(error) << c.englishMessage;
    EXPECT_EQ(error->field, c.field);
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->englishMessage, c.englishMessage);
    EXPECT_EQ(v.MazeWidth, 0) << c.englishMessage;
    EXPECT_EQ(v.Goal, (std::array<int32_t, 4>{495, 495, 495, 495}));
  }
  MazeValues v;
  EXPECT_FALSE(ApplyMazeSettings({"7", "4", "", "", "", "", "", "", "8", "5"}, v));
  EXPECT_EQ(v.Goal[0], CellIndex(7, 4));
}

// At start-up a refused text gives way to its default until the settings apply.
TEST(MazeSettings, StartUpFallsBackToDefaultsForWhatIsRefused) {
  struct Case {
    MazeSettingsTexts texts;
    MazeSettingsTexts after;
    std::vector<int> refusedFields;
  };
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
    const std::vector<SettingsError> refused = ApplyMazeSettingsOrDefaults(texts, v);
    std::vector<int> fields;
    for (const SettingsError& e : refused) fields.push_back(e.field);
    EXPECT_EQ(fields, c.refusedFields) << c.texts[0] << "," << c.texts[1];
    EXPECT_EQ(texts, c.after);
    MazeValues check;
    ASSERT_FALSE(ApplyMazeSettings(texts, check));
    EXPECT_EQ(v.MazeWidth, check.MazeWidth);
    EXPECT_EQ(v.MazeHeight, check.MazeHeight);
    EXPECT_EQ(v.Goal, check.Goal);
  }
}

}  // namespace
}  // namespace kelvaro
