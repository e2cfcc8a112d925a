// Fastest routes: the search against a brute-force enumeration of every simple route on small
// random mazes, written here a second time in cell terms (which sides each move needs open), plus
// fixed mazes that show the route text, the unknown-sides rule and the drawing points.
#include "motion/fast_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "support/random_maze.h"

namespace kelvaro::motion {
namespace {

// ---- The test's own geometry: cells, sides and moves in cell terms. ----

// Directions clockwise from north; their angle in 45° steps is twice the index.
constexpr int kDirX[4] = {0, 1, 0, -1};
constexpr int kDirY[4] = {1, 0, -1, 0};
constexpr uint8_t kCode[4] = {kNorth, kEast, kSouth, kWest};
int Back(int d) { return (d + 2) % 4; }

struct Cell {
  int x, y;
  Cell operator+(int d) const { return {x + kDirX[d], y + kDirY[d]}; }
  bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const Cell&) const = default;
};

struct TestMaze {
  WallMap walls{};
  int width = 0, height = 0;
  std::vector<Cell> goals;

  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
  // The side `d` of cell c, open when both cells are in the maze and neither records a wall.
  bool Open(Cell c, int d) const {
    const Cell n = c + d;
    if (!Inside(c) || !Inside(n)) return false;
    return !(walls[CellIndex(c.x, c.y)] & kCode[d]) &&
           !(walls[CellIndex(n.x, n.y)] & kCode[Back(d)]);
  }
  bool IsGoal(Cell c) const { return std::find(goals.begin(), goals.end(), c) != goals.end(); }
};

// A pose of the fast run: at a cell centre heading `e`, or on a diagonal about to cross into `cell`
// in direction e, the other part of the heading being o.
struct Pose {
  bool diagonal = false;
  Cell cell{0, 0};
  int e = 0;
  int o = 0;
  // 45° steps clockwise from north.
  int Angle() const {
    if (!diagonal) return 2 * e;
    const int a = 2 * e, b = 2 * o;
    return ((b - a + 8) % 8 == 2) ? (a + 1) % 8 : (b + 1) % 8;
  }
  // The point the pose stands on, for the simple-route rule: a centre, or the side being crossed.
  std::tuple<int, int, int> Key() const {
    if (!diagonal) return {cell.x, cell.y, -1};
    const Cell from = cell + Back(e);  // the side between `from` and `cell`
    const Cell low = (e == 0 || e == 1) ? from : cell;
    return {low.x, low.y, e % 2};
  }
};

struct Step {
  Move move;
  Pose to;
};

int TurnSign(const Pose& from, const Pose& to, bool rightHint) {
  const int d = (to.Angle() - from.Angle() + 8) % 8;
  if (d == 4) return rightHint ? 1 : -1;
  return d < 4 ? 1 : -1;
}

// Every move from a pose. After a straight only a turn may follow.
std::vector<Step> Moves(const TestMaze& m, const Pose& p, bool afterStraight, bool withDiagonals) {
  std::vector<Step> out;
  if (!p.diagonal) {
    const Cell c = p.cell;
    const int f = p.e;
    if (!afterStraight) {
      Cell at = c;
      for (int n = 1; m.Open(at, f); ++n) {
        at = at + f;
        out.push_back({{MoveKind::kStraight, 2 * n, 0}, {false, at, f, 0}});
      }
    }
    if (!withDiagonals) return out;
    for (int r : {(f + 1) % 4, (f + 3) % 4}) {
      const bool right = r == (f + 1) % 4;
      if (!m.Open(c, f) || !m.Open(c + f, r)) continue;
      const Pose f45{true, c + f + r, r, f};
      const Pose f90{false, c + f + r, r, 0};
      out.push_back({{MoveKind::kF45, 0, TurnSign(p, f45, right)}, f45});
      out.push_back({{MoveKind::kF90, 0, TurnSign(p, f90, right)}, f90});
      if (!m.Open(c + f + r, Back(f))) continue;
      const Pose f135{true, c + r, Back(f), r};
      const Pose f180{false, c + r, Back(f), 0};
      out.push_back({{MoveKind::kF135, 0, TurnSign(p, f135, right)}, f135});
      out.push_back({{MoveKind::kF180, 0, TurnSign(p, f180, right)}, f180});
    }
    return out;
  }
  const Cell entered = p.cell;
  const int e = p.e, o = p.o;
  if (!afterStraight) {
    Pose at = p;
    for (int k = 1; m.Open(at.cell, at.o); ++k) {
      at = {true, at.cell + at.o, at.o, at.e};
      out.push_back({{MoveKind::kDiagonal, k, 0}, at});
    }
  }
  if (!m.Open(entered, o)) return out;
  const Pose back45{false, entered + o, o, 0};
  out.push_back({{MoveKind::kF45, 0, TurnSign(p, back45, false)}, back45});
  const Cell second = entered + o;
  if (!m.Open(second, Back(e))) return out;
  const Pose v90{true, second + Back(e), Back(e), o};
  const Pose back135{false, second + Back(e), Back(e), 0};
  out.push_back({{MoveKind::kFV90, 0, TurnSign(p, v90, false)}, v90});
  out.push_back({{MoveKind::kF135, 0, TurnSign(p, back135, false)}, back135});
  return out;
}

double Time(const Move& move, const MotionProfile& p) {
  switch (move.kind) {
    case MoveKind::kStraight:
      return StraightTime(move.length * p.cellSize / 2, p.startSpeed, p.along);
    case MoveKind::kDiagonal:
      return StraightTime(move.length * p.cellSize * std::sqrt(0.5), p.startSpeed, p.diagonal);
    case MoveKind::kF45:
      return p.turns.f45;
    case MoveKind::kF90:
      return p.turns.f90;
    case MoveKind::kF135:
      return p.turns.f135;
    case MoveKind::kF180:
      return p.turns.f180;
    case MoveKind::kFV90:
      return p.turns.fv90;
    case MoveKind::kFS90:
      return p.turns.fs90;
  }
  return 0;
}

// Least time over every route with diagonals whose poses never repeat.
class DiagonalBruteForce {
 public:
  DiagonalBruteForce(const TestMaze& m, const MotionProfile& p) : m_(m), p_(p) {}
  double Best() {
    const Pose start{false, {0, 0}, 0, 0};
    seen_.insert(start.Key());
    Search(start, false, 0);
    return best_;
  }

