// A robot's sheet from its cell track: runs found cell by cell and timed by the clock itself.
#include "motion/track_sheet.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro::motion {
namespace {

struct Event {
  double at;
  int x = -1, y = -1;  // a cell entered; x = -1: a collision
};

ContestSheet Drive(const ContestRules& rules, const std::vector<Event>& events, double end) {
  const int32_t goals[] = {CellIndex(1, 1)};
  TrackSheet sheet(rules, 4, 4, goals);
  for (const Event& e : events) {
    if (e.x < 0) {
      sheet.Collided(e.at);
    } else {
      sheet.Enter(e.at, CellIndex(e.x, e.y));
    }
  }
  sheet.End(end);
  return sheet.Sheet();
}

// Worked by hand under the apec rules (score = time + clock at start / 30 + 2 s per earlier touch):
// a search run, a fast run over its cells, a run voided by a collision, then a fast run that
// carries the touch.
TEST(TrackSheet, RunsKindsTouchesAndScoresOfATrack) {
  const ContestSheet sheet = Drive(ApecRules(),
                                   {{1, 0, 1},
                                    {2, 1, 1},
                                    {3, 0, 1},
                                    {4, 0, 0},  // run 1
                                    {10, 0, 1},
                                    {10.5, 1, 1},
                                    {11, 0, 1},
                                    {12, 0, 0},  // run 2
                                    {20, 1, 0},
                                    {20.2},
                                    {21, 1, 1},
                                    {22, 1, 0},
                                    {23, 0, 0},  // run 3
                                    {30, 0, 1},
                                    {31, 1, 1}},  // run 4
                                   40);
  ASSERT_EQ(sheet.runs.size(), 4u);
  const struct {
    RunKind kind;
    double start, time;
    int touches;
    bool voided;
    double score;  // 0: none
  } want[] = {{RunKind::kSearch, 1, 1, 0, false, 1 + 1.0 / 30},
              {RunKind::kFast, 10, 0.5, 0, false, 0.5 + 10.0 / 30},
              {RunKind::kSearch, 20, 1, 0, true, 0},
              {RunKind::kFast, 30, 1, 1, false, 1 + 1 + 2}};
  for (size_t i = 0; i < sheet.runs.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const SheetRun& r = sheet.runs[i];
    EXPECT_EQ(r.number, static_cast<int>(i) + 1);
    EXPECT_EQ(r.kind, want[i].kind);
    EXPECT_DOUBLE_EQ(r.clockAtStart, want[i].start);
    EXPECT_DOUBLE_EQ(r.time, want[i].time);
    EXPECT_TRUE(r.reachedGoal);
    EXPECT_EQ(r.touches, want[i].touches);
    EXPECT_EQ(r.voided, want[i].voided);
    EXPECT_EQ(r.score.has_value(), want[i].score != 0);
    if (r.score) {
      EXPECT_DOUBLE_EQ(*r.score, want[i].score);
    }
  }
  ASSERT_TRUE(sheet.bestScore);
  EXPECT_DOUBLE_EQ(*sheet.bestScore, 0.5 + 10.0 / 30);
  EXPECT_EQ(sheet.touches, 1);
  EXPECT_DOUBLE_EQ(sheet.clock, 40);
}

// The contest ends at the time limit (a run going then does not count) and after the last run.
TEST(TrackSheet, TheLimitAndTheLastRunEndTheContest) {
  ContestRules shortContest = AllJapanRules();
  shortContest.timeLimit = 5;
  const ContestSheet late = Drive(shortContest, {{1, 0, 1}, {7, 1, 1}}, 9);
  ASSERT_EQ(late.runs.size(), 1u);
  EXPECT_TRUE(late.runs[0].overTime);
  EXPECT_FALSE(late.runs[0].score);
  EXPECT_FALSE(late.bestScore);
  EXPECT_DOUBLE_EQ(late.clock, 5);

  ContestRules oneRun = AllJapanRules();
  oneRun.runs = 1;
  const ContestSheet once =
      Drive(oneRun, {{1, 0, 1}, {2, 1, 1}, {3, 0, 1}, {4, 0, 0}, {5, 0, 1}, {6, 1, 1}}, 9);
  ASSERT_EQ(once.runs.size(), 1u);
  EXPECT_DOUBLE_EQ(*once.bestScore, 1);
  EXPECT_DOUBLE_EQ(once.clock, 2);

  // A collision is no touch under rules that do not count crashes.
  ContestRules gentle = AllJapanRules();
  gentle.crashIsTouch = false;
  const ContestSheet bumped = Drive(gentle, {{1, 0, 1}, {1.5}, {2, 1, 1}}, 3);
  EXPECT_EQ(bumped.touches, 0);
  ASSERT_TRUE(bumped.runs[0].score);
}

}  // namespace
}  // namespace kelvaro::motion
