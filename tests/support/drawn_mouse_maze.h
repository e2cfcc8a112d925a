// A 3x3 maze drawn as text for the mouse program tests, north up, goal (2,2). From the start the
// way to the goal is north twice, then east twice.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "mouse/interpreter.h"

namespace kelvaro::testing {

inline constexpr std::string_view kDrawnMouseMaze =
    "o---o---o---o\n"
    "|         G |\n"
    "o   o   o   o\n"
    "|   |       |\n"
    "o   o---o   o\n"
    "| S |       |\n"
    "o---o---o---o\n";

inline mouse::MouseMaze DrawnMouseMaze() {
  const auto r =
      ParseMaze({reinterpret_cast<const uint8_t*>(kDrawnMouseMaze.data()), kDrawnMouseMaze.size()},
                "drawing");
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  mouse::MouseMaze maze;
  maze.walls = r ? r->walls : WallMap{};
  maze.width = 3;
  maze.height = 3;
  maze.goals = {CellIndex(2, 2)};
  return maze;
}

}  // namespace kelvaro::testing