 private:
  void Search(const Pose& p, bool afterStraight, double t) {
    if (t >= best_) return;
    if (!p.diagonal && m_.IsGoal(p.cell)) {
      best_ = t;
      return;
    }
    for (const Step& s : Moves(m_, p, afterStraight, true)) {
      if (!seen_.insert(s.to.Key()).second) continue;
      Search(s.to, s.move.kind == MoveKind::kStraight || s.move.kind == MoveKind::kDiagonal,
             t + Time(s.move, p_));
      seen_.erase(s.to.Key());
    }
  }
  const TestMaze& m_;
  const MotionProfile& p_;
  std::set<std::tuple<int, int, int>> seen_;
  double best_ = INFINITY;
};

// Along walls only, as the legs of a simple cell path: a leg of k cells between two corner cells
// has a straight of k - 1 cells, the first and the last leg k - 1/2, a route without turns k.
class OrthogonalBruteForce {
 public:
  OrthogonalBruteForce(const TestMaze& m, const MotionProfile& p) : m_(m), p_(p) {}
  double Best() {
    onPath_.insert({0, 0});
    if (m_.IsGoal({0, 0})) return 0;
    if (m_.Open({0, 0}, 0)) Walk({0, 0} /*cell*/, 0, 0, 0, 0);
    return best_;
  }

