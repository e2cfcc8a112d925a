// The maze generator: a depth-first carve from the start cell that treats each block of adjacent
// goal cells as one room entered once, then a seeded share of the remaining inner walls opened.
// The contest style carves a shaped growing tree with the goal room sealed, opens loops and dead
// ends that keep the route long, lets the room in far from the start, and draws again until the
// maze keeps every contest rule.
#include "maze/maze_generator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "maze/maze_check.h"
#include "maze/maze_settings.h"

namespace kelvaro {

namespace {

constexpr uint8_t kAllSides = kWest | kNorth | kEast | kSouth;
constexpr int kNoRoom = -1;
// Fewer cells leave no room for a goal that no wall follower reaches.
constexpr int kMinContestSize = 8;

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::string Place(int cell) {
  return "(" + std::to_string(CellX(cell)) + ", " + std::to_string(CellY(cell)) + ")";
}

// How a contest-style maze is carved, drawn anew for each maze; chances in thousandths.
struct Shape {
  uint64_t newest = 1000;   // carving on from the newest tip rather than any
  uint64_t straight = 0;    // going on straight where it can
  uint64_t zigzag = 0;      // turning back to the heading before the last turn
  uint64_t loops = 0;       // share of the standing inner walls looked at afterwards
  uint64_t shortcut = 0;    // the most cells a loop may cut from the way there
  int firstRun = 1;         // cells in the straight north from the start
  uint64_t far = 1000;      // how far from the start the goal's entrance lies, 0..1000
  uint64_t deadEnds = 0;    // chance that a dead end is opened into a loop
  int deadEndShortcut = 0;  // the most cells opening a dead end may cut from the way there
  int equalRoutes = 0;      // second ways of the same length added to the shortest route
  uint64_t spur = 0;        // chance that "newest" is the tip before it: a spur off the way
};

// Each chance is drawn evenly from its range, so that the collection varies as real ones do.
struct ShapeRange {
  uint64_t low, high;
};
struct ShapeRanges {
  ShapeRange newest, straight, zigzag, loops, shortcut, far, deadEnds, equalRoutes, spur;
  uint64_t fullFirstRun;  // chance that the first run goes the whole height
  int deadEndCut;         // added to the shortcut for opening dead ends
  int equalOffset;        // taken from the drawn count of equal routes, down to none
};

class Carver {
 public:
  Carver(int width, int height, const std::vector<int>& goals, uint64_t seed)
      : width_(width), height_(height), random_(seed) {
    room_.fill(kNoRoom);
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) walls_[CellIndex(x, y)] = kAllSides;
    MakeRooms(goals);
  }

  void CarvePerfect() {
    Enter(kStartCell);
    CarveFrom(kStartCell);
    ReachTheRest();
  }

