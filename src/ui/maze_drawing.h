// The maze window's drawing routines. They paint into a retained picture from a maze document and
// the goal cells alone, so the same picture can be made without any window.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>

#include "maze/maze_document.h"
#include "maze/maze_settings.h"

namespace kelvaro {

inline constexpr int kPictureSize = 725;

// P(k): where grid line k lies, the cell pitch alternating between 22 and 23 pixels.
constexpr int GridPos(int k) { return k * 720 / kColumns; }

// Picture positions of a cell (column x, row y).
constexpr QPoint CellCentre(int x, int y) { return {GridPos(x) + 13, 711 - GridPos(y)}; }
constexpr QPoint LabelCorner(int x, int y) { return {GridPos(x) + 11, 709 - GridPos(y)}; }
constexpr QPoint StepNumberCorner(int x, int y) { return {GridPos(x) + 5, 703 - GridPos(y)}; }

// A new window's picture: white, at 96 dots per inch so that 12 points are 16 pixels.
QImage NewMazePicture();

// The labels' and step numbers' typeface: 12 points, no smoothing so every pixel is pure white.
QFont LabelFont();

// Repaints everything: background, walls and posts of all 1024 cells, visited marks, "S" and the
// four "G" labels at the goal cells.
void DrawMaze(QImage& picture, const MazeDocument& document,
              const std::array<int32_t, kMaxGoals>& goals);

// Draws a route code as one line through the cell centres where it turns; `route` points at the
// route's first element, the others lie at lower addresses down to the 0 terminator.
void DrawRoute(QImage& picture, const uint8_t* route, int32_t startCell, uint8_t startHeading,
               int32_t highlight);

// Prints every step count below 4095 into its cell.
void DrawStepMap(QImage& picture, const MazeDocument& document);

// The mouse marker: an outline pointed towards the heading; nothing for a heading that is none of
// the four directions.
void DrawMouse(QImage& picture, int32_t cell, uint8_t heading);

}  // namespace kelvaro
