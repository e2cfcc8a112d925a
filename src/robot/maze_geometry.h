// The maze as solid rectangles: every wall present and every post, placed from the wall map and the
// size's cell pitch and wall thickness. The world casts IR rays into it and tests the robot's
// outline against it; both look only at the rectangles filed under the cells they pass.
//
//   world frame: x east, y north, millimetres; (0, 0) is the centre of the south-west post, so
//   cell (i, j) lies between the post centres at (i*cell, j*cell) and ((i+1)*cell, (j+1)*cell).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "maze/grid.h"

namespace kelvaro::robot {

struct MazeDimensions {
  double cell_mm = 0.0;  // post centre to post centre
  double wall_mm = 0.0;  // wall and post thickness
};

// The contest sizes: classic mazes up to 16x16, half-size ones above.
inline constexpr MazeDimensions kClassicMaze{180.0, 12.0};
inline constexpr MazeDimensions kHalfSizeMaze{90.0, 6.0};
inline constexpr int kLargestClassicMaze = 16;

constexpr MazeDimensions DimensionsFor(int width, int height) {
  return width > kLargestClassicMaze || height > kLargestClassicMaze ? kHalfSizeMaze : kClassicMaze;
}

// What a ray or the robot met: a wall (cell and side, as the grid names it) or a post (its lattice
// corner: post (i, j) stands at (i*cell, j*cell)).
struct Obstacle {
  enum class Kind : std::uint8_t { kWall, kPost };
  Kind kind = Kind::kWall;
  // A wall: the cell and side it closes, named from the cell to its north or east where there
  // is one (a boundary wall from the cell inside).
  int cell = 0;
  std::uint8_t side = 0;
  int post_x = 0;  // a post
  int post_y = 0;
  bool operator==(const Obstacle&) const = default;
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

inline constexpr int kMaxOutlinePoints = 16;

class MazeGeometry {
 public:
  MazeGeometry(const WallMap& walls, int width, int height, MazeDimensions dimensions);

  struct RayHit {
    double distance = 0.0;       // from the ray's origin; 0 when it starts inside a rectangle
    double cos_incidence = 1.0;  // between the ray and the face's normal
  };
  // The nearest face along the unit direction (dx, dy) within `range`, or none.
  std::optional<RayHit> Cast(Point from, double dx, double dy, double range) const;

  // The first rectangle a convex polygon overlaps (touching does not count), or none.
  std::optional<Obstacle> Overlap(const Point* polygon, int count) const;

  const MazeDimensions& dimensions() const { return dimensions_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The cell a point lies in, or -1 outside the maze.
  int CellAt(Point p) const;

 private:
  struct Rect {
    double x0, y0, x1, y1;
    Obstacle what;
  };
  // A cell's own walls (four at most) and its four corner posts: all that reaches into it.
  struct Bucket {
    std::array<std::uint16_t, 8> rects{};
    int count = 0;
  };
  void AddRect(double x0, double y0, double x1, double y1, const Obstacle& what,
               std::initializer_list<int> cells);

  MazeDimensions dimensions_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Rect> rects_;
  std::vector<Bucket> buckets_;  // x * height + y
};

}  // namespace kelvaro::robot
