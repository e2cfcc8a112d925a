// Exact fastest-route search on the half-cell grid, the turn footprints it uses, and the text form
// of a route.
//
// Turn footprints in half cells from the start point, f the start heading and s the heading turned
// by 90° towards the turn (forward x sideways in cells):
//   F45   centre -> side    crosses f, 2f+s               ends at 2f+s   (1 x 1/2)
//   F90   centre -> centre  crosses f, 2f+s               ends at 2f+2s  (1 x 1)
//   F135  centre -> side    crosses f, 2f+s, f+2s         ends at f+2s   (1/2 x 1)
//   F180  centre -> centre  crosses f, 2f+s, f+2s         ends at 2s     (0 x 1)
//   FV90  side -> side      crosses f (one diagonal step to the corner post), ends at f+s (one
//   after) FS90  side -> side      through the corner cell's centre f, ends at f+s
// F45 and F135 from a side midpoint back to a centre are the same paths driven the other way. Every
// side a turn crosses must be open.
//
// Why the search is exact: a route is a sequence of straights and turns, and its time is the sum of
// their times, each fixed by the move alone (a straight is entered and left at the same speed).
// Every move is one edge, straights of every length included, so the least-time path in this graph
// is the least-time route. Two straights in a row are never needed (one straight of the summed
// length is never slower), which is what the state's last-move flag rules out.
#include "motion/fast_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvaro::motion {