 private:
  double Leg(double cells) const {
    return StraightTime(cells * p_.cellSize, p_.startSpeed, p_.along);
  }
  // `legCells` moves so far in direction d since the last corner; `turns` corners so far; `done`
  // the time of the legs already closed and their turns.
  void Walk(Cell c, int d, int legCells, int turns, double done) {
    const Cell next = c + d;
    if (onPath_.count(next)) return;
    const int k = legCells + 1;
    const double open = turns ? 0.5 : 0.0;  // a leg after a corner starts half a cell into it
    if (done >= best_) return;
    onPath_.insert(next);
    if (m_.IsGoal(next)) best_ = std::min(best_, done + Leg(k - open));
    for (int nd : {d, (d + 1) % 4, (d + 3) % 4}) {
      if (!m_.Open(next, nd)) continue;
      if (nd == d) {
        Walk(next, d, k, turns, done);
      } else {
        Walk(next, nd, 0, turns + 1, done + Leg(k - open - 0.5) + p_.turns.fs90);
      }
    }
    onPath_.erase(next);
  }
  const TestMaze& m_;
  const MotionProfile& p_;
  std::set<Cell> onPath_;
  double best_ = INFINITY;
};

// Replays a planned route in the test's geometry: every move must be legal there, the route must
// end on a goal centre, and its time must add up to what the planner says.
::testing::AssertionResult Replays(const TestMaze& m, const FastRoute& r, const MotionProfile& p,
                                   bool withDiagonals) {
  Pose at{false, {0, 0}, 0, 0};
  bool afterStraight = false;
  double t = 0;
  // Along walls the route alternates half-cell straights with small turns; rebuild the cell path.
  if (!withDiagonals) {
    Cell c{0, 0};
    int d = 0, half = 0;  // half cells moved from the centre of c in direction d
    for (const Move& mv : r.moves) {
      t += Time(mv, p);
      if (mv.kind == MoveKind::kStraight) {
        for (int i = 0; i < mv.length; ++i) {
          if (half == 0 && !m.Open(c, d)) return ::testing::AssertionFailure() << "wall crossed";
          if (++half == 2) c = c + d, half = 0;
        }
      } else if (mv.kind == MoveKind::kFS90) {
        if (half != 1) return ::testing::AssertionFailure() << "small turn not at a cell's side";
        c = c + d;
        d = (d + (mv.turn > 0 ? 1 : 3)) % 4;
        if (!m.Open(c, d)) return ::testing::AssertionFailure() << "small turn into a wall";
      } else {
        return ::testing::AssertionFailure() << "not a move along walls";
      }
    }
    if (half != 0 || !m.IsGoal(c)) return ::testing::AssertionFailure() << "does not end on a goal";
  } else {
    for (const Move& mv : r.moves) {
      bool found = false;
      for (const Step& s : Moves(m, at, afterStraight, true)) {
        if (s.move == mv) {
          at = s.to;
          afterStraight = mv.kind == MoveKind::kStraight || mv.kind == MoveKind::kDiagonal;
          t += Time(mv, p);
          found = true;
          break;
        }
      }
      if (!found) return ::testing::AssertionFailure() << "illegal move " << FormatMoves({&mv, 1});
    }
    if (at.diagonal || !m.IsGoal(at.cell)) {
      return ::testing::AssertionFailure() << "does not end on a goal centre";
    }
  }
  if (std::abs(t - r.seconds) > 1e-9) {
    return ::testing::AssertionFailure()
           << "moves add up to " << t << " s, route says " << r.seconds;
  }
  return ::testing::AssertionSuccess();
}

TestMaze RandomTestMaze(std::mt19937& rng, int index) {
  TestMaze m;
  std::uniform_int_distribution<int> side(2, 6);
  m.width = side(rng);
  m.height = side(rng);
  std::uniform_int_distribution<int> gx(0, m.width - 1), gy(0, m.height - 1), count(1, 4);
  switch (index % 5) {
    case 0: {
      // Perfect mazes with a few walls knocked out: long corridors and some loops.
      m.walls = testing::PerfectMaze(rng, m.width, m.height);
      OrBoundaryWalls(m.walls, m.width, m.height);
      std::uniform_int_distribution<int> d(0, 3);
      for (int i = 0; i < 6; ++i) {
        const int c = CellIndex(gx(rng), gy(rng));
        const uint8_t s = kDirections[d(rng)];
        const int n = NeighbourInGrid(c, s);
        if (n >= 0 && CellX(n) < m.width && CellY(n) < m.height) RemoveWall(m.walls, c, s);
      }
      break;
    }
    case 1:
      // Nearly open, goal in the far corner: diagonals across the whole maze.
      m.walls = testing::RandomWalls(rng, m.width, m.height, 0.1);
      m.goals.push_back({m.width - 1, m.height - 1});
      break;
    case 2: {
      // A carved winding path that turns at almost every cell: zigzags, the ground of diagonal
      // straights and diagonal 90° turns.
      m.walls = NewMazeWalls(m.width, m.height);
      for (int x = 0; x < m.width; ++x) {
        for (int y = 0; y < m.height; ++y) {
          AddWall(m.walls, CellIndex(x, y), kNorth);
          AddWall(m.walls, CellIndex(x, y), kEast);
        }
      }
      OrBoundaryWalls(m.walls, m.width, m.height);
      std::set<Cell> carved = {{0, 0}};
      Cell at{0, 0};
      int last = 0;
      for (bool first = true;; first = false) {
        std::vector<int> options;
        for (int d = 0; d < 4; ++d) {
          const Cell n = at + d;
          if (m.Inside(n) && !carved.count(n) && (!first || d == 0)) {
            // Prefer turning: a straight continuation is offered once, a turn three times.
            for (int k = 0; k < (d == last ? 1 : 3); ++k) options.push_back(d);
          }
        }
        if (options.empty()) break;
        last = options[std::uniform_int_distribution<int>(0, options.size() - 1)(rng)];
        RemoveWall(m.walls, CellIndex(at.x, at.y), kCode[last]);
        at = at + last;
        carved.insert(at);
      }
      if (!(at == Cell{0, 0})) m.goals.push_back(at);
      break;
    }
    default:
      m.walls = testing::RandomWalls(rng, m.width, m.height, index % 5 == 3 ? 0.2 : 0.35);
      break;
  }
  for (int n = count(rng); static_cast<int>(m.goals.size()) < n;) {
    const Cell g{gx(rng), gy(rng)};
    if (!(g == Cell{0, 0})) m.goals.push_back(g);
  }
  return m;
}

TEST(FastRoute, MatchesBruteForceOnRandomSmallMazes) {
  std::mt19937 rng(20261215);
  const MotionProfile profiles[] = {HalfSizeProfile(), ClassicProfile()};
  int reachable = 0;
  std::map<MoveKind, int> used;  // routes with diagonals that take each kind of move
  for (int i = 0; i < 400; ++i) {
    const TestMaze m = RandomTestMaze(rng, i);
    const MotionProfile& profile = profiles[i % 2];
    std::vector<int32_t> goals;
    for (const Cell& g : m.goals) goals.push_back(CellIndex(g.x, g.y));
    const OpenSides sides = OpenSides::FromWalls(m.walls, m.width, m.height);
    FastRoutePlanner planner(profile);
    for (bool diagonal : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "maze " << i << " " << m.width << "x" << m.height
                                        << (diagonal ? " with diagonals" : " along walls"));
      const double expected = diagonal ? DiagonalBruteForce(m, profile).Best()
                                       : OrthogonalBruteForce(m, profile).Best();
      const FastRoute r =
          planner.Plan(sides, goals, diagonal ? RouteStyle::kDiagonal : RouteStyle::kOrthogonal);
      ASSERT_EQ(r.found, std::isfinite(expected));
      if (!r.found) continue;
      ++reachable;
      EXPECT_NEAR(r.seconds, expected, 1e-9) << FormatMoves(r.moves);
      EXPECT_TRUE(Replays(m, r, profile, diagonal)) << FormatMoves(r.moves);
      if (diagonal) {
        std::set<MoveKind> kinds;
        for (const Move& mv : r.moves) kinds.insert(mv.kind);
        for (MoveKind k : kinds) ++used[k];
      }
    }
  }
  // The sample must exercise the interesting cases, not only unreachable goals and straight lines.
  EXPECT_GT(reachable, 500);
  for (MoveKind k : {MoveKind::kStraight, MoveKind::kDiagonal, MoveKind::kF45, MoveKind::kF90,
                     MoveKind::kF135, MoveKind::kF180, MoveKind::kFV90}) {
    EXPECT_GE(used[k], 10) << "move kind " << static_cast<int>(k) << " seldom in a best route";
  }
}

