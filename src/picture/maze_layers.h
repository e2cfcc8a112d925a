// The layers of the maze picture, bottom to top. Each draws over what is already there and
// clears nothing but its own pixels; the maze window's routines (maze_picture.h) are made of
// them, and a new kind of mark (cell colours, texts, other walls, overlays) comes as a new layer
// here, drawn with paint_tools.h at the positions of picture_geometry.h.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>
#include <span>

#include "engine/route_code.h"
#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "motion/fast_route.h"

namespace kelvaro {

inline const QColor kBackgroundColour(0, 0, 0);
inline const QColor kWallColour(255, 0, 0);
inline const QColor kVisitedColour(0, 128, 0);
inline const QColor kTextColour(255, 255, 255);
inline const QColor kRouteColour(255, 255, 255);
inline const QColor kHighlightColour(0, 0, 255);
inline const QColor kMouseColour(255, 255, 0);
// The fast runs: along walls only, and with diagonals.
inline const QColor kFastRunColour(0, 255, 255);
inline const QColor kDiagonalRunColour(255, 0, 255);

// The whole picture in the background colour.
void PaintBackground(QImage& picture);

// Every side of every one of the 1024 cells that holds a wall (in either nibble), and a post at
// every corner that is not a wall's end: all 33 by 33 posts, whatever the maze's size.
void PaintWalls(QImage& picture, const WallMap& walls);

// A dot at the centre of every cell whose mark is nonzero.
void PaintVisitedMarks(QImage& picture, const ByteMap& marks);

// "S" at the start cell and "G" at each goal (again where goals repeat), on opaque boxes.
void PaintStartAndGoalLabels(QImage& picture, std::span<const int32_t> goals);

// One line from the start cell's centre through the centre of every cell where the route turns.
void PaintRoute(QImage& picture, const RouteCode& route, int32_t startCell, uint8_t startHeading,
                const QColor& colour);

// One line through a fast run's waypoints: cell centres, and the side midpoints its turns and
// diagonals pass.
void PaintFastRun(QImage& picture, std::span<const motion::HalfPoint> waypoints,
                  const QColor& colour);

// Every step count below the unreached mark, in its cell.
void PaintStepNumbers(QImage& picture, const IntMap& steps);

// The mouse marker: an outline pointed towards the heading; nothing for a heading that is none of
// the four directions.
void PaintMouse(QImage& picture, int32_t cell, uint8_t heading);

}  // namespace kelvaro