namespace {

constexpr int kStride = kHalfCells + 2;
constexpr int kPositions = kStride * kStride;
constexpr int kStates = kPositions * kHeadings * 2;
constexpr int kLongest = 2 * kColumns + 2;  // no straight on the grid is longer, in either unit

constexpr int Wrap(int h) { return h & (kHeadings - 1); }
constexpr HalfPoint Dir(int h) { return {kHeadingDu[Wrap(h)], kHeadingDv[Wrap(h)]}; }
constexpr HalfPoint operator+(HalfPoint a, HalfPoint b) { return {a.u + b.u, a.v + b.v}; }
constexpr HalfPoint operator-(HalfPoint a, HalfPoint b) { return {a.u - b.u, a.v - b.v}; }
constexpr HalfPoint operator*(int k, HalfPoint a) { return {k * a.u, k * a.v}; }

constexpr int Index(HalfPoint p) { return (p.u + 1) * kStride + (p.v + 1); }
constexpr int Offset(HalfPoint d) { return d.u * kStride + d.v; }
constexpr HalfPoint PointOf(int index) { return {index / kStride - 1, index % kStride - 1}; }
constexpr bool IsCentre(HalfPoint p) { return IsCellCentre(p.u, p.v); }

// The points a turn crosses and where it ends, relative to its start.
struct TurnShape {
  bool valid = false;
  int count = 0;
  std::array<HalfPoint, 3> crossed{};
  HalfPoint end{};
  int heading = 0;
};

// `vertical`: for a start on a side midpoint, whether that side runs north-south. Which way a turn
// from a side may go depends on it: the F45 back to a centre leaves along the side it starts on,
// the F135 across it, and the diagonal 90° keeps crossing the side after its start and swings round
// the post at the end of that side (its other sense would only turn inside one cell).
TurnShape Shape(MoveKind kind, int h, int turn, bool vertical) {
  TurnShape t;
  const HalfPoint f = Dir(h), s = Dir(h + 2 * turn);
  const bool diagonal = h & 1;
  auto crosses = [&](HalfPoint d) { return vertical ? d.u != 0 : d.v != 0; };
  auto set = [&](std::initializer_list<HalfPoint> crossed, HalfPoint end, int heading) {
    t.valid = true;
    t.count = 0;
    for (HalfPoint p : crossed) t.crossed[t.count++] = p;
    t.end = end;
    t.heading = Wrap(heading);
  };
  switch (kind) {
    case MoveKind::kF45:
      if (!diagonal) {
        set({f, 2 * f + s}, 2 * f + s, h + turn);
      } else if (const int g = h + turn; !crosses(Dir(g))) {
        const HalfPoint G = Dir(g), u = Dir(g - 2 * turn);
        set({G + u}, 2 * G + u, g);
      }
      break;
    case MoveKind::kF90:
      if (!diagonal) set({f, 2 * f + s}, 2 * f + 2 * s, h + 2 * turn);
      break;
    case MoveKind::kF135:
      if (!diagonal) {
        set({f, 2 * f + s, f + 2 * s}, f + 2 * s, h + 3 * turn);
      } else if (const int g = h + 3 * turn; crosses(Dir(g))) {
        const HalfPoint G = Dir(g), u = Dir(g - 2 * turn);
        set({u - G, 2 * u}, G + 2 * u, g);
      }
      break;
    case MoveKind::kF180:
      if (!diagonal) set({f, 2 * f + s, f + 2 * s}, 2 * s, h + 4);
      break;
    case MoveKind::kFV90:
      // The side after the start runs the other way; the turn keeps the part of f that crosses it.
      if (diagonal && (vertical ? s.v == f.v : s.u == f.u)) set({f, f + s}, f + s, h + 2 * turn);
      break;
    case MoveKind::kFS90:
      if (!diagonal) set({f, f + s}, f + s, h + 2 * turn);
      break;
    default:
      break;
  }
  return t;
}

// Turn shapes as index offsets, for the search's inner loop.
struct TurnEdge {
  MoveKind kind;
  int turn;
  int count;
  std::array<int, 3> crossed;
  int end;
  int heading;
};

struct TurnTable {
  // Per heading and side orientation (1: a north-south side): the turns a route may take from
  // there, per style.
  std::array<std::array<std::vector<TurnEdge>, 2>, kHeadings> diagonal;
  std::array<std::array<std::vector<TurnEdge>, 2>, kHeadings> orthogonal;
};

const TurnTable& Turns() {
  static const TurnTable table = [] {
    TurnTable t;
    constexpr MoveKind kDiagonalKinds[] = {MoveKind::kF45, MoveKind::kF90, MoveKind::kF135,
                                           MoveKind::kF180, MoveKind::kFV90};
    for (int h = 0; h < kHeadings; ++h) {
      for (int vertical = 0; vertical < 2; ++vertical) {
        for (int turn : {1, -1}) {
          auto edge = [&](MoveKind kind) {
            const TurnShape s = Shape(kind, h, turn, vertical);
            TurnEdge e{kind, turn, s.count, {}, Offset(s.end), s.heading};
            for (int i = 0; i < s.count; ++i) e.crossed[i] = Offset(s.crossed[i]);
            return std::pair{s.valid, e};
          };
          for (MoveKind kind : kDiagonalKinds) {
            if (auto [valid, e] = edge(kind); valid) t.diagonal[h][vertical].push_back(e);
          }
          if (auto [valid, e] = edge(MoveKind::kFS90); valid) {
            t.orthogonal[h][vertical].push_back(e);
          }
        }
      }
    }
    return t;
  }();
  return table;
}

// State: position x heading x whether the last move was a straight (then a turn must follow).
constexpr int State(int pos, int h, int afterStraight) {
  return (pos * kHeadings + h) * 2 + afterStraight;
}

double TurnTime(MoveKind kind, const TurnTimes& t) {
  switch (kind) {
    case MoveKind::kF45:
      return t.f45;
    case MoveKind::kF90:
      return t.f90;
    case MoveKind::kF135:
      return t.f135;
    case MoveKind::kF180:
      return t.f180;
    case MoveKind::kFV90:
      return t.fv90;
    case MoveKind::kFS90:
      return t.fs90;
    default:
      return 0;
  }
}

const char* TurnName(MoveKind kind) {
  switch (kind) {
    case MoveKind::kF45:
      return "F45";
    case MoveKind::kF90:
      return "F90";
    case MoveKind::kF135:
      return "F135";
    case MoveKind::kF180:
      return "F180";
    case MoveKind::kFV90:
      return "FV90";
    case MoveKind::kFS90:
      return "FS90";
    default:
      return "?";
  }
}

}  // namespace

std::string FormatMoves(std::span<const Move> moves) {
  std::string out;
  for (const Move& m : moves) {
    if (!out.empty()) out += ' ';
    switch (m.kind) {
      case MoveKind::kStraight:
        out += 'S' + std::to_string(m.length / 2);
        if (m.length % 2) out += ".5";
        break;
      case MoveKind::kDiagonal:
        out += 'D' + std::to_string(m.length);
        break;
      default:
        out += TurnName(m.kind);
        out += m.turn > 0 ? 'R' : 'L';
        break;
    }
  }
  return out;
}

namespace {

// Open when neither cell's wall byte has the side (in either nibble).
bool SideOpenInWalls(const WallMap& walls, int c, uint8_t side) {
  const int n = NeighbourInGrid(c, side);
  return !IsWalled(walls[c], side) && !IsWalled(walls[n], Rotate(side, kReverse));
}

}  // namespace