// ---- Fixed mazes. ----

// A maze drawn as text, north row first: '|' and '-' walls as in the ASCII-art files, width and
// height from the drawing, 'G' goal cells.
TestMaze Drawn(const std::vector<std::string>& art) {
  TestMaze m;
  m.height = static_cast<int>(art.size() - 1) / 2;
  m.width = static_cast<int>(art[0].size() - 1) / 4;
  m.walls = NewMazeWalls(m.width, m.height);
  m.walls[0] &= static_cast<uint8_t>(~kEast);
  m.walls[CellIndex(1, 0)] &= static_cast<uint8_t>(~kWest);
  for (int y = 0; y < m.height; ++y) {
    const std::string& row = art[2 * (m.height - 1 - y) + 1];
    const std::string& above = art[2 * (m.height - 1 - y)];
    for (int x = 0; x < m.width; ++x) {
      if (row[4 * x + 2] == 'G') m.goals.push_back({x, y});
      if (x + 1 < m.width && row[4 * x + 4] == '|') AddWall(m.walls, CellIndex(x, y), kEast);
      if (y + 1 < m.height && above[4 * x + 2] == '-') AddWall(m.walls, CellIndex(x, y), kNorth);
    }
  }
  return m;
}

std::vector<int32_t> GoalCells(const TestMaze& m) {
  std::vector<int32_t> g;
  for (const Cell& c : m.goals) g.push_back(CellIndex(c.x, c.y));
  return g;
}

