// Filing the maze's rectangles under the cells they reach into, and walking a ray or an outline
// through those cells.
#include "robot/maze_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvaro::robot {

// The clamped width_ and height_ size buckets_, which works because the class declares them before
// it; members initialise in declaration order.
MazeGeometry::MazeGeometry(const WallMap& walls, int width, int height, MazeDimensions dimensions)
    : dimensions_(dimensions),
      width_(std::clamp(width, 0, kColumns)),
      height_(std::clamp(height, 0, kColumns)),
      buckets_(static_cast<std::size_t>(width_ * height_)) {
  const double c = dimensions_.cell_mm, h = dimensions_.wall_mm / 2;
  // Answers false outside the maze, so the loops can ask both neighbours of an edge without bounds
  // checks. A wall marked in just one of the two cells is still built.
  auto walled = [&](int x, int y, std::uint8_t side) {
    return x >= 0 && x < width_ && y >= 0 && y < height_ && IsWalled(walls[CellIndex(x, y)], side);
  };
  // Posts outnumber cells by one along each axis, hence the inclusive bounds: 16 cells need 17
  // posts.
  for (int x = 0; x <= width_; ++x) {
    for (int y = 0; y <= height_; ++y) {
      Obstacle post{Obstacle::Kind::kPost, 0, 0, x, y};
      AddRect(x * c - h, y * c - h, x * c + h, y * c + h, post,
              {x - 1, y - 1, x, y - 1, x - 1, y, x, y});
      // The wall on this post's north: west of cell (x, y), east of (x - 1, y).
      if (y < height_ && (walled(x, y, kWest) || walled(x - 1, y, kEast))) {
        // At x == width_ there is no cell to the east, so the boundary wall takes its name from
        // the cell inside.
        const Obstacle wall = x < width_
                                  ? Obstacle{Obstacle::Kind::kWall, CellIndex(x, y), kWest}
                                  : Obstacle{Obstacle::Kind::kWall, CellIndex(x - 1, y), kEast};
        // The wall runs from one post's face to the next, so the two never overlap: with a 180 mm
        // cell and 12 mm walls it is 168 mm long.
        AddRect(x * c - h, y * c + h, x * c + h, (y + 1) * c - h, wall, {x - 1, y, x, y});
      }
      // The wall on this post's east: south of cell (x, y), north of (x, y - 1).
      if (x < width_ && (walled(x, y, kSouth) || walled(x, y - 1, kNorth))) {
        const Obstacle wall = y < height_
                                  ? Obstacle{Obstacle::Kind::kWall, CellIndex(x, y), kSouth}
                                  : Obstacle{Obstacle::Kind::kWall, CellIndex(x, y - 1), kNorth};
        AddRect(x * c + h, y * c - h, (x + 1) * c - h, y * c + h, wall, {x, y - 1, x, y});
      }
    }
  }
}

// Stores the rectangle once and files its index under the listed cells, given as flat x, y pairs,
// so the list needs an even length. Pairs outside the maze are skipped, which lets the constructor
// list neighbours blindly.
void MazeGeometry::AddRect(double x0, double y0, double x1, double y1, const Obstacle& what,
                           std::initializer_list<int> cells) {
  const auto index = static_cast<std::uint16_t>(rects_.size());
  rects_.push_back({x0, y0, x1, y1, what});
  for (auto it = cells.begin(); it != cells.end(); it += 2) {
    const int x = it[0], y = it[1];
    if (x < 0 || x >= width_ || y < 0 || y >= height_) continue;
    Bucket& b = buckets_[static_cast<std::size_t>(x * height_ + y)];
    b.rects[static_cast<std::size_t>(b.count++)] = index;
  }
}

int MazeGeometry::CellAt(Point p) const {
  const double c = dimensions_.cell_mm;
  // floor rather than a bare cast: a point just west of the maze gives -1, where truncation would
  // give column 0.
  const int x = static_cast<int>(std::floor(p.x / c)), y = static_cast<int>(std::floor(p.y / c));
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
  return CellIndex(x, y);
}