template <class SideOpen>
OpenSides OpenSides::Build(int width, int height, SideOpen sideOpen) {
  OpenSides o;
  o.width_ = std::clamp(width, 0, kColumns);
  o.height_ = std::clamp(height, 0, kColumns);
  for (int x = 0; x < o.width_; ++x) {
    for (int y = 0; y < o.height_; ++y) {
      const int c = CellIndex(x, y);
      o.passable_[Index({2 * x + 1, 2 * y + 1})] = 1;
      if (x + 1 < o.width_) o.passable_[Index({2 * x + 2, 2 * y + 1})] = sideOpen(c, kEast) ? 1 : 0;
      if (y + 1 < o.height_)
        o.passable_[Index({2 * x + 1, 2 * y + 2})] = sideOpen(c, kNorth) ? 1 : 0;
    }
  }
  return o;
}

OpenSides OpenSides::FromWalls(const WallMap& walls, int width, int height) {
  return Build(width, height, [&](int c, uint8_t side) { return SideOpenInWalls(walls, c, side); });
}

OpenSides OpenSides::FromWallsAsRun(const WallMap& walls, int width, int height) {
  return Build(width, height, [&](int c, uint8_t side) {
    return (c == kStartCell && side == kNorth) || SideOpenInWalls(walls, c, side);
  });
}

OpenSides OpenSides::FromKnowledge(const WallMap& knownWalls, const ByteMap& visited, int width,
                                   int height) {
  return Build(width, height, [&](int c, uint8_t side) {
    const int n = NeighbourInGrid(c, side);
    return (visited[c] || visited[n]) && !IsWalled(knownWalls[c], side) &&
           !IsWalled(knownWalls[n], Rotate(side, kReverse));
  });
}

OpenSides OpenSides::FromPoints(std::span<const HalfPoint> points, int width, int height) {
  OpenSides o;
  o.width_ = std::clamp(width, 0, kColumns);
  o.height_ = std::clamp(height, 0, kColumns);
  for (HalfPoint p : points) {
    // Inside the maze and off its boundary: posts and outer sides stay shut.
    if (p.u < 1 || p.v < 1 || p.u >= 2 * o.width_ || p.v >= 2 * o.height_) continue;
    if (p.u % 2 == 0 && p.v % 2 == 0) continue;
    o.passable_[Index(p)] = 1;
  }
  return o;
}

bool OpenSides::Passable(HalfPoint p) const {
  if (p.u < -1 || p.v < -1 || p.u > kStride - 2 || p.v > kStride - 2) return false;
  return passable_[Index(p)] != 0;
}

FastRoutePlanner::FastRoutePlanner(const MotionProfile& profile)
    : alongTime_(kLongest + 1),
      diagonalTime_(kLongest + 1),
      dist_(kStates),
      parent_(kStates),
      via_(kStates),
      goal_(kPositions) {
  SetProfile(profile);
  heap_.reserve(1 << 16);
}

void FastRoutePlanner::SetProfile(const MotionProfile& profile) {
  profile_ = profile;
  for (int n = 0; n <= kLongest; ++n) {
    alongTime_[n] = StraightTime(n * profile.cellSize / 2, profile.startSpeed, profile.along);
    diagonalTime_[n] =
        StraightTime(n * profile.cellSize / std::sqrt(2.0), profile.startSpeed, profile.diagonal);
  }
}

