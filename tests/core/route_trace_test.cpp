// Route tracing: the worked example, start turns, visited/unvisited runs, and a route whose code
// needs far more than 1024 bytes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/adach.h"

namespace kelvaro {
namespace {

// The index is the one TraceRoute returned, the element driven first; reading goes down the buffer
// from there to the 0 terminator.
std::vector<uint8_t> ReadingOrder(const TAdachForm& e, int32_t index) {
  std::vector<uint8_t> code;
  for (const RouteElement element : RouteCode(&e.RouteBuf[index])) code.push_back(element.code);
  return code;
}

// Read from index 5 down, the expected bytes are 0xC2, two visited cells north; 0x81, the
// unvisited corner; 0x02, a right turn; 0xC1, one visited cell east; 0x82, two unvisited cells;
// and 0x00, the end. A straight stretch splits into two runs wherever visited changes to
// unvisited.
TEST(TraceRoute, WorkedExampleOnFourByFour) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 4;
  e.SetTurnCost(0);
  // Force North, North, North, East, East, East.
  for (int y = 0; y < 3; ++y) AddWall(e.KnownWalls, CellIndex(0, y), kEast);
  for (int x = 1; x < 4; ++x) AddWall(e.KnownWalls, CellIndex(x, 3), kSouth);
  for (int c : {CellIndex(0, 0), CellIndex(0, 1), CellIndex(0, 2), CellIndex(1, 3)})
    e.Visited[c] = kMapSet;
  e.Targets[CellIndex(3, 3)] = kMapSet;
  ASSERT_EQ(e.MakeStepMap(0, kNorth, 0), 6);
  const int32_t i = e.TraceRoute(0, e.FoundCell);
  ASSERT_EQ(i, 5);
  EXPECT_EQ(std::vector<uint8_t>(e.RouteBuf.begin(), e.RouteBuf.begin() + 6),
            (std::vector<uint8_t>{0x00, 0x82, 0xC1, 0x02, 0x81, 0xC2}));
  EXPECT_EQ(e.RouteUnvisited, 3);
  // With cells numbered x * 32 + y, these are (0,3), (2,3) and (3,3), the route's three unvisited
  // cells; visited cells on the route stay 0.
  for (int c = 0; c < kCells; ++c)
    EXPECT_EQ(e.RouteCells[c], (c == 3 || c == 67 || c == 99) ? 255 : 0) << c;
}

TEST(TraceRoute, EmptyRouteWhenStartIsEnd) {
  TAdachForm e;
  // Leftovers of an earlier trace, which even an empty route must clear.
  e.RouteCells.fill(kMapSet);
  e.RouteUnvisited = 9;
  EXPECT_EQ(e.TraceRoute(5, 5), 0);
  EXPECT_EQ(e.RouteBuf[0], 0);
  EXPECT_EQ(e.RouteCells, ByteMap{});
  EXPECT_EQ(e.RouteUnvisited, 0);
}

TEST(TraceRoute, AboutTurnAtTheStartAndAlternatingRuns) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 32;
  e.SetTurnCost(0);
  for (int y = 0; y < 32; y += 2) e.Visited[y] = kMapSet;  // 0, 2, 4 ... visited
  e.Targets[5] = kMapSet;
  ASSERT_EQ(e.MakeStepMap(0, kSouth, 0), 6);  // the about-turn move costs k + 2, then 4 more
  const int32_t i = e.TraceRoute(0, e.FoundCell);
  // The about-turn carries the visited bit of cell 0, where it is made. Cells 1 to 5 then
  // alternate, so no two of them share a run.
  EXPECT_EQ(ReadingOrder(e, i), (std::vector<uint8_t>{0x44, 0x81, 0xC1, 0x81, 0xC1, 0x81}));
  EXPECT_EQ(e.RouteUnvisited, 3);

  TAdachForm f;
  f.MazeWidth = f.MazeHeight = 32;
  f.Targets[31] = kMapSet;
  // One run holds the whole column: 0x80 + 31 = 0x9F.
  ASSERT_EQ(f.MakeStepMap(0, kNorth, 0), 31);
  EXPECT_EQ(ReadingOrder(f, f.TraceRoute(0, f.FoundCell)), (std::vector<uint8_t>{0x9F}));
}

TEST(TraceRoute, WhollyVisitedRouteHasNoUnvisitedCells) {
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 4;
  e.Visited.fill(kMapSet);
  e.Targets[CellIndex(3, 3)] = kMapSet;
  ASSERT_LT(e.MakeStepMap(0, kNorth, 0), kNoTarget);
  const int32_t i = e.TraceRoute(0, e.FoundCell);
  EXPECT_EQ(e.RouteUnvisited, 0);
  // Turns carry the visited bit as well as runs, and this route needs at least one turn.
  for (uint8_t b : ReadingOrder(e, i)) EXPECT_TRUE(RouteElement{b}.Visited()) << int(b);
}

// Two-column zigzags joined at the top and bottom: a corridor that turns at nearly every cell.
TEST(TraceRoute, RouteNeedingMoreThan1024BytesIsTracedWhole) {
  std::vector<int> path = {0};
  int x = 0, y = 0;
  auto go = [&](uint8_t d) {
    x += d == kEast ? 1 : d == kWest ? -1 : 0;
    y += d == kNorth ? 1 : d == kSouth ? -1 : 0;
    path.push_back(CellIndex(x, y));
  };
  // Each pair of columns takes 62 moves, and 15 more join the pairs: 1007 in all. Nearly every
  // move is a one-cell run followed by a turn, so the code needs close to 2000 bytes.
  for (int pair = 0; pair < 16; ++pair) {
    const bool up = pair % 2 == 0;
    for (int step = 0; step < 31; ++step) {
      go(up ? kNorth : kSouth);
      go(step % 2 == 0 ? kEast : kWest);
    }
    if (pair < 15) go(kEast);
  }
  TAdachForm e;
  e.MazeWidth = e.MazeHeight = 32;
  e.SetTurnCost(0);
  // Every wall stands until the loop opens the ones along the path, so the corridor is the only
  // way through.
  e.KnownWalls.fill(0xFF);
  for (size_t i = 1; i < path.size(); ++i) {
    const int a = path[i - 1], b = path[i];
    const uint8_t d = b - a == 1 ? kNorth : b - a == -1 ? kSouth : b - a == 32 ? kEast : kWest;
    RemoveWall(e.KnownWalls, a, d);
  }
  e.Targets[path.back()] = kMapSet;
  const int moves = static_cast<int>(path.size()) - 1;
  ASSERT_EQ(e.MakeStepMap(0, kNorth, 0), moves);
  const int32_t i = e.TraceRoute(0, e.FoundCell);
  EXPECT_GT(i, 1024);
  EXPECT_EQ(e.RouteUnvisited, moves);

  // Walking the code from the start must visit exactly the corridor.
  int cell = 0;
  uint8_t h = kNorth;
  size_t at = 0;
  for (const RouteElement element : RouteCode(&e.RouteBuf[i])) {
    for (int n = 0; n < element.RunLength(); ++n) {
      cell += MoveDelta(h);
      ASSERT_EQ(cell, path[++at]);
    }
    h = element.HeadingAfter(h);
  }
  // A route that ended early would pass every check inside the loop.
  EXPECT_EQ(at, path.size() - 1);
}

}  // namespace
}  // namespace kelvaro