TEST(FastRoute, RouteTextOnFixedMazes) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    const char* orthogonal;
    const char* diagonal;  // the better of the two styles
  };
  const Case cases[] = {
      {"a straight corridor",
       {"o---o---o",  //
        "| G |   |",  //
        "o   o   o",  //
        "|   |   |",  //
        "o   o   o",  //
        "|   |   |",  //
        "o---o---o"},
       "S2",
       "S2"},
      {"one corner",
       {"o---o---o---o",  //
        "|         G |",  //
        "o   o---o---o",  //
        "|   |       |",  //
        "o---o---o---o"},
       "S0.5 FS90R S1.5",
       "F90R S1"},
      {"a staircase to the north-east",
       {"o---o---o---o---o",  //
        "|   |   |     G |",  //
        "o---o---o   o---o",  //
        "|   |       |   |",  //
        "o---o   o---o---o",  //
        "|       |   |   |",  //
        "o   o---o---o---o",  //
        "|   |   |   |   |",  //
        "o---o---o---o---o"},
       "S0.5 FS90R FS90L FS90R FS90L FS90R S0.5",
       "F45R D3 F45R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestMaze m = Drawn(c.art);
    FastRoutePlanner planner(HalfSizeProfile());
    const FastRuns runs =
        PlanFastRuns(planner, OpenSides::FromWalls(m.walls, m.width, m.height), GoalCells(m));
    ASSERT_TRUE(runs.orthogonal.found && runs.diagonal.found);
    EXPECT_EQ(FormatMoves(runs.orthogonal.moves), c.orthogonal);
    EXPECT_EQ(FormatMoves(runs.diagonal.moves), c.diagonal);
    EXPECT_LE(runs.diagonal.seconds, runs.orthogonal.seconds);
  }
}