FastRoute FastRoutePlanner::Plan(const OpenSides& sides, std::span<const int32_t> goals,
                                 RouteStyle style) {
  FastRoute route;
  const int startPos = Index({1, 1});
  if (!sides.passable_[startPos]) return route;
  std::vector<int> marked;
  for (int32_t g : goals) {
    if (g < 0 || g >= kCells || CellX(g) >= sides.width_ || CellY(g) >= sides.height_) continue;
    const int pos = Index({2 * CellX(g) + 1, 2 * CellY(g) + 1});
    if (!goal_[pos]) marked.push_back(pos);
    goal_[pos] = 1;
  }
  if (marked.empty()) return route;
  auto isGoal = [&](int pos) { return goal_[pos] != 0; };

  const bool orthogonal = style == RouteStyle::kOrthogonal;
  const auto& turnEdges = orthogonal ? Turns().orthogonal : Turns().diagonal;
  const uint8_t* open = sides.passable_.data();
  std::fill(dist_.begin(), dist_.end(), std::numeric_limits<double>::infinity());
  heap_.clear();
  auto greater = [](const auto& a, const auto& b) { return a.first > b.first; };
  auto relax = [&](int from, int to, double d, Move move) {
    if (d < dist_[to]) {
      dist_[to] = d;
      parent_[to] = from;
      via_[to] = move;
      heap_.emplace_back(d, to);
      std::push_heap(heap_.begin(), heap_.end(), greater);
    }
  };

  const int start = State(startPos, kHeadingNorth, 0);
  dist_[start] = 0;
  parent_[start] = -1;
  heap_.emplace_back(0.0, start);
  int reached = -1;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), greater);
    const auto [d, state] = heap_.back();
    heap_.pop_back();
    if (d > dist_[state]) continue;
    const int afterStraight = state & 1;
    const int h = (state >> 1) & (kHeadings - 1);
    const int pos = state >> 4;
    const HalfPoint at = PointOf(pos);
    const bool atCentre = IsCentre(at);
    if (atCentre && isGoal(pos)) {
      reached = state;
      break;
    }

    if (!afterStraight) {
      const int step = Offset(Dir(h));
      if (h & 1) {
        // Diagonal straights: every side midpoint on the way must be open.
        for (int k = 1, q = pos + step; open[q]; ++k, q += step) {
          relax(state, State(q, h, 1), d + diagonalTime_[k], {MoveKind::kDiagonal, k, 0});
        }
      } else if (orthogonal) {
        // Along walls in half cells; stop at any side (a small turn may follow) or a goal centre.
        for (int m = 1, q = pos + step; open[q]; ++m, q += step) {
          if (!IsCentre(PointOf(q)) || isGoal(q)) {
            relax(state, State(q, h, 1), d + alongTime_[m], {MoveKind::kStraight, m, 0});
          }
        }
      } else {
        // Centre to centre: the side between and the centre reached must be open.
        for (int n = 1, q = pos + 2 * step; open[q - step] && open[q]; ++n, q += 2 * step) {
          relax(state, State(q, h, 1), d + alongTime_[2 * n], {MoveKind::kStraight, 2 * n, 0});
        }
      }
    }
    // A small turn starts on the side where the mouse enters the corner cell; the others start
    // where their shapes say (centres or side midpoints, by heading).
    if (orthogonal && atCentre) continue;
    for (const TurnEdge& e : turnEdges[h][(at.u & 1) == 0]) {
      bool clear = true;
      for (int i = 0; i < e.count && clear; ++i) clear = open[pos + e.crossed[i]] != 0;
      // The end next to the last point crossed; open in a map of where a mouse went only when it
      // was there.
      if (!clear || !open[pos + e.end]) continue;
      relax(state, State(pos + e.end, e.heading, 0), d + TurnTime(e.kind, profile_.turns),
            {e.kind, 0, e.turn});
    }
  }
  for (int pos : marked) goal_[pos] = 0;
  if (reached < 0) return route;
  route.found = true;
  route.seconds = dist_[reached];
  for (int s = reached; parent_[s] >= 0; s = parent_[s]) route.moves.push_back(via_[s]);
  std::reverse(route.moves.begin(), route.moves.end());
  return route;
}

FastRuns PlanFastRuns(FastRoutePlanner& planner, const OpenSides& sides,
                      std::span<const int32_t> goals) {
  FastRuns runs;
  runs.orthogonal = planner.Plan(sides, goals, RouteStyle::kOrthogonal);
  runs.diagonal = planner.Plan(sides, goals, RouteStyle::kDiagonal);
  if (runs.orthogonal.found &&
      (!runs.diagonal.found || runs.orthogonal.seconds < runs.diagonal.seconds)) {
    runs.diagonal = runs.orthogonal;
  }
  return runs;
}

std::vector<HalfPoint> RouteWaypoints(std::span<const Move> moves) {
  HalfPoint p{1, 1};
  int h = kHeadingNorth;
  std::vector<HalfPoint> points = {p};
  for (const Move& m : moves) {
    if (m.kind == MoveKind::kStraight || m.kind == MoveKind::kDiagonal) {
      p = p + m.length * Dir(h);
    } else {
      const TurnShape s = Shape(m.kind, h, m.turn, (p.u & 1) == 0);
      for (int i = 0; i < s.count; ++i) {
        if (!(s.crossed[i] == s.end)) points.push_back(p + s.crossed[i]);
      }
      p = p + s.end;
      h = s.heading;
    }
    points.push_back(p);
  }
  return points;
}

}  // namespace kelvaro::motion
