// The rules a contest maze is expected to keep, checked over the grid alone: each rule passes or
// fails with the cells, walls or posts at fault, plus a few figures that are information only.
// The check reports; it never refuses a maze, since real contest mazes break rules on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "maze/grid.h"

namespace kelvaro {

enum class MazeRule {
  kClosedBoundary = 1,
  kEveryCellReachable,
  kStartOpenNorthOnly,
  kGoalOneEntrance,  // no walls inside the goal area and exactly one way in
  kGoalCentreOpen,   // the posts inside the goal area carry no wall
  kPostsHaveWalls,   // every other post carries at least one wall
  kNoWallFollower,   // neither a left-hand nor a right-hand follower reaches the goal
};
inline constexpr int kMazeRules = 7;

// A wall as one side of a cell inside the maze.
struct CellSide {
  int x = 0;
  int y = 0;
  uint8_t side = 0;
  bool operator==(const CellSide&) const = default;
};

// Post (x, y) is the south-west corner of cell (x, y); x runs 0..width, y 0..height.
struct Post {
  int x = 0;
  int y = 0;
  bool operator==(const Post&) const = default;
};

enum class Hand { kLeft, kRight };

struct RuleResult {
  MazeRule rule = MazeRule::kClosedBoundary;
  bool pass = true;
  std::vector<int> cells;  // cell indices
  std::vector<CellSide> walls;
  std::vector<Post> posts;
  std::vector<Hand> hands;  // the wall followers that reach the goal; `cells` is the first's route
};

struct MazeFigures {
  int shortestRoute = -1;       // cells moved from the start to the goal area; -1: unreachable
  uint64_t shortestRoutes = 0;  // distinct routes of that length (saturates)
  int deadEnds = 0;             // cells other than the start with three walls
  int longestStraight = 0;      // the most cells in a row or column with no wall between them
};

struct MazeCheck {
  std::array<RuleResult, kMazeRules> rules;
  MazeFigures figures;
  const RuleResult& Rule(MazeRule rule) const { return rules[static_cast<int>(rule) - 1]; }
  bool AllPass() const;
};

// The goal area the rules judge: the central 2x2 in a 16x16 maze, else the given goal cells
// (duplicates dropped, ascending).
std::vector<int> RuleGoalArea(int width, int height, std::span<const int> goals);

// A wall counts when either cell records it, in either nibble. `goalArea` holds cell indices
// inside the width x height maze (1..32 each).
MazeCheck CheckMaze(const WallMap& walls, int width, int height, std::span<const int> goalArea);

}  // namespace kelvaro
