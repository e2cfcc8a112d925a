// The maze generator: every maze it makes is a valid contest maze, the goal room has one way in,
// loops come only when asked for, and a seed gives the same walls everywhere.
#include "maze/maze_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "maze/maze_check.h"

namespace kelvaro {
namespace {

struct Case {
  int width, height;
  uint64_t seed;
  double loops;
  std::vector<int> goals;  // empty: the centre
  bool oneEntrance;        // the goals do not cut the maze in two
};

bool Has(const std::vector<int>& cells, int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool Inside(int cell, int w, int h) { return CellX(cell) < w && CellY(cell) < h; }

// Cells reachable from the start through open sides.
std::vector<bool> Reachable(const WallMap& walls) {
  std::vector<bool> seen(kCells, false);
  std::vector<int> queue = {kStartCell};
  seen[kStartCell] = true;
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const uint8_t side : kDirections) {
      const int next = NeighbourInGrid(queue[i], side);
      if (next >= 0 && !IsWalled(walls[queue[i]], side) && !seen[next]) {
        seen[next] = true;
        queue.push_back(next);
      }
    }
  }
  return seen;
}

// Inner edges inside the maze, each once, as (cell, north or east).
std::vector<std::pair<int, uint8_t>> InnerEdges(int w, int h) {
  std::vector<std::pair<int, uint8_t>> edges;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      if (y + 1 < h) edges.emplace_back(CellIndex(x, y), kNorth);
      if (x + 1 < w) edges.emplace_back(CellIndex(x, y), kEast);
    }
  }
  return edges;
}

// Blocks of adjacent goal cells.
int GoalRooms(const std::vector<int>& goals) {
  std::vector<int> done;
  int rooms = 0;
  for (const int goal : goals) {
    if (Has(done, goal)) continue;
    ++rooms;
    std::vector<int> queue = {goal};
    done.push_back(goal);
    for (size_t i = 0; i < queue.size(); ++i) {
      for (const uint8_t side : kDirections) {
        const int next = NeighbourInGrid(queue[i], side);
        if (Has(goals, next) && !Has(done, next)) {
          done.push_back(next);
          queue.push_back(next);
        }
      }
    }
  }
  return rooms;
}

const Case kCases[] = {
    {16, 16, 1, 0.0, {}, true},
    {16, 16, 2, 0.1, {}, true},
    {32, 32, 3, 0.3, {}, true},
    {5, 3, 4, 0.5, {}, true},
    {15, 9, 9, 0.0, {}, true},
    // A one-cell-wide maze and a two-row one: the centre goal cuts them in two.
    {1, 7, 5, 0.0, {}, false},
    {7, 2, 6, 1.0, {}, false},
    {9, 9, 7, 0.2, {CellIndex(0, 8), CellIndex(8, 0)}, true},
    // The goals wall the start cell in: the rest can only be reached through them.
    {6, 6, 8, 0.0, {CellIndex(0, 1), CellIndex(1, 1), CellIndex(1, 0)}, false},
    // A half-size contest's 3x3 goal room, off the centre.
    {32,
     32,
     10,
     0.1,
     {CellIndex(20, 9), CellIndex(20, 10), CellIndex(20, 11), CellIndex(21, 9), CellIndex(21, 10),
      CellIndex(21, 11), CellIndex(22, 9), CellIndex(22, 10), CellIndex(22, 11)},
     true},
};

TEST(MazeGenerator, EveryMazeIsAClosedTwoSidedContestMazeWithEveryCellReachable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " seed " +
                 std::to_string(c.seed));
    const GeneratorResult r = GenerateMaze({c.width, c.height, c.seed, c.loops, c.goals});
    ASSERT_TRUE(r.maze) << r.error;
    const WallMap& w = r.maze->walls;
    EXPECT_EQ(r.maze->goals, c.goals.empty() ? CentreGoals(c.width, c.height) : c.goals);
    EXPECT_EQ(w[kStartCell], kWest | kEast | kSouth);
    const std::vector<bool> reached = Reachable(w);
    for (int cell = 0; cell < kCells; ++cell) {
      const uint8_t b = w[cell];
      if (!Inside(cell, c.width, c.height)) {
        ASSERT_EQ(b, 0) << "cell " << cell << " lies outside the maze";
        continue;
      }
      ASSERT_EQ(b >> 4, b & 0x0F) << "cell " << cell << ": the nibbles disagree";
      ASSERT_TRUE(reached[cell]) << "cell " << cell << " cannot be reached";
      const int x = CellX(cell), y = CellY(cell);
      const bool closed = (x > 0 || IsWalled(b, kWest)) && (y > 0 || IsWalled(b, kSouth)) &&
                          (x < c.width - 1 || IsWalled(b, kEast)) &&
                          (y < c.height - 1 || IsWalled(b, kNorth));
      EXPECT_TRUE(closed) << "cell " << cell << " has a gap in the boundary";
    }
    for (const auto& [cell, side] : InnerEdges(c.width, c.height)) {
      EXPECT_EQ(IsWalled(w[cell], side),
                IsWalled(w[NeighbourInGrid(cell, side)], Rotate(side, kReverse)))
          << "the wall " << int(side) << " of cell " << cell << " is one-sided";
    }
  }
}

