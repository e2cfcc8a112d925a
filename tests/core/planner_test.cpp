// The planner: end conditions, bad algorithms, algorithm 3's switch, algorithm 2's tail cut,
// enclosed goals, and the repeated-state stop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/adach.h"

namespace kelvaro {
namespace {

TAdachForm Fresh(int size, int algorithm, int turnCost = 1) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = size;
  e.Goal.assign(kMaxGoals, CellIndex(size - 1, size - 1));
  e.InitMaps(0);
  e.InitMaps(1);
  e.InitMaps(2);
  e.SetTurnCost(turnCost);
  e.Algorithm = algorithm;
  return e;
}

TEST(Planner, GoalOnTheStartCellEndsEveryAlgorithmAtOnce) {
  for (int algorithm = 0; algorithm <= 3; ++algorithm) {
    TAdachForm e = Fresh(4, algorithm);
    e.Goal.assign(kMaxGoals, 0);
    EXPECT_EQ(e.NextRoute().kind, PlanResult::kDone) << algorithm;
    const PlanResult s = e.ShortestRoute();
    ASSERT_TRUE(s.IsRoute());
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(*e.RouteRef(s), 0);
  }
}

TEST(Planner, UnknownAlgorithmIsNoRouteWithoutAFlood) {
  for (int algorithm : {-1, 4}) {
    TAdachForm e = Fresh(4, algorithm);
    e.StepMap.fill(-7);
    EXPECT_EQ(e.NextRoute().kind, PlanResult::kNoRoute);
    EXPECT_EQ(e.StepMap[0], -7);
  }
}

TEST(Planner, Algorithm3TurnsInto1OnTheFirstGoal) {
  TAdachForm e = Fresh(4, 3);
  std::vector<int32_t> drawnFrom;
  e.DrawAimedRoute = [&](const uint8_t* route, int32_t cell, uint8_t heading, int32_t highlight) {
    EXPECT_NE(*route, 0);
    EXPECT_EQ(heading, kNorth);
    EXPECT_NE(highlight, 0);
    drawnFrom.push_back(cell);
  };
  ASSERT_TRUE(e.NextRoute().IsRoute());  // from the start, towards the goals
  EXPECT_TRUE(drawnFrom.empty());
  e.MouseCell = e.Goal[0];
  e.Visited[e.MouseCell] = kMapSet;
  const PlanResult onGoal = e.NextRoute();
  ASSERT_TRUE(onGoal.IsRoute());
  EXPECT_EQ(*e.RouteRef(onGoal), 0);  // the empty route
  EXPECT_EQ(e.Algorithm, 1);
  const PlanResult next = e.NextRoute();
  ASSERT_TRUE(next.IsRoute());
  EXPECT_EQ(drawnFrom, std::vector<int32_t>{0});
  EXPECT_NE(*e.RouteRef(next), 0);
}

TEST(Planner, Algorithm2OnAGoalHeadsBackWithTheVisitedTailCut) {
  TAdachForm e = Fresh(4, 2, 1);
  // The mouse came north, east along row 1 and north to the goal (3,3); the cheapest way from the
  // start to the goal (north, then east along the top) is still unexplored.
  for (int c : {CellIndex(0, 0), CellIndex(0, 1), CellIndex(1, 1), CellIndex(2, 1), CellIndex(3, 1),
                CellIndex(3, 2), CellIndex(3, 3)})
    e.Visited[c] = kMapSet;
  e.MouseCell = CellIndex(3, 3);
  e.MouseDir = kNorth;
  e.Targets.fill(0);
  e.Targets[e.Goal[0]] = kMapSet;  // still heading for the goals
  const PlanResult p = e.NextRoute();
  ASSERT_TRUE(p.IsRoute());
  EXPECT_EQ(e.Targets[0], kMapSet);  // the destination is now the start
  // Left along the unexplored top row and down column 0; the visited run into the start is cut.
  std::vector<uint8_t> code;
  for (const RouteElement element : RouteCode(e.RouteRef(p))) code.push_back(element.code);
  EXPECT_EQ(code, (std::vector<uint8_t>{0x48, 0x83, 0x08, 0x81}));
}

TEST(Planner, EnclosedGoalsGiveNoRoute) {
  for (int algorithm : {0, 1, 2, 3}) {
    TAdachForm e = Fresh(8, algorithm);
    e.Goal.assign(kMaxGoals, CellIndex(4, 4));
    for (uint8_t side : kDirections) AddWall(e.KnownWalls, CellIndex(4, 4), side);
    EXPECT_EQ(e.NextRoute().kind, PlanResult::kNoRoute) << algorithm;
  }
  TAdachForm outside = Fresh(8, 1);
  outside.Goal.assign(kMaxGoals, CellIndex(20, 20));  // beyond the boundary of an 8x8 maze
  EXPECT_EQ(outside.NextRoute().kind, PlanResult::kNoRoute);
}

TEST(Planner, RepeatedStateEndsTheExplorationUntilTheNextRun) {
  TAdachForm e = Fresh(4, 1);
  EXPECT_TRUE(e.NextRoute().IsRoute());
  EXPECT_TRUE(e.NextRoute().IsRoute());  // the target map changed in between
  EXPECT_FALSE(e.CycleStop);
  EXPECT_EQ(e.NextRoute().kind, PlanResult::kDone);  // nothing moved: the same state again
  EXPECT_TRUE(e.CycleStop);
  e.InitMaps(0);
  EXPECT_FALSE(e.CycleStop);
  EXPECT_TRUE(e.NextRoute().IsRoute());
  e.MouseCell = 1;  // any difference in the state is a new state
  EXPECT_TRUE(e.NextRoute().IsRoute());
}

}  // namespace
}  // namespace kelvaro
