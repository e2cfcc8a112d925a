// The layers a user's mouse program adds to the maze picture: its cell colours (fills under the
// walls), the maze's true walls faint beneath its own wall marks, its cell texts in a type that
// fits the cell, the mouse on the half-cell grid at any of eight headings, and the path it took.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "mouse/half_grid.h"
#include "mouse/mouse_marks.h"

namespace kelvaro {

inline const QColor kTrueWallColour(96, 96, 96);
inline const QColor kWrongWallColour(255, 0, 255);  // a mark where the maze has no wall

// The colour of a protocol colour code; none for a code it does not define.
std::optional<QColor> ProtocolColour(char code);

// Every cell with a colour, filled from grid line to grid line.
void PaintCellColours(QImage& picture, const mouse::MouseMarks& marks);

// A thin line on every side that has a wall in `truth`.
void PaintTrueWalls(QImage& picture, const WallMap& truth);

// The program's wall marks: those the maze has as walls are drawn as the maze window draws walls
// (with every post), the others thinner in kWrongWallColour.
void PaintProgramWalls(QImage& picture, const WallMap& marks, const WallMap& truth);

// Every cell text, centred in its cell, in the largest type that fits; cut with an ellipsis
// where even the smallest does not. Dark ink on light fills, light ink elsewhere.
void PaintCellTexts(QImage& picture, const mouse::MouseMarks& marks);

// The text as it fits in a cell: the pixel size of its type and what is shown.
struct FittedText {
  int pixelSize = 0;
  QString shown;
};
FittedText FitCellText(const QString& text);

// The mouse marker at a half-cell point: on a cell centre, or standing on a side's midpoint.
void PaintHalfCellMouse(QImage& picture, const mouse::HalfPose& pose);

// The path as lines through the half-cell points, one polyline per run.
void PaintHalfCellPath(QImage& picture, const std::vector<std::vector<mouse::HalfPoint>>& path,
                       const QColor& colour);

// The mouse view of a mouse program run, every layer in order: background, cell colours, the heat
// map of the cells entered (when asked), true walls, the program's walls (`programWalls`), visited
// cells, start and goal labels, texts, mouse.
void DrawMouseProgramView(QImage& picture, const WallMap& programWalls, const WallMap& truth,
                          const mouse::MouseMarks& marks, std::span<const int32_t> goals,
                          const mouse::HalfPose& mouse, bool heatMap = false);

// The picture cell (x, y) under a pixel, or none outside the grid.
std::optional<std::pair<int, int>> CellAtPixel(int px, int py);

}  // namespace kelvaro
