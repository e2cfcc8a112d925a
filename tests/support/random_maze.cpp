/*
 * Builds wall maps from the caller's generator, so the same generator state repeats a map within
 * one standard library. One builder scatters walls over edges, some recorded on one side only. The
 * other starts from solid cells and carves a spanning tree by depth-first search.
 */
#include "support/random_maze.h"

#include <vector>

namespace kelvaro::testing {

WallMap RandomWalls(std::mt19937& rng, int width, int height, double density) {
  WallMap w = NewMazeWalls(width, height);
  std::uniform_real_distribution<double> p(0.0, 1.0);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int c = CellIndex(x, y);
      for (uint8_t side : {kNorth, kEast}) {
        const int n = NeighbourInGrid(c, side);
        // The grid test comes first, so an edge with no neighbour draws nothing from rng.
        if (n < 0 || p(rng) >= density) continue;
        const uint8_t back = Rotate(side, kReverse);
        switch (kind(rng)) {
          case 0:
            AddWall(w, c, side);
            break;
          case 1:
            w[c] |= side & 0x0F;
            break;
          case 2:
            w[n] |= back & 0x0F;
            break;
          default:
            w[c] |= side & 0xF0;
            break;
        }
      }
    }
  }
  return w;
}

WallMap PerfectMaze(std::mt19937& rng, int width, int height) {
  WallMap w{};
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) w[CellIndex(x, y)] = 0xFF;
  std::vector<bool> seen(kCells, false);
  std::vector<int> stack = {0};
  seen[0] = true;
  while (!stack.empty()) {
    const int c = stack.back();
    int options[4], count = 0;
    for (int i = 0; i < 4; ++i) {
      const int n = NeighbourInGrid(c, kDirections[i]);
      if (n >= 0 && CellX(n) < width && CellY(n) < height && !seen[n]) options[count++] = i;
    }
    // A dead end backtracks; the loop ends once the start cell has no unseen neighbour either.
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const uint8_t side =
        kDirections[options[std::uniform_int_distribution<int>(0, count - 1)(rng)]];
    RemoveWall(w, c, side);
    const int n = NeighbourInGrid(c, side);
    // Marking on push puts each cell on the stack once, so each new cell opens one wall: a 4x4
    // maze opens 15.
    seen[n] = true;
    stack.push_back(n);
  }
  return w;
}

}  // namespace kelvaro::testing