  // A growing tree: from the newest open tip or from any, going on straight, or turning back to
  // the heading before the last turn (a staircase the fast run takes diagonally), as the shape
  // says.
  void CarveShaped(const Shape& shape) {
    struct Tip {
      int cell;
      uint8_t heading;
      uint8_t before;  // the heading before the last turn
    };
    sealed_ = true;
    Enter(kStartCell);
    std::vector<Tip> tips = {{kStartCell, kNorth, kNorth}};
    // The first run north from the start, as long as the shape says and the maze allows.
    for (int cell = kStartCell, run = 1; run < shape.firstRun; ++run) {
      const int next = NeighbourInGrid(cell, kNorth);
      if (!Carvable(cell, kNorth) || seen_[next]) break;
      RemoveWall(walls_, cell, kNorth);
      Enter(next);
      tips.push_back({next, kNorth, kNorth});
      cell = next;
    }
    while (!tips.empty()) {
      size_t at = random_.Below(tips.size());
      if (Chance(shape.newest)) at = tips.size() - (tips.size() > 1 && Chance(shape.spur) ? 2 : 1);
      const Tip tip = tips[at];
      std::array<uint8_t, 4> options{};
      uint64_t count = 0;
      for (const uint8_t side : kDirections) {
        if (Carvable(tip.cell, side) && !seen_[NeighbourInGrid(tip.cell, side)])
          options[count++] = side;
      }
      if (count == 0) {
        tips.erase(tips.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
      const auto offered = [&](uint8_t side) {
        return std::find(options.begin(), options.begin() + count, side) != options.begin() + count;
      };
      uint8_t side = options[random_.Below(count)];
      if (tip.heading != tip.before && offered(tip.before) && Chance(shape.zigzag)) {
        side = tip.before;
      } else if (offered(tip.heading) && Chance(shape.straight)) {
        side = tip.heading;
      }
      const int next = NeighbourInGrid(tip.cell, side);
      RemoveWall(walls_, tip.cell, side);
      if (Enter(next)) tips.push_back({next, side, side == tip.heading ? tip.before : tip.heading});
    }
    ReachTheRest();
  }

  // Opens each room, sealed while carving, to one neighbour: among the ways in, ordered by how far
  // from the start they lie, the one at `far` thousandths along.
  void OpenEntrances(uint64_t far) {
    sealed_ = false;
    const std::array<int, kCells> distance = Distances();
    for (const std::vector<int>& room : rooms_) {
      std::vector<std::pair<int, std::pair<int, uint8_t>>> ways;
      for (const int cell : room) {
        for (const uint8_t side : kDirections) {
          const int next = NeighbourInGrid(cell, side);
          if (!Carvable(cell, side) || room_[next] != kNoRoom || distance[next] < 0) continue;
          ways.push_back({distance[next], {cell, side}});
        }
      }
      if (ways.empty()) continue;
      std::sort(ways.begin(), ways.end());
      const auto [cell, side] = ways[(ways.size() - 1) * far / 1000].second;
      RemoveWall(walls_, cell, side);
      Enter(cell);
    }
  }

  // Opens walls that add a second way of the same length to the goal's room: each gives the
  // shortest route another branch without making it shorter. Stops when none is left.
  void AddEqualRoutes(int count) {
    const std::vector<int>& room = rooms_.front();
    for (int i = 0; i < count; ++i) {
      const std::array<int, kCells> start = Distances();
      const std::array<int, kCells> goal = Distances(room);
      int shortest = kCells;
      for (const int cell : room) shortest = std::min(shortest, start[cell]);
      std::vector<std::pair<int, uint8_t>> ways;
      for (const auto& [cell, side] : Standing()) {
        const int next = NeighbourInGrid(cell, side);
        if (start[cell] < 0 || start[next] < 0) continue;
        const int there = start[cell] + 1 + goal[next], back = start[next] + 1 + goal[cell];
        if (std::min(there, back) != shortest) continue;
        const auto [a, b] = EndPosts(cell, side);
        RemoveWall(walls_, cell, side);
        const bool postsKept = PostWalls(a) > 0 && PostWalls(b) > 0;
        AddWall(walls_, cell, side);
        if (postsKept) ways.emplace_back(cell, side);
      }
      if (ways.empty()) return;
      const auto [cell, side] = ways[random_.Below(ways.size())];
      RemoveWall(walls_, cell, side);
    }
  }

  // Opens one more side of each dead end with the chance given (in thousandths), when that cuts
  // the way from the start by at most `shortcut` cells and leaves every post a wall.
  void OpenDeadEnds(uint64_t chance, int shortcut) {
    for (int cell = 0; cell < kCells; ++cell) {
      if (!Inside(cell) || cell == kStartCell || room_[cell] != kNoRoom) continue;
      int closed = 0;
      for (const uint8_t side : kDirections) closed += IsWalled(walls_[cell], side) ? 1 : 0;
      if (closed != 3 || !Chance(chance)) continue;
      const std::array<int, kCells> distance = Distances();
      std::array<uint8_t, 4> options{};
      uint64_t count = 0;
      for (const uint8_t side : kDirections) {
        const int next = NeighbourInGrid(cell, side);
        if (!Carvable(cell, side) || !IsWalled(walls_[cell], side) || room_[next] != kNoRoom)
          continue;
        if (std::abs(distance[cell] - distance[next]) - 1 > shortcut) continue;
        const auto [a, b] = EndPosts(cell, side);
        RemoveWall(walls_, cell, side);
        if (PostWalls(a) > 0 && PostWalls(b) > 0) options[count++] = side;
        AddWall(walls_, cell, side);
      }
      if (count > 0) RemoveWall(walls_, cell, options[random_.Below(count)]);
    }
  }

  // Looks at about `perMille` of the inner walls still standing and opens those that cut the way
  // from the start by at most `shortcut` cells, leaving the rooms' walls alone and every post with
  // a wall (a bare post is no contest maze). Short cuts keep the route long, as designers do.
  void OpenLoopsKeepingPosts(uint64_t perMille, int shortcut) {
    std::vector<std::pair<int, uint8_t>> standing = Standing();
    const size_t open = standing.size() * perMille / 1000;
    for (size_t i = 0; i < open; ++i) {
      std::swap(standing[i], standing[i + random_.Below(standing.size() - i)]);
      const auto [cell, side] = standing[i];
      const std::array<int, kCells> distance = Distances();
      const int next = NeighbourInGrid(cell, side);
      if (std::abs(distance[cell] - distance[next]) - 1 > shortcut) continue;
      RemoveWall(walls_, cell, side);
      const auto [a, b] = EndPosts(cell, side);
      if (PostWalls(a) == 0 || PostWalls(b) == 0) AddWall(walls_, cell, side);
    }
  }

  // Opens `share` of the inner walls still standing, leaving the rooms' walls alone so that each
  // keeps its single entrance.
  void OpenLoops(double share) {
    std::vector<std::pair<int, uint8_t>> standing = Standing();
    const auto open =
        static_cast<size_t>(std::llround(share * static_cast<double>(standing.size())));
    for (size_t i = 0; i < open; ++i) {
      std::swap(standing[i], standing[i + random_.Below(standing.size() - i)]);
      RemoveWall(walls_, standing[i].first, standing[i].second);
    }
  }

  const WallMap& Walls() const { return walls_; }

 private:
  // Shared by the carves: goals that cut the maze in two leave cells the carve could not reach
  // without going through a room; reach them from cells already carved, giving that room a second
  // way in.
  void ReachTheRest() {
    for (bool grown = true; grown;) {
      grown = false;
      for (int cell = 0; cell < kCells; ++cell) {
        if (!seen_[cell]) continue;
        for (const uint8_t side : kDirections) {
          const int next = NeighbourInGrid(cell, side);
          if (!Carvable(cell, side) || seen_[next]) continue;
          RemoveWall(walls_, cell, side);
          if (Enter(next)) CarveFrom(next);
          grown = true;
        }
      }
    }
  }

  // Cells moved from the nearest of `from` (the start by default) to each cell; -1: no way.
  std::array<int, kCells> Distances(const std::vector<int>& from = {kStartCell}) const {
    std::array<int, kCells> distance;
    distance.fill(-1);
    std::array<int, kCells> queue{};
    size_t end = 0;
    for (const int cell : from) {
      distance[cell] = 0;
      queue[end++] = cell;
    }
    for (size_t i = 0; i < end; ++i) {
      const int cell = queue[i];
      for (const uint8_t side : kDirections) {
        const int next = NeighbourInGrid(cell, side);
        if (next < 0 || !Inside(next) || IsWalled(walls_[cell], side) || distance[next] >= 0)
          continue;
        distance[next] = distance[cell] + 1;
        queue[end++] = next;
      }
    }
    return distance;
  }

  bool Chance(uint64_t perMille) { return random_.Below(1000) < perMille; }

  // The inner walls still standing outside the rooms, each once (north and east sides).
  std::vector<std::pair<int, uint8_t>> Standing() const {
    std::vector<std::pair<int, uint8_t>> standing;
    for (int x = 0; x < width_; ++x) {
      for (int y = 0; y < height_; ++y) {
        const int cell = CellIndex(x, y);
        for (const uint8_t side : {kNorth, kEast}) {
          if (!Carvable(cell, side) || !IsWalled(walls_[cell], side)) continue;
          if (room_[cell] != kNoRoom || room_[NeighbourInGrid(cell, side)] != kNoRoom) continue;
          standing.emplace_back(cell, side);
        }
      }
    }
    return standing;
  }

  // The posts at both ends of a side, as the cell whose south-west corner each is.
  static std::pair<int, int> EndPosts(int cell, uint8_t side) {
    if (side == kWest || side == kSouth)
      return EndPosts(NeighbourInGrid(cell, side), Rotate(side, kReverse));
    const int x = CellX(cell), y = CellY(cell);
    if (side == kNorth) return {CellIndex(x, y + 1), CellIndex(x + 1, y + 1)};
    return {CellIndex(x + 1, y), CellIndex(x + 1, y + 1)};
  }

  // Walls meeting at the south-west corner of `post`; a post on the boundary always has one.
  int PostWalls(int post) const {
    const int x = CellX(post), y = CellY(post);
    if (x <= 0 || y <= 0 || x >= width_ || y >= height_) return 1;
    return int{IsWalled(walls_[post], kWest)} + int{IsWalled(walls_[post], kSouth)} +
           int{IsWalled(walls_[CellIndex(x - 1, y - 1)], kNorth)} +
           int{IsWalled(walls_[CellIndex(x - 1, y - 1)], kEast)};
  }

  bool Inside(int cell) const { return cell >= 0 && CellX(cell) < width_ && CellY(cell) < height_; }

  // Inside both cells, and never the start cell's east side: a contest start opens north only.
  bool Carvable(int cell, uint8_t side) const {
    const int next = NeighbourInGrid(cell, side);
    if (!Inside(cell) || !Inside(next)) return false;
    if (sealed_ && (room_[cell] != kNoRoom || room_[next] != kNoRoom)) return false;
    return !(cell == kStartCell && side == kEast) && !(next == kStartCell && side == kWest);
  }

  // Adjacent goal cells form one room with no walls inside.
  void MakeRooms(const std::vector<int>& goals) {
    const auto isGoal = [&](int cell) {
      return std::find(goals.begin(), goals.end(), cell) != goals.end();
    };
    for (const int goal : goals) {
      if (room_[goal] != kNoRoom) continue;
      const int id = static_cast<int>(rooms_.size());
      rooms_.push_back({goal});
      room_[goal] = id;
      for (size_t i = 0; i < rooms_[id].size(); ++i) {
        const int cell = rooms_[id][i];
        for (const uint8_t side : kDirections) {
          const int next = NeighbourInGrid(cell, side);
          if (!Carvable(cell, side) || !isGoal(next)) continue;
          RemoveWall(walls_, cell, side);
          if (room_[next] == kNoRoom) {
            room_[next] = id;
            rooms_[id].push_back(next);
          }
        }
      }
    }
  }

  // Marks a cell carved; a room is entered whole. True when the carve goes on from the cell,
  // false for a room, which stays a dead end with one entrance.
  bool Enter(int cell) {
    if (room_[cell] == kNoRoom) {
      seen_[cell] = true;
      return true;
    }
    for (const int c : rooms_[room_[cell]]) seen_[c] = true;
    return false;
  }

  void CarveFrom(int first) {
    std::vector<int> stack = {first};
    while (!stack.empty()) {
      const int cell = stack.back();
      std::array<uint8_t, 4> options{};
      uint64_t count = 0;
      for (const uint8_t side : kDirections) {
        if (Carvable(cell, side) && !seen_[NeighbourInGrid(cell, side)]) options[count++] = side;
      }
      if (count == 0) {
        stack.pop_back();
        continue;
      }
      const uint8_t side = options[random_.Below(count)];
      const int next = NeighbourInGrid(cell, side);
      RemoveWall(walls_, cell, side);
      if (Enter(next)) stack.push_back(next);
    }
  }

  int width_, height_;
  bool sealed_ = false;  // the rooms stay shut until OpenEntrances
  MazeRandom random_;
  WallMap walls_{};
  std::array<bool, kCells> seen_{};
  std::array<int, kCells> room_{};
  std::vector<std::vector<int>> rooms_;
};

// Fitted with kelvaro-cli statistics to the real collections (docs/contest-generator.md): the
// 16x16 classic mazes, and the half-size ones for larger mazes. In order: newest, straight, zigzag,
// loops, shortcut, far, dead ends, equal routes, spur; full first run, dead-end cut, equal offset.
constexpr ShapeRanges kClassicShapes = {{980, 1000}, {100, 500},  {0, 200},  {0, 150},
                                        {0, 2},      {700, 1000}, {0, 1000}, {0, 8},
                                        {0, 300},    500,         6,         5};
constexpr ShapeRanges kHalfSizeShapes = {{980, 1000}, {200, 600}, {150, 450},  {200, 500},
                                         {0, 6},      {100, 600}, {700, 1000}, {0, 12},
                                         {0, 150},    900,        40,          6};

Shape DrawShape(MazeRandom& random, const ShapeRanges& ranges, int height) {
  const auto draw = [&](ShapeRange r) { return r.low + random.Below(r.high - r.low + 1); };
  Shape shape;
  shape.newest = draw(ranges.newest);
  shape.straight = draw(ranges.straight);
  shape.zigzag = draw(ranges.zigzag);
  shape.loops = draw(ranges.loops);
  shape.shortcut = draw(ranges.shortcut);
  shape.far = draw(ranges.far);
  shape.deadEnds = draw(ranges.deadEnds);
  // Below the offset, none: many real mazes have a single shortest route.
  shape.equalRoutes = std::max(0, static_cast<int>(draw(ranges.equalRoutes)) - ranges.equalOffset);
  shape.deadEndShortcut = static_cast<int>(shape.shortcut) + ranges.deadEndCut;
  shape.spur = draw(ranges.spur);
  shape.firstRun = random.Below(1000) < ranges.fullFirstRun
                       ? height
                       : 1 + static_cast<int>(random.Below(static_cast<uint64_t>(height)));
  return shape;
}

// Carves shaped mazes from one stream of numbers until one keeps every contest rule.
GeneratedMaze ContestMaze(int w, int h, const std::vector<int>& goals, uint64_t seed) {
  MazeRandom random(seed);
  const std::vector<int> area = RuleGoalArea(w, h, goals);
  for (;;) {
    const Shape shape = DrawShape(random, w * h > 16 * 16 ? kHalfSizeShapes : kClassicShapes, h);
    Carver carver(w, h, goals, random.Next());
    carver.CarveShaped(shape);
    carver.OpenLoopsKeepingPosts(shape.loops, static_cast<int>(shape.shortcut));
    carver.OpenDeadEnds(shape.deadEnds, shape.deadEndShortcut);
    carver.OpenEntrances(shape.far);
    carver.AddEqualRoutes(shape.equalRoutes);
    if (CheckMaze(carver.Walls(), w, h, area).AllPass()) return {carver.Walls(), goals};
  }
}

}  // namespace

MazeRandom::MazeRandom(uint64_t seed) {
  for (uint64_t& s : s_) s = SplitMix64(seed);
}

uint64_t MazeRandom::Next() {
  const uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 45);
  return result;
}

uint64_t MazeRandom::Below(uint64_t bound) {
  // Values under `threshold` would make the low remainders more likely; draw again.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

std::vector<int> CentreGoals(int width, int height) {
  const auto middle = [](int n) {
    return n % 2 ? std::vector<int>{n / 2} : std::vector<int>{n / 2 - 1, n / 2};
  };
  std::vector<int> goals;
  for (const int x : middle(width))
    for (const int y : middle(height)) goals.push_back(CellIndex(x, y));
  return goals;
}

GeneratorResult GenerateMaze(const GeneratorOptions& options) {
  const auto fail = [](const std::string& why) { return GeneratorResult{std::nullopt, why}; };
  const int w = options.width, h = options.height;
  if (w < kMinMazeSize || w > kMaxMazeSize)
    return fail("the width " + std::to_string(w) + " is outside 1..32");
  // The start cell opens to the north, so there has to be a second row.
  if (h < 2 || h > kMaxMazeSize)
    return fail("the height " + std::to_string(h) + " is outside 2..32");
  if (!(options.loops >= 0.0 && options.loops <= 1.0))
    return fail("the share of loops " + std::to_string(options.loops) + " is outside 0..1");
  std::vector<int> goals = options.goals.empty() ? CentreGoals(w, h) : options.goals;
  // A cell named twice is one goal; the order given is kept, so a seed keeps its maze.
  std::vector<int> once;
  for (const int goal : goals)
    if (std::find(once.begin(), once.end(), goal) == once.end()) once.push_back(goal);
  goals = std::move(once);
  for (const int goal : goals) {
    if (goal < 0 || goal >= kCells || CellX(goal) >= w || CellY(goal) >= h) {
      return fail("the goal " + Place(goal) + " lies outside the " + std::to_string(w) + "x" +
                  std::to_string(h) + " maze");
    }
  }

  if (options.style == GeneratorStyle::kContest) {
    if (w < kMinContestSize || h < kMinContestSize)
      return fail("a contest-style maze needs at least 8x8 cells");
    if (!options.goals.empty()) return fail("a contest-style maze has its goal at the centre");
    return {ContestMaze(w, h, goals, options.seed), {}};
  }
  Carver carver(w, h, goals, options.seed);
  carver.CarvePerfect();
  carver.OpenLoops(options.loops);
  return {GeneratedMaze{carver.Walls(), std::move(goals)}, {}};
}

}  // namespace kelvaro