// Walks the grid cell by cell, testing the rectangles filed under each. The direction must have
// unit length, because the ray parameter is returned as a distance in millimetres.
std::optional<MazeGeometry::RayHit> MazeGeometry::Cast(Point from, double dx, double dy,
                                                       double range) const {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double c = dimensions_.cell_mm;
  int cx = static_cast<int>(std::floor(from.x / c)), cy = static_cast<int>(std::floor(from.y / c));
  const double invX = dx != 0 ? 1.0 / dx : kInf, invY = dy != 0 ? 1.0 / dy : kInf;
  const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  // Distance to the first grid line crossed on this axis. With 180 mm cells, x = 50 and dx = 0.5
  // it is (180 - 50) * 2 = 260; with dx = -0.5 it is (0 - 50) * -2 = 100.
  double tMaxX = dx != 0 ? ((cx + (dx > 0 ? 1 : 0)) * c - from.x) * invX : kInf;
  double tMaxY = dy != 0 ? ((cy + (dy > 0 ? 1 : 0)) * c - from.y) * invY : kInf;
  const double tDeltaX = dx != 0 ? c * std::abs(invX) : kInf;
  const double tDeltaY = dy != 0 ? c * std::abs(invY) : kInf;

  double best = kInf, bestCos = 1.0;
  while (cx >= 0 && cx < width_ && cy >= 0 && cy < height_) {
    const Bucket& b = buckets_[static_cast<std::size_t>(cx * height_ + cy)];
    for (int i = 0; i < b.count; ++i) {
      const Rect& r = rects_[b.rects[static_cast<std::size_t>(i)]];
      // Slabs: along an axis the ray does not move, it is inside the slab or misses.
      double enterX = -kInf, exitX = kInf, enterY = -kInf, exitY = kInf;
      if (dx != 0) {
        const double a = (r.x0 - from.x) * invX, e = (r.x1 - from.x) * invX;
        enterX = std::min(a, e);
        exitX = std::max(a, e);
      } else if (from.x <= r.x0 || from.x >= r.x1) {
        continue;
      }
      if (dy != 0) {
        const double a = (r.y0 - from.y) * invY, e = (r.y1 - from.y) * invY;
        enterY = std::min(a, e);
        exitY = std::max(a, e);
      } else if (from.y <= r.y0 || from.y >= r.y1) {
        continue;
      }
      const double enter = std::max(enterX, enterY), exit = std::min(exitX, exitY);
      // Drops rectangles the ray misses, merely grazes, or has already left behind its origin.
      if (exit <= std::max(enter, 0.0)) continue;
      // The exit is ahead and the entry behind, so the origin lies inside the rectangle and no
      // face is struck; the cosine is set to 1.
      if (enter < 0) {
        best = 0;
        bestCos = 1.0;
      } else if (enter < best) {
        best = enter;
        // The slab entered last holds the face that was struck. If that is the x slab, the face's
        // normal lies along x and the cosine is |dx|.
        bestCos = enterX > enterY ? std::abs(dx) : std::abs(dy);
      }
    }
    const double leave = std::min(tMaxX, tMaxY);
    // A hit within this cell is final. One beyond its edge is not yet: the rectangle may reach
    // into the next cell, where something nearer could stand, so the walk goes on until the hit or
    // the range is passed.
    if (best <= leave || leave > range) break;
    if (tMaxX < tMaxY) {
      cx += stepX;
      tMaxX += tDeltaX;
    } else {
      cy += stepY;
      tMaxY += tDeltaY;
    }
  }
  if (best > range) return std::nullopt;
  return RayHit{best, bestCos};
}

// Compares bounding boxes first, which covers the rectangle's own axes, then the polygon's edges.
// The result is the first match in cell and filing order, not the nearest one. The polygon needs
// at least one point.
std::optional<Obstacle> MazeGeometry::Overlap(const Point* polygon, int count) const {
  double minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, polygon[i].x);
    maxX = std::max(maxX, polygon[i].x);
    minY = std::min(minY, polygon[i].y);
    maxY = std::max(maxY, polygon[i].y);
  }
  const double c = dimensions_.cell_mm;
  // Clamping keeps the bucket indices valid when the outline sticks out of the maze; wholly
  // outside, the range is empty and nothing is found.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX / c)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX / c)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY / c)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY / c)));
  for (int cx = x0; cx <= x1; ++cx) {
    for (int cy = y0; cy <= y1; ++cy) {
      const Bucket& b = buckets_[static_cast<std::size_t>(cx * height_ + cy)];
      for (int k = 0; k < b.count; ++k) {
        const Rect& r = rects_[b.rects[static_cast<std::size_t>(k)]];
        if (minX >= r.x1 || maxX <= r.x0 || minY >= r.y1 || maxY <= r.y0) continue;
        // Separating axes of a counter-clockwise convex outline: each edge's outward normal.
        bool separated = false;
        for (int i = 0; i < count && !separated; ++i) {
          const Point& p = polygon[i];
          const Point& q = polygon[(i + 1) % count];
          const double nx = q.y - p.y, ny = p.x - q.x;
          const double edge = nx * p.x + ny * p.y;
          // The rectangle corner least far along the normal. If even that one is not inside the
          // edge, the whole rectangle is beyond it. An edge from (10, 0) to (10, 20) has normal
          // (20, 0) and edge value 200; a rectangle starting at x = 10 also gives 200, so touching
          // counts as separated.
          const double nearest = std::min(nx * r.x0, nx * r.x1) + std::min(ny * r.y0, ny * r.y1);
          separated = nearest >= edge;
        }
        if (!separated) return r.what;
      }
    }
  }
  return std::nullopt;
}

}  // namespace kelvaro::robot
