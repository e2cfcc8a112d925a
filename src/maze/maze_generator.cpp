// The maze generator: a depth-first carve from the start cell that treats each block of adjacent
// goal cells as one room entered once, then a seeded share of the remaining inner walls opened.
#include "maze/maze_generator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "maze/maze_settings.h"

namespace kelvaro {

namespace {

constexpr uint8_t kAllSides = kWest | kNorth | kEast | kSouth;
constexpr int kNoRoom = -1;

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
    // Goals that cut the maze in two leave cells the carve could not reach without going through
    // a room; reach them from cells already carved, giving that room a second way in.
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

  // Opens `share` of the inner walls still standing, leaving the rooms' walls alone so that each
  // keeps its single entrance.
  void OpenLoops(double share) {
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
    const auto open =
        static_cast<size_t>(std::llround(share * static_cast<double>(standing.size())));
    for (size_t i = 0; i < open; ++i) {
      std::swap(standing[i], standing[i + random_.Below(standing.size() - i)]);
      RemoveWall(walls_, standing[i].first, standing[i].second);
    }
  }

  const WallMap& Walls() const { return walls_; }

 private:
  bool Inside(int cell) const { return cell >= 0 && CellX(cell) < width_ && CellY(cell) < height_; }

  // Inside both cells, and never the start cell's east side: a contest start opens north only.
  bool Carvable(int cell, uint8_t side) const {
    const int next = NeighbourInGrid(cell, side);
    if (!Inside(cell) || !Inside(next)) return false;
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
  MazeRandom random_;
  WallMap walls_{};
  std::array<bool, kCells> seen_{};
  std::array<int, kCells> room_{};
  std::vector<std::vector<int>> rooms_;
};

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
  if (goals.size() > static_cast<size_t>(kMaxGoals)) return fail("at most four goals can be given");
  for (const int goal : goals) {
    if (goal < 0 || goal >= kCells || CellX(goal) >= w || CellY(goal) >= h) {
      return fail("the goal " + Place(goal) + " lies outside the " + std::to_string(w) + "x" +
                  std::to_string(h) + " maze");
    }
  }

  Carver carver(w, h, goals, options.seed);
  carver.CarvePerfect();
  carver.OpenLoops(options.loops);
  return {GeneratedMaze{carver.Walls(), std::move(goals)}, {}};
}

}  // namespace kelvaro
