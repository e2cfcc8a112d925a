// The maze window's four drawing routines. They paint into a retained picture from a maze
// document and the goal cells alone, so the same picture can be made without any window: the
// desktop program's maze windows and the command line's render both draw through here.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <span>

#include "maze/maze_document.h"
#include "maze/maze_settings.h"
#include "motion/fast_route.h"
#include "picture/picture_canvas.h"

namespace kelvaro {

// Repaints everything: background, walls and posts of all 1024 cells, visited marks, "S" and the
// a "G" label at every goal cell.
void DrawMaze(QImage& picture, const MazeDocument& document, std::span<const int32_t> goals);

// Draws a route code as one line through the cell centres where it turns, blue when `highlight`
// is nonzero, else white; `route` is a route reference.
void DrawRoute(QImage& picture, const uint8_t* route, int32_t startCell, uint8_t startHeading,
               int32_t highlight);

// Draws a fast run's moves from the start cell's centre heading north, through the side midpoints
// its turns and diagonals pass: cyan for the run along walls, magenta for the one with diagonals.
void DrawFastRun(QImage& picture, std::span<const motion::Move> moves, motion::RouteStyle style);

// Prints every step count below 4095 into its cell.
void DrawStepMap(QImage& picture, const MazeDocument& document);

// The mouse marker: an outline pointed towards the heading; nothing for a heading that is none of
// the four directions.
void DrawMouse(QImage& picture, int32_t cell, uint8_t heading);

}  // namespace kelvaro
