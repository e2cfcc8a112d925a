// The maze window's routines as stacks of the picture's layers.
#include "picture/maze_picture.h"

#include "engine/route_code.h"
#include "picture/maze_layers.h"

namespace kelvaro {

// Feeds the maze window's data to the layer painters and picks the colours. DrawMaze fills the
// whole picture with the background, so it has to run first; the other routines paint over what is
// there and can be added in the order they should cover one another.
void DrawMaze(QImage& picture, const MazeDocument& document, std::span<const int32_t> goals) {
  PaintBackground(picture);
  PaintWalls(picture, document.Walls);
  PaintVisitedMarks(picture, document.VisitedMarks);
  PaintStartAndGoalLabels(picture, goals);
}

void DrawRoute(QImage& picture, const uint8_t* route, int32_t startCell, uint8_t startHeading,
               int32_t highlight) {
  PaintRoute(picture, RouteCode(route), startCell, startHeading,
             highlight != 0 ? kHighlightColour : kRouteColour);
}

void DrawFastRun(QImage& picture, std::span<const motion::Move> moves, motion::RouteStyle style) {
  // Fewer than two waypoints draw nothing.
  PaintFastRun(picture, motion::RouteWaypoints(moves),
               style == motion::RouteStyle::kDiagonal ? kDiagonalRunColour : kFastRunColour);
}

void DrawStepMap(QImage& picture, const MazeDocument& document) {
  PaintStepNumbers(picture, document.StepCounts);
}

void DrawMouse(QImage& picture, int32_t cell, uint8_t heading) {
  PaintMouse(picture, cell, heading);
}

}  // namespace kelvaro