// Taking each goal room as one place, the carve makes a tree: one way between any two places, and
// one way into each room that does not cut the maze. The loops then open round(P x the inner walls
// the tree left standing), never the start cell's east wall or a room's wall.
TEST(MazeGenerator, OpensTheShareOfLoopsAskedAndKeepsOneWayIntoTheGoal) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " loops " +
                 std::to_string(c.loops));
    const GeneratedMaze m = *GenerateMaze({c.width, c.height, c.seed, c.loops, c.goals}).maze;
    int candidates = 0, openOutside = 0, roomEntrances = 0;
    for (const auto& [cell, side] : InnerEdges(c.width, c.height)) {
      const int next = NeighbourInGrid(cell, side);
      const bool isOpen = !IsWalled(m.walls[cell], side);
      const int goalEnds = Has(m.goals, cell) + Has(m.goals, next);
      if (goalEnds == 2) {
        EXPECT_TRUE(isOpen || cell == kStartCell) << "a wall inside a goal room at " << cell;
      } else if (goalEnds == 1) {
        roomEntrances += isOpen;
      } else if (!(cell == kStartCell && side == kEast)) {
        ++candidates;
        openOutside += isOpen;
      }
    }
    const int places = c.width * c.height - static_cast<int>(m.goals.size()) + GoalRooms(m.goals);
    const int treeOutside = places - 1 - roomEntrances;
    EXPECT_EQ(openOutside, treeOutside + std::llround(c.loops * (candidates - treeOutside)));
    if (c.oneEntrance) {
      EXPECT_EQ(roomEntrances, GoalRooms(m.goals));
    }
  }
}

TEST(MazeGenerator, TheSameSeedGivesTheSameWallsOnEveryMachine) {
  const GeneratorOptions options{16, 16, 2026, 0.1, {}};
  const WallMap first = GenerateMaze(options).maze->walls;
  EXPECT_EQ(GenerateMaze(options).maze->walls, first);
  GeneratorOptions other = options;
  other.seed = 2027;
  EXPECT_NE(GenerateMaze(other).maze->walls, first);
  // FNV-1a of the walls, recorded once: a standard library or platform that drew other numbers
  // would change it.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const uint8_t b : first) hash = (hash ^ b) * 0x100000001b3ULL;
  EXPECT_EQ(hash, 0x746a5c913c820614ULL);
}

TEST(MazeGenerator, RefusesOptionsOutsideTheGrid) {
  const GeneratorOptions bad[] = {
      {0, 16, 1, 0, {}},
      {33, 16, 1, 0, {}},
      {16, 1, 1, 0, {}},
      {16, 33, 1, 0, {}},
      {16, 16, 1, -0.1, {}},
      {16, 16, 1, 1.5, {}},
      {16, 16, 1, std::nan(""), {}},
      {16, 16, 1, 0, {CellIndex(16, 3)}},
  };
  for (const GeneratorOptions& o : bad) {
    const GeneratorResult r = GenerateMaze(o);
    EXPECT_FALSE(r.maze) << o.width << "x" << o.height;
    EXPECT_FALSE(r.error.empty());
  }
}

GeneratorOptions Contest(int width, int height, uint64_t seed) {
  GeneratorOptions options{width, height, seed, 0, {}};
  options.style = GeneratorStyle::kContest;
  return options;
}

// Every rule the checker judges, over a few hundred seeds of the sizes that matter and of odd ones.
TEST(MazeGenerator, ContestStyleKeepsEveryContestRule) {
  const struct {
    int width, height, seeds;
  } classes[] = {{16, 16, 300}, {32, 32, 60}, {8, 8, 100}, {9, 13, 60}};
  for (const auto& c : classes) {
    for (int seed = 1; seed <= c.seeds; ++seed) {
      const GeneratorResult r = GenerateMaze(Contest(c.width, c.height, seed));
      ASSERT_TRUE(r.maze) << r.error;
      EXPECT_EQ(r.maze->goals, CentreGoals(c.width, c.height));
      const MazeCheck check = CheckMaze(r.maze->walls, c.width, c.height,
                                        RuleGoalArea(c.width, c.height, r.maze->goals));
      for (const RuleResult& rule : check.rules) {
        EXPECT_TRUE(rule.pass) << c.width << "x" << c.height << " seed " << seed << " rule "
                               << static_cast<int>(rule.rule);
      }
    }
  }
}

TEST(MazeGenerator, ContestStyleIsSeededAndRefusesWhatItCannotKeep) {
  const WallMap first = GenerateMaze(Contest(16, 16, 2026)).maze->walls;
  EXPECT_EQ(GenerateMaze(Contest(16, 16, 2026)).maze->walls, first);
  EXPECT_NE(GenerateMaze(Contest(16, 16, 2027)).maze->walls, first);
  EXPECT_NE(GenerateMaze(GeneratorOptions{16, 16, 2026, 0.1, {}}).maze->walls, first);
  // FNV-1a of the walls, recorded once, as for the plain style.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const uint8_t b : first) hash = (hash ^ b) * 0x100000001b3ULL;
  EXPECT_EQ(hash, 0x04b0a6b4215eaa99ULL);
  GeneratorOptions withGoal = Contest(16, 16, 1);
  withGoal.goals = {CellIndex(7, 7)};
  for (const GeneratorOptions& o : {Contest(7, 16, 1), Contest(16, 7, 1), withGoal}) {
    const GeneratorResult r = GenerateMaze(o);
    EXPECT_FALSE(r.maze) << o.width << "x" << o.height;
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace kelvaro
