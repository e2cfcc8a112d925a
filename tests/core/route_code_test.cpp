// Reading route code: what each byte means, where a route ends in either storage order, and the
// byte the tracer never writes (no run bit, no turn bit), which every reader takes as nothing.
#include "engine/route_code.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro {
namespace {

struct ByteCase {
  uint8_t code;
  int runLength;
  uint8_t turn;
  bool visited;
  uint8_t headingFromNorth;
};

const std::vector<ByteCase> kBytes = {
    {0x82, 2, 0, false, kNorth},      // run of 2 over unvisited cells
    {0xDF, 31, 0, true, kNorth},      // the longest run on the grid, visited
    {0x80, 0, 0, false, kNorth},      // a run of no cells
    {0x02, 0, kRight, false, kEast},  // turn right
    {0x48, 0, kLeft, true, kWest},    // turn left at a visited cell
    {0x44, 0, kBack, true, kSouth},   // about-turn at a visited cell
    {0x40, 0, 0, true, kNorth},       // no turn bit: neither a move nor a turn
    {0x31, 0, 0, false, kNorth},      // only bits a turn never has
    {0x0A, 0, kRight, false, kEast},  // right and left: right, as the mouse turns
    {0x0C, 0, kLeft, false, kWest},   // left and about-turn: left
};

TEST(RouteCode, EachByteReadsAsOneRunOrOneTurn) {
  for (const ByteCase& c : kBytes) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.code));
    const RouteElement e{c.code};
    EXPECT_EQ(e.IsRun(), (c.code & 0x80) != 0);
    EXPECT_EQ(e.RunLength(), c.runLength);
    EXPECT_EQ(e.Turn(), c.turn);
    EXPECT_EQ(e.IsTurn(), c.turn != 0);
    EXPECT_EQ(e.Visited(), c.visited);
    EXPECT_EQ(e.HeadingAfter(kNorth), c.headingFromNorth);
  }
}

std::vector<uint8_t> Codes(const RouteCode& route) {
  std::vector<uint8_t> codes;
  for (const RouteElement e : route) codes.push_back(e.code);
  return codes;
}

// A reference reads downwards and stops at the terminator, never at bytes beyond it; a route in
// reading order stops at its end or at a 0 byte.
TEST(RouteCode, EndsAtTheTerminatorOrTheEnd) {
  const uint8_t buffer[] = {0x85, 0, 0x83, 0x02, 0x82};
  EXPECT_EQ(Codes(RouteCode(&buffer[4])), (std::vector<uint8_t>{0x82, 0x02, 0x83}));
  EXPECT_TRUE(Codes(RouteCode(&buffer[1])).empty());

  const std::vector<uint8_t> stored = {0x82, 0x02, 0x83};
  EXPECT_EQ(Codes(RouteCode::InReadingOrder(stored)), stored);
  EXPECT_EQ(Codes(RouteCode::InReadingOrder(std::vector<uint8_t>{0x81, 0, 0x81})),
            std::vector<uint8_t>{0x81});
  EXPECT_TRUE(Codes(RouteCode::InReadingOrder({})).empty());
}

TEST(RouteCode, NextIsRunLooksOneElementAhead) {
  const uint8_t buffer[] = {0, 0x81, 0x02, 0xC1, 0x81};  // run, run, turn, run
  const RouteCode route(&buffer[4]);
  std::vector<bool> nextIsRun;
  for (auto it = route.begin(); it != route.end(); ++it) nextIsRun.push_back(it.NextIsRun());
  EXPECT_EQ(nextIsRun, (std::vector<bool>{true, false, true, false}));
}

// Counting and walking agree with following: the byte without a turn bit adds no turn and leaves
// the heading, so the route below is one straight line of five cells.
TEST(RouteCode, AByteWithoutATurnBitIsNoTurnForEveryReader) {
  const std::vector<uint8_t> stored = {0x82, 0x40, 0x83};
  const RouteCount count = CountRoute(RouteCode::InReadingOrder(stored));
  EXPECT_EQ(count.length, 5);
  EXPECT_EQ(count.turns, 0);
  uint8_t heading = kNorth;
  int cell = kStartCell;
  for (const RouteElement e : RouteCode::InReadingOrder(stored)) {
    cell += e.RunLength() * MoveDelta(heading);
    heading = e.HeadingAfter(heading);
  }
  EXPECT_EQ(cell, CellIndex(0, 5));
  EXPECT_EQ(heading, kNorth);

  const std::vector<uint8_t> turning = {0x82, 0x42, 0x83, 0x08, 0x81};
  const RouteCount turns = CountRoute(RouteCode::InReadingOrder(turning));
  EXPECT_EQ(turns.length, 6);
  EXPECT_EQ(turns.turns, 2);
}

}  // namespace
}  // namespace kelvaro
