// The program's picture and the mouse's track built from the interpreter's own effects: marks of
// every kind on a real line sequence, cells passed inside a long move, diagonal runs, and ackReset.
#include "mouse/mouse_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/interpreter.h"

namespace kelvaro::mouse {
namespace {

MouseMarks Feed(const std::vector<std::string>& lines) {
  MouseMaze maze;
  maze.width = maze.height = 4;
  maze.walls = NewMazeWalls(4, 4);
  maze.goals = {CellIndex(3, 3)};
  Interpreter interpreter(maze, MouseLimits{});
  MouseMarks marks;
  for (const auto& line : lines) marks.Apply(interpreter.Feed(line).effect);
  return marks;
}

TEST(MouseMarks, MarksFollowSetAndClearLines) {
  const MouseMarks marks =
      Feed({"setWall 1 1 n", "setWall 2 2 e", "clearWall 2 2 e", "setColor 1 2 r", "setColor 2 2 G",
            "clearColor 2 2", "setText 0 3 a b  c", "setText 3 3 9", "clearText 3 3",
            "setColor 5 5 r", "setText 0 0 x"});
  // A wall mark lies on both cells of its side.
  EXPECT_TRUE(IsWalled(marks.walls()[CellIndex(1, 1)], kNorth));
  EXPECT_TRUE(IsWalled(marks.walls()[CellIndex(1, 2)], kSouth));
  EXPECT_FALSE(IsWalled(marks.walls()[CellIndex(2, 2)], kEast));
  EXPECT_FALSE(IsWalled(marks.walls()[CellIndex(3, 2)], kWest));
  EXPECT_EQ(marks.colour(CellIndex(1, 2)), 'r');
  EXPECT_EQ(marks.colour(CellIndex(2, 2)), 0);
  EXPECT_EQ(marks.text(CellIndex(0, 3)), "a b  c");
  EXPECT_EQ(marks.text(CellIndex(3, 3)), "");
  EXPECT_EQ(marks.text(CellIndex(0, 0)), "x");

  const MouseMarks cleared =
      Feed({"setColor 1 2 r", "setText 0 3 t", "clearAllColor", "clearAllText"});
  EXPECT_EQ(cleared.colour(CellIndex(1, 2)), 0);
  EXPECT_EQ(cleared.text(CellIndex(0, 3)), "");
}

TEST(MouseMarks, TrackKeepsCornersAndVisitsEveryCellPassed) {
  // Three cells north in one move, then east half a cell, then a diagonal run of two half steps.
  const MouseMarks marks =
      Feed({"moveForward 3", "turnRight", "moveForwardHalf", "turnRight45", "moveForwardHalf 2"});
  const std::vector<std::vector<HalfPoint>> path = {{{1, 1}, {1, 7}, {2, 7}, {4, 5}}};
  EXPECT_EQ(marks.path(), path);
  for (int y = 0; y < 4; ++y) EXPECT_NE(marks.visited()[CellIndex(0, y)], 0) << y;
  // Side midpoints are not cells stood in.
  EXPECT_EQ(marks.visited()[CellIndex(1, 3)], 0);
}

TEST(MouseMarks, AckResetStartsANewRunOfThePath) {
  const MouseMarks marks = Feed({"moveForward 2", "ackReset", "moveForward"});
  const std::vector<std::vector<HalfPoint>> path = {{{1, 1}, {1, 5}}, {{1, 1}, {1, 3}}};
  EXPECT_EQ(marks.path(), path);
}

// Entries count each arrival at a cell's centre by moving: passing through counts, turning on the
// spot, a crash and the return to the start by ackReset do not.
TEST(MouseMarks, EntriesCountEachArrivalAtACellCentre) {
  const MouseMarks marks = Feed({"moveForward 2", "turnRight", "turnRight", "moveForward 2",
                                 "turnRight", "moveForward", "ackReset", "moveForwardHalf 3"});
  const struct {
    int x, y, entries;
  } cells[] = {{0, 0, 1}, {0, 1, 3}, {0, 2, 1}, {0, 3, 0}, {1, 0, 0}};
  for (const auto& c : cells)
    EXPECT_EQ(marks.entries()[CellIndex(c.x, c.y)], c.entries) << c.x << "," << c.y;
}

TEST(MouseMarks, CrashedMoveLeavesNoTrack) {
  const MouseMarks marks = Feed({"turnRight", "moveForward", "turnLeft", "moveForward 9"});
  const std::vector<std::vector<HalfPoint>> path = {{{1, 1}, {1, 7}}};
  EXPECT_EQ(marks.path(), path);
}

}  // namespace
}  // namespace kelvaro::mouse