TEST(FastRoute, DiagonalRunIsNeverSlowerThanAlongWalls) {
  // A long straight corridor north: no diagonal helps, the route along walls is reported for both.
  TestMaze m;
  m.width = 1;
  m.height = 8;
  m.walls = NewMazeWalls(1, 8);
  FastRoutePlanner planner(HalfSizeProfile());
  const FastRuns runs = PlanFastRuns(planner, OpenSides::FromWalls(m.walls, 1, 8),
                                     std::vector<int32_t>{CellIndex(0, 7)});
  EXPECT_EQ(FormatMoves(runs.diagonal.moves), "S7");
  EXPECT_DOUBLE_EQ(runs.diagonal.seconds, runs.orthogonal.seconds);
}

TEST(FastRoute, UnseenSidesAreWalls) {
  // An open 3x3 maze: the known map holds no walls at all, but only the west column was visited,
  // so the run must go up that column and along the top row through sides a visited cell touches.
  const WallMap open = NewMazeWalls(3, 3);
  ByteMap visited{};
  for (int y = 0; y < 3; ++y) visited[CellIndex(0, y)] = kMapSet;
  FastRoutePlanner planner(HalfSizeProfile());
  const std::vector<int32_t> goal = {CellIndex(2, 2)};
  const FastRoute known =
      planner.Plan(OpenSides::FromKnowledge(open, visited, 3, 3), goal, RouteStyle::kOrthogonal);
  EXPECT_FALSE(known.found) << "the side between (1,2) and (2,2) was never seen";
  visited[CellIndex(1, 2)] = kMapSet;
  const FastRoute seen =
      planner.Plan(OpenSides::FromKnowledge(open, visited, 3, 3), goal, RouteStyle::kOrthogonal);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(FormatMoves(seen.moves), "S1.5 FS90R S1.5");
  // Over the true maze the diagonal cuts straight across.
  const FastRoute truth =
      planner.Plan(OpenSides::FromWalls(open, 3, 3), goal, RouteStyle::kDiagonal);
  ASSERT_TRUE(truth.found);
  EXPECT_LT(truth.seconds, seen.seconds);
}

TEST(FastRoute, StartOnGoalAndUnreachableGoal) {
  const WallMap walls = NewMazeWalls(2, 2);
  FastRoutePlanner planner(ClassicProfile());
  const OpenSides sides = OpenSides::FromWalls(walls, 2, 2);
  const FastRoute here = planner.Plan(sides, std::vector<int32_t>{0}, RouteStyle::kDiagonal);
  EXPECT_TRUE(here.found);
  EXPECT_TRUE(here.moves.empty());
  EXPECT_EQ(here.seconds, 0);
  // Goals outside the 2x2 maze are not goals.
  const FastRoute outside =
      planner.Plan(sides, std::vector<int32_t>{CellIndex(5, 5)}, RouteStyle::kDiagonal);
  EXPECT_FALSE(outside.found);
}

TEST(FastRoute, WaypointsFollowTurnsThroughSideMidpoints) {
  const std::vector<Move> moves = {{MoveKind::kF45, 0, 1},
                                   {MoveKind::kDiagonal, 2, 0},
                                   {MoveKind::kF45, 0, -1},
                                   {MoveKind::kStraight, 2, 0}};
  const std::vector<HalfPoint> expected = {{1, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {5, 7}, {5, 9}};
  EXPECT_EQ(RouteWaypoints(moves), expected);
  EXPECT_EQ(FormatMoves(moves), "F45R D2 F45L S1");
}

}  // namespace
}  // namespace kelvaro::motion
