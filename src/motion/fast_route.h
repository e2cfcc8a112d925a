// The fastest route of a fast run under the motion model: from the start cell's centre heading
// north to the centre of a goal cell, over the sides a map says are open. Two route styles: along
// walls only (legs joined by small 90° turns) and with diagonals (45°, large 90°, 135°, large 180°
// and diagonal 90° turns). The search is exact: Dijkstra over half-cell positions x heading x
// whether the last move was a straight, with every straight length a single edge.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maze/grid.h"
#include "maze/half_cells.h"
#include "motion/motion_profile.h"

namespace kelvaro::motion {

// Points are those of the half-cell lattice of maze/half_cells.h; headings are the eight of that
// header.
using ::kelvaro::HalfPoint;

enum class MoveKind : uint8_t { kStraight, kDiagonal, kF45, kF90, kF135, kF180, kFV90, kFS90 };

struct Move {
  MoveKind kind = MoveKind::kStraight;
  int length = 0;  // kStraight: half cells; kDiagonal: steps of one cell each
  int turn = 0;    // turns: +1 right (clockwise), -1 left
  bool operator==(const Move&) const = default;
};

struct FastRoute {
  bool found = false;
  double seconds = 0;
  std::vector<Move> moves;
};

// The text form of a move list, one token per move separated by spaces:
//   S3, S2.5   straight along walls, in cells (halves appear in routes along walls only)
//   D4         diagonal straight of 4 steps, each crossing one cell corner to side
//   F45R F90L F135R F180L FV90R FS90L   turns, R right and L left
// An empty route (the start cell is a goal) is the empty string.
std::string FormatMoves(std::span<const Move> moves);

// Which sides a fast run may cross: a side is open only inside the maze and when nothing walls it.
class OpenSides {
 public:
  // The true maze: a side is open when neither cell's wall byte has it (in either nibble).
  static OpenSides FromWalls(const WallMap& walls, int width, int height);
  // The true maze as a run meets it: the engine opens the start cell's north side whatever the
  // file says, so the best possible run may pass there too.
  static OpenSides FromWallsAsRun(const WallMap& walls, int width, int height);
  // What the mouse knows: as above, and only sides of a visited cell; an unseen side is a wall.
  static OpenSides FromKnowledge(const WallMap& knownWalls, const ByteMap& visited, int width,
                                 int height);
  // Where a mouse went: only the given points inside the maze (centres and side midpoints on
  // its boundary are never open).
  static OpenSides FromPoints(std::span<const HalfPoint> points, int width, int height);

  // A side midpoint that is open, or a cell centre inside the maze.
  bool Passable(HalfPoint p) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  friend class FastRoutePlanner;
  template <class SideOpen>
  static OpenSides Build(int width, int height, SideOpen sideOpen);

  static constexpr int kStride = 2 * kColumns + 3;  // coordinates -1..65: one point of margin
  std::array<uint8_t, kStride * kStride> passable_{};
  int width_ = 0;
  int height_ = 0;
};

enum class RouteStyle { kOrthogonal, kDiagonal };

// One planner holds its work arrays and reuses them for every search.
class FastRoutePlanner {
 public:
  explicit FastRoutePlanner(const MotionProfile& profile);

  // The least-time route of one style; `goals` are cell indices (repeats and cells outside the maze
  // are ignored). Not found when no goal can be reached.
  FastRoute Plan(const OpenSides& sides, std::span<const int32_t> goals, RouteStyle style);

  const MotionProfile& Profile() const { return profile_; }
  // Switches to another profile, keeping the work arrays.
  void SetProfile(const MotionProfile& profile);

 private:
  MotionProfile profile_;
  std::vector<double> alongTime_;     // by half cells
  std::vector<double> diagonalTime_;  // by diagonal steps
  std::vector<double> dist_;
  std::vector<int32_t> parent_;
  std::vector<Move> via_;
  std::vector<std::pair<double, int32_t>> heap_;
  std::vector<uint8_t> goal_;  // by position: a goal cell's centre
};

// The fast runs a report gives: along walls only, and with diagonals (the better of the diagonal
// route and the one along walls, so it is never slower).
struct FastRuns {
  FastRoute orthogonal;
  FastRoute diagonal;
};
FastRuns PlanFastRuns(FastRoutePlanner& planner, const OpenSides& sides,
                      std::span<const int32_t> goals);

// The points a route passes, for drawing: the start, every point a turn crosses (side midpoints,
// and the corner cell's centre of a small turn), and the end of every move.
std::vector<HalfPoint> RouteWaypoints(std::span<const Move> moves);

}  // namespace kelvaro::motion
