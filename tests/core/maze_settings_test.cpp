// Maze settings: conversion, goal repetition, and refusal of values that would leave the grid.
#include "maze/maze_settings.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelvaro
