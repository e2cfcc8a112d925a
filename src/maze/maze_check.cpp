// The maze rules over the grid: breadth-first searches from the start, a walk around the posts
// and the two wall followers.
#include "maze/maze_check.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace kelvaro {

namespace {

constexpr int kContestSize = 16;
constexpr int kContestGoalLow = 7;  // the central 2x2 starts at (7, 7)

struct Maze {
  const WallMap& walls;
  int width;
  int height;

  bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

  // Recorded by either cell, in either nibble.
  bool Wall(int cell, uint8_t side) const {
    const uint8_t bit = side & 0x0F;
    if (((walls[cell] | walls[cell] >> 4) & bit) != 0) return true;
    const int n = NeighbourInGrid(cell, side);
    if (n < 0) return false;
    const uint8_t back = Rotate(side, kReverse) & 0x0F;
    return ((walls[n] | walls[n] >> 4) & back) != 0;
  }

  // The cell a mouse reaches through `side`, or -1 for a wall or the maze's edge.
  int Step(int cell, uint8_t side) const {
    const int n = NeighbourInGrid(cell, side);
    if (n < 0 || !Inside(CellX(n), CellY(n)) || Wall(cell, side)) return -1;
    return n;
  }

  // The segment from post (x, y) east to (x + 1, y), and from (x, y) north to (x, y + 1).
  bool EastSegment(int x, int y) const {
    return y < height ? Wall(CellIndex(x, y), kSouth) : Wall(CellIndex(x, y - 1), kNorth);
  }
  bool NorthSegment(int x, int y) const {
    return x < width ? Wall(CellIndex(x, y), kWest) : Wall(CellIndex(x - 1, y), kEast);
  }
  bool PostHasWall(int x, int y) const {
    return (x < width && EastSegment(x, y)) || (x > 0 && EastSegment(x - 1, y)) ||
           (y < height && NorthSegment(x, y)) || (y > 0 && NorthSegment(x, y - 1));
  }

  std::vector<int> Distances() const {
    std::vector<int> distance(kCells, -1);
    std::deque<int> queue = {kStartCell};
    distance[kStartCell] = 0;
    while (!queue.empty()) {
      const int cell = queue.front();
      queue.pop_front();
      for (uint8_t side : kDirections) {
        const int n = Step(cell, side);
        if (n >= 0 && distance[n] < 0) {
          distance[n] = distance[cell] + 1;
          queue.push_back(n);
        }
      }
    }
    return distance;
  }
};

RuleResult Empty(MazeRule rule) {
  RuleResult r;
  r.rule = rule;
  return r;
}

RuleResult ClosedBoundary(const Maze& m) {
  RuleResult r = Empty(MazeRule::kClosedBoundary);
  for (int x = 0; x < m.width; ++x) {
    if (!m.Wall(CellIndex(x, 0), kSouth)) r.walls.push_back({x, 0, kSouth});
    if (!m.Wall(CellIndex(x, m.height - 1), kNorth)) r.walls.push_back({x, m.height - 1, kNorth});
  }
  for (int y = 0; y < m.height; ++y) {
    if (!m.Wall(CellIndex(0, y), kWest)) r.walls.push_back({0, y, kWest});
    if (!m.Wall(CellIndex(m.width - 1, y), kEast)) r.walls.push_back({m.width - 1, y, kEast});
  }
  r.pass = r.walls.empty();
  return r;
}

RuleResult EveryCellReachable(const Maze& m, const std::vector<int>& distance) {
  RuleResult r = Empty(MazeRule::kEveryCellReachable);
  for (int x = 0; x < m.width; ++x)
    for (int y = 0; y < m.height; ++y)
      if (distance[CellIndex(x, y)] < 0) r.cells.push_back(CellIndex(x, y));
  r.pass = r.cells.empty();
  return r;
}

RuleResult StartOpenNorthOnly(const Maze& m) {
  RuleResult r = Empty(MazeRule::kStartOpenNorthOnly);
  for (uint8_t side : kDirections) {
    // A side at fault is a wall that should be open, or an opening that should be a wall.
    if (m.Wall(kStartCell, side) == (side == kNorth)) r.walls.push_back({0, 0, side});
  }
  r.pass = r.walls.empty();
  return r;
}

RuleResult GoalOneEntrance(const Maze& m, const std::vector<bool>& goal) {
  RuleResult r = Empty(MazeRule::kGoalOneEntrance);
  std::vector<CellSide> entrances;
  for (int cell = 0; cell < kCells; ++cell) {
    if (!goal[cell]) continue;
    for (uint8_t side : kDirections) {
      const int n = NeighbourInGrid(cell, side);
      if (n < 0 || !m.Inside(CellX(n), CellY(n))) continue;
      const CellSide at{CellX(cell), CellY(cell), side};
      const bool wall = m.Wall(cell, side);
      // Each inside wall once: from the cell to its west or south.
      if (goal[n] && wall && (side == kEast || side == kNorth)) r.walls.push_back(at);
      if (!goal[n] && !wall) entrances.push_back(at);
    }
  }
  if (entrances.size() != 1) r.walls.insert(r.walls.end(), entrances.begin(), entrances.end());
  r.pass = r.walls.empty();
  return r;
}

// The posts inside the goal area (rule 5) and all the others (rule 6) in one pass.
void CheckPosts(const Maze& m, const std::vector<bool>& goal, RuleResult& centre,
                RuleResult& others) {
  centre = Empty(MazeRule::kGoalCentreOpen);
  others = Empty(MazeRule::kPostsHaveWalls);
  for (int x = 0; x <= m.width; ++x) {
    for (int y = 0; y <= m.height; ++y) {
      const bool inGoal = x > 0 && y > 0 && m.Inside(x, y) && goal[CellIndex(x, y)] &&
                          goal[CellIndex(x - 1, y)] && goal[CellIndex(x, y - 1)] &&
                          goal[CellIndex(x - 1, y - 1)];
      const bool walled = m.PostHasWall(x, y);
      if (inGoal && walled) centre.posts.push_back({x, y});
      if (!inGoal && !walled) others.posts.push_back({x, y});
    }
  }
  centre.pass = centre.posts.empty();
  others.pass = others.posts.empty();
}

// The cells a wall follower passes from the start facing north until it enters the goal area;
// empty when it comes back to where it was without getting there.
std::vector<int> FollowWall(const Maze& m, const std::vector<bool>& goal, Hand hand) {
  const std::array<int, 4> order = hand == Hand::kLeft
                                       ? std::array{kTurnLeft, kSame, kTurnRight, kReverse}
                                       : std::array{kTurnRight, kSame, kTurnLeft, kReverse};
  std::vector<bool> seen(static_cast<size_t>(kCells) * 4, false);
  std::vector<int> route = {kStartCell};
  int cell = kStartCell;
  uint8_t heading = kNorth;
  while (!goal[cell]) {
    const size_t state =
        static_cast<size_t>(cell) * 4 + static_cast<size_t>(HeadingColumn(heading));
    if (seen[state]) return {};
    seen[state] = true;
    int next = -1;
    for (int turn : order) {
      const uint8_t side = Rotate(heading, turn);
      next = m.Step(cell, side);
      if (next >= 0) {
        heading = side;
        break;
      }
    }
    if (next < 0) return {};  // walled in on all four sides
    cell = next;
    route.push_back(cell);
  }
  return route;
}

RuleResult NoWallFollower(const Maze& m, const std::vector<bool>& goal) {
  RuleResult r = Empty(MazeRule::kNoWallFollower);
  for (Hand hand : {Hand::kLeft, Hand::kRight}) {
    std::vector<int> route = FollowWall(m, goal, hand);
    if (route.empty()) continue;
    if (r.hands.empty()) r.cells = std::move(route);
    r.hands.push_back(hand);
  }
  r.pass = r.hands.empty();
  return r;
}

MazeFigures Figures(const Maze& m, const std::vector<bool>& goal,
                    const std::vector<int>& distance) {
  MazeFigures f;
  for (int cell = 0; cell < kCells; ++cell) {
    if (goal[cell] && distance[cell] >= 0 &&
        (f.shortestRoute < 0 || distance[cell] < f.shortestRoute))
      f.shortestRoute = distance[cell];
  }
  // Routes counted in order of distance; a route ends at the first goal cell it enters, and no
  // goal cell lies nearer than the shortest route, so none passes through another.
  std::vector<uint64_t> routes(kCells, 0);
  routes[kStartCell] = 1;
  std::vector<int> order;
  for (int cell = 0; cell < kCells; ++cell)
    if (distance[cell] >= 0) order.push_back(cell);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return distance[a] < distance[b]; });
  constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
  for (int cell : order) {
    for (uint8_t side : kDirections) {
      const int n = m.Step(cell, side);
      if (n >= 0 && distance[n] == distance[cell] + 1)
        routes[n] = routes[n] > kMost - routes[cell] ? kMost : routes[n] + routes[cell];
    }
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (goal[cell] && f.shortestRoute >= 0 && distance[cell] == f.shortestRoute)
      f.shortestRoutes =
          f.shortestRoutes > kMost - routes[cell] ? kMost : f.shortestRoutes + routes[cell];
  }
  for (int x = 0; x < m.width; ++x) {
    for (int y = 0; y < m.height; ++y) {
      const int cell = CellIndex(x, y);
      int closed = 0;
      for (uint8_t side : kDirections) closed += m.Step(cell, side) < 0 ? 1 : 0;
      if (cell != kStartCell && closed == 3) ++f.deadEnds;
    }
  }
  for (uint8_t side : {kNorth, kEast}) {
    for (int x = 0; x < m.width; ++x) {
      for (int y = 0; y < m.height; ++y) {
        const int cell = CellIndex(x, y);
        const int before = NeighbourInGrid(cell, Rotate(side, kReverse));
        // Count only from the first cell of each run.
        if (before >= 0 && m.Inside(CellX(before), CellY(before)) && m.Step(before, side) == cell)
          continue;
        int length = 1;
        for (int c = cell; (c = m.Step(c, side)) >= 0;) ++length;
        f.longestStraight = std::max(f.longestStraight, length);
      }
    }
  }
  return f;
}

}  // namespace

bool MazeCheck::AllPass() const {
  return std::all_of(rules.begin(), rules.end(), [](const RuleResult& r) { return r.pass; });
}

std::vector<int> RuleGoalArea(int width, int height, std::span<const int> goals) {
  if (width == kContestSize && height == kContestSize) {
    return {CellIndex(kContestGoalLow, kContestGoalLow),
            CellIndex(kContestGoalLow, kContestGoalLow + 1),
            CellIndex(kContestGoalLow + 1, kContestGoalLow),
            CellIndex(kContestGoalLow + 1, kContestGoalLow + 1)};
  }
  std::vector<int> area(goals.begin(), goals.end());
  std::sort(area.begin(), area.end());
  area.erase(std::unique(area.begin(), area.end()), area.end());
  return area;
}

MazeCheck CheckMaze(const WallMap& walls, int width, int height, std::span<const int> goalArea) {
  const Maze m{walls, width, height};
  std::vector<bool> goal(kCells, false);
  for (int cell : goalArea)
    if (cell >= 0 && cell < kCells) goal[cell] = true;
  const std::vector<int> distance = m.Distances();
  MazeCheck check;
  check.rules = {ClosedBoundary(m),      EveryCellReachable(m, distance),
                 StartOpenNorthOnly(m),  GoalOneEntrance(m, goal),
                 RuleResult{},           RuleResult{},
                 NoWallFollower(m, goal)};
  CheckPosts(m, goal, check.rules[4], check.rules[5]);
  check.figures = Figures(m, goal, distance);
  return check;
}

}  // namespace kelvaro
