// Where things lie on the maze picture, in pixels: the grid lines, the cell centres, the label and
// step number corners, and the half-cell lattice that both the drawing and the wall hit test use.
// Free of Qt so that the hit test (and anything else that maps pixels to cells) needs no painter.
//
//   x grows to the right, y downwards; north is up. Cell (0, 0) is at the bottom left.
//   grid line i (west edge of column i) at x = 2 + P(i); grid line j (south edge of row j) at
//   y = 722 - P(j), with P(k) = floor(720 k / 32): the pitch alternates between 22 and 23.
//
//        2   24   47  ...  722   x
//   722  +----+----+-- ... -+     row 0's south edge; its centres at y = 711
//   700  +----+----+-- ... -+     row 1's south edge
#pragma once

#include "maze/grid.h"
#include "maze/half_cells.h"

namespace kelvaro {

inline constexpr int kPictureSize = 725;  // pixels 0 to 724 both ways
inline constexpr int kGridSpan = 720;     // from grid line 0 to grid line 32
inline constexpr int kGridLeft = 2;       // x of the west edge of column 0
inline constexpr int kGridBottom = 722;   // y of the south edge of row 0

// The pitch of a column or row: kMinPitch or one more.
inline constexpr int kMinPitch = kGridSpan / kColumns;

// P(k): how far grid line k lies from grid line 0.
constexpr int GridPos(int k) { return k * kGridSpan / kColumns; }
constexpr int GridLineX(int i) { return kGridLeft + GridPos(i); }
constexpr int GridLineY(int j) { return kGridBottom - GridPos(j); }

struct PicturePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The centre of a cell: its visited mark, a route's vertex, the mouse marker.
inline constexpr int kCentreFromLine = 11;
constexpr PicturePoint CellCentrePoint(int x, int y) {
  return {GridLineX(x) + kCentreFromLine, GridLineY(y) - kCentreFromLine};
}
// The mouse marker: its outline reaches this far from where the mouse stands, drawn this wide.
inline constexpr int kMouseHalf = 8;
inline constexpr int kMouseWidth = 2;
// Top-left corners of the "S" and "G" labels and of the step numbers.
constexpr PicturePoint LabelCornerPoint(int x, int y) {
  return {GridPos(x) + 11, 709 - GridPos(y)};
}
constexpr PicturePoint StepNumberCornerPoint(int x, int y) {
  return {GridPos(x) + 5, 703 - GridPos(y)};
}

// The half-cell lattice of maze/half_cells.h on the picture: an even u is grid line u / 2, an odd
// u the middle of column u / 2, and likewise v for rows. The wall hit test maps every pixel to the
// (u, v) whose band holds it.
constexpr PicturePoint LatticePoint(int u, int v) {
  return {GridLineX(u / 2) + (u % 2) * kCentreFromLine,
          GridLineY(v / 2) - (v % 2) * kCentreFromLine};
}

// The hit test's bands: a press is scaled by 39/40, so that the 22.5-pixel pitch becomes two bands
// of 11 (one around a grid line, one inside the column or row), shifted by 3 to centre the lines.
inline constexpr double kHitScale = 0.975;
inline constexpr int kBandWidth = 11;
inline constexpr int kBandShift = 3;

// The picture as a window shows it: at `scale`, with the scaled picture's pixel (left, top) at the
// window's top-left corner. A window pixel shows the picture pixel under its centre, so the wall
// hit test gets picture pixels whatever the zoom.
struct PictureZoom {
  double scale = 1.0;
  int left = 0;
  int top = 0;
};
constexpr int FloorToInt(double d) {
  const int t = static_cast<int>(d);
  return t > d ? t - 1 : t;
}
constexpr PicturePoint ViewToPicture(const PictureZoom& z, int x, int y) {
  return {FloorToInt((x + z.left + 0.5) / z.scale), FloorToInt((y + z.top + 0.5) / z.scale)};
}
// The window pixel that shows the centre of picture pixel p.
constexpr PicturePoint PictureToView(const PictureZoom& z, PicturePoint p) {
  return {FloorToInt((p.x + 0.5) * z.scale) - z.left, FloorToInt((p.y + 0.5) * z.scale) - z.top};
}
constexpr int ScaledLength(double scale, int length) { return FloorToInt(length * scale + 0.5); }

// The part of the picture a maze of width x height cells takes, from its start corner (bottom
// left) out to its far walls; a window fitting the picture fits this part. A size of none or
// less stands for the whole grid.
struct PictureArea {
  int left = 0;
  int top = 0;
  int right = kPictureSize;  // one past the last pixel
  int bottom = kPictureSize;
};
inline constexpr int kAreaMargin = 3;  // half a wall and a pixel to spare
constexpr PictureArea MazeArea(int width, int height) {
  const auto cells = [](int n) { return n < 1 || n > kColumns ? kColumns : n; };
  const int top = GridLineY(cells(height)) - kAreaMargin;
  const int right = GridLineX(cells(width)) + kAreaMargin;
  return {0, top < 0 ? 0 : top, right > kPictureSize ? kPictureSize : right, kPictureSize};
}

}  // namespace kelvaro
