// The maze rules: a drawn 6x6 maze that keeps them all, and one change to it per rule that breaks
// that rule alone, naming what is at fault; then the figures and the goal area the rules judge.
#include "maze/maze_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"

namespace kelvaro {
namespace {

// Goal (2,2)-(3,3) entered from the south; its walls stand free of the boundary's, so a wall
// follower from the start never gets there.
constexpr std::string_view kGoodMaze =
    "o---o---o---o---o---o---o\n"
    "|       |   |   |       |\n"
    "o---o   o   o   o   o---o\n"
    "|                       |\n"
    "o---o   o---o---o   o---o\n"
    "|       | G   G |       |\n"
    "o---o   o   o   o   o---o\n"
    "|       | G   G |       |\n"
    "o---o   o   o---o   o---o\n"
    "|                       |\n"
    "o   o   o   o   o   o---o\n"
    "| S |   |   |   |       |\n"
    "o---o---o---o---o---o---o\n";

LoadedMaze Drawn(std::string_view text) {
  const auto r = ParseMaze({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "drawn");
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  return r ? *r : LoadedMaze{};
}

MazeCheck Check(const LoadedMaze& maze) {
  return CheckMaze(maze.walls, *maze.width, *maze.height, maze.goals);
}

std::set<MazeRule> Failing(const MazeCheck& check) {
  std::set<MazeRule> failing;
  for (const RuleResult& r : check.rules)
    if (!r.pass) failing.insert(r.rule);
  return failing;
}

TEST(MazeCheck, TheDrawnMazeKeepsEveryRule) {
  const MazeCheck check = Check(Drawn(kGoodMaze));
  EXPECT_TRUE(check.AllPass());
  EXPECT_EQ(Failing(check), std::set<MazeRule>{});
  for (int i = 0; i < kMazeRules; ++i) EXPECT_EQ(static_cast<int>(check.rules[i].rule), i + 1);
}

TEST(MazeCheck, EachChangeBreaksItsRuleAndNamesWhatIsAtFault) {
  const struct {
    const char* what;
    std::function<void(WallMap&)> change;
    std::set<MazeRule> failing;
    std::vector<int> cells;
    std::vector<CellSide> walls;
    std::vector<Post> posts;
  } cases[] = {
      {"a gap in the boundary",
       [](WallMap& w) { RemoveWall(w, CellIndex(0, 5), kNorth); },
       {MazeRule::kClosedBoundary},
       {},
       {{0, 5, kNorth}},
       {}},
      {"a corner walled off",
       [](WallMap& w) { AddWall(w, CellIndex(5, 0), kWest); },
       {MazeRule::kEveryCellReachable},
       {CellIndex(5, 0)},
       {},
       {}},
      {"the start open to the east instead",
       [](WallMap& w) {
         RemoveWall(w, CellIndex(0, 0), kEast);
         AddWall(w, CellIndex(0, 0), kNorth);
       },
       {MazeRule::kStartOpenNorthOnly},
       {},
       {{0, 0, kNorth}, {0, 0, kEast}},
       {}},
      {"a second way into the goal",
       [](WallMap& w) { RemoveWall(w, CellIndex(3, 3), kNorth); },
       {MazeRule::kGoalOneEntrance},
       {},
       {{2, 2, kSouth}, {3, 3, kNorth}},
       {}},
      // Every side that touches the centre post lies between two goal cells, so a wall there
      // breaks rule 4 too.
      {"a wall on the goal's centre post",
       [](WallMap& w) { AddWall(w, CellIndex(2, 3), kEast); },
       {MazeRule::kGoalOneEntrance, MazeRule::kGoalCentreOpen},
       {},
       {{2, 3, kEast}},
       {{3, 3}}},
      {"a post standing alone",
       [](WallMap& w) { RemoveWall(w, CellIndex(3, 5), kWest); },
       {MazeRule::kPostsHaveWalls},
       {},
       {},
       {{3, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedMaze maze = Drawn(kGoodMaze);
    c.change(maze.walls);
    const MazeCheck check = Check(maze);
    EXPECT_EQ(Failing(check), c.failing);
    // Cells and walls are named by the first rule broken, posts by the last (the same one but
    // where a wall on the centre post breaks two).
    const RuleResult& first = check.Rule(*c.failing.begin());
    EXPECT_EQ(first.cells, c.cells);
    EXPECT_EQ(first.walls, c.walls);
    EXPECT_EQ(check.Rule(*c.failing.rbegin()).posts, c.posts);
  }
}

TEST(MazeCheck, AGoalWallJoinedToTheBoundaryLetsAWallFollowerIn) {
  LoadedMaze maze = Drawn(kGoodMaze);
  AddWall(maze.walls, CellIndex(2, 1), kWest);
  const MazeCheck check = Check(maze);
  EXPECT_EQ(Failing(check), std::set<MazeRule>{MazeRule::kNoWallFollower});
  const RuleResult& r = check.Rule(MazeRule::kNoWallFollower);
  ASSERT_FALSE(r.hands.empty());
  // The route runs from the start into the goal along open sides.
  ASSERT_GE(r.cells.size(), 2u);
  EXPECT_EQ(r.cells.front(), kStartCell);
  EXPECT_EQ(r.cells.back(), CellIndex(2, 2));
}

TEST(MazeCheck, FiguresCountRoutesDeadEndsAndStraights) {
  const struct {
    const char* what;
    std::string_view drawing;
    MazeFigures figures;
  } cases[] = {
      // Open 3x3 room: any order of two north and two east steps.
      {"an open room",
       "o---o---o---o\n"
       "|         G |\n"
       "o   o   o   o\n"
       "|           |\n"
       "o   o   o   o\n"
       "| S         |\n"
       "o---o---o---o\n",
       {4, 6, 0, 3}},
      // Two dead ends in a loop the start cannot reach, and the goal at a corridor's end.
      {"a corridor and a closed-off pair",
       "o---o---o---o\n"
       "|         G |\n"
       "o   o---o---o\n"
       "|   |       |\n"
       "o   o---o   o\n"
       "| S |       |\n"
       "o---o---o---o\n",
       {4, 1, 3, 3}},
      {"a goal walled in",
       "o---o---o---o\n"
       "|       | G |\n"
       "o   o   o---o\n"
       "|           |\n"
       "o   o   o   o\n"
       "| S         |\n"
       "o---o---o---o\n",
       {-1, 0, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MazeFigures f = Check(Drawn(c.drawing)).figures;
    EXPECT_EQ(f.shortestRoute, c.figures.shortestRoute);
    EXPECT_EQ(f.shortestRoutes, c.figures.shortestRoutes);
    EXPECT_EQ(f.deadEnds, c.figures.deadEnds);
    EXPECT_EQ(f.longestStraight, c.figures.longestStraight);
  }
}

TEST(MazeCheck, TheGoalAreaIsTheCentreOfA16x16MazeElseTheGoalsGiven) {
  const std::vector<int> centre = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7),
                                   CellIndex(8, 8)};
  const std::vector<int> one = {CellIndex(3, 4)};
  EXPECT_EQ(RuleGoalArea(16, 16, one), centre);
  EXPECT_EQ(RuleGoalArea(32, 32, std::vector<int>{CellIndex(3, 4), CellIndex(3, 4)}), one);
  EXPECT_EQ(RuleGoalArea(16, 8, one), one);
}

}  // namespace
}  // namespace kelvaro
