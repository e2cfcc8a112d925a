// Drawing one step of a recorded run with the maze picture's own routines, layer by layer.
#include "picture/run_picture.h"

#include <QPainter>
#include <algorithm>

#include "engine/route_code.h"
#include "picture/maze_layers.h"
#include "picture/maze_picture.h"

namespace kelvaro {

namespace {

constexpr int kHeatInset = 4;  // keeps the tint off the walls
constexpr int kHeatAlpha = 150;
constexpr int kHeatHueOnce = 60;  // yellow; the most entered cell gets hue 0, red

}  // namespace

void DrawHeatMap(QImage& picture, const IntMap& counts) {
  const int32_t most = *std::max_element(counts.begin(), counts.end());
  if (most == 0) return;
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int cell = 0; cell < kCells; ++cell) {
    if (counts[cell] == 0) continue;
    const int x = CellX(cell), y = CellY(cell);
    const int left = GridLineX(x) + kHeatInset, right = GridLineX(x + 1) - kHeatInset;
    const int top = GridLineY(y + 1) + kHeatInset, bottom = GridLineY(y) - kHeatInset;
    painter.fillRect(left, top, right - left + 1, bottom - top + 1, HeatColour(counts[cell], most));
  }
}

QColor HeatColour(int32_t count, int32_t most) {
  const double t = most > 1 ? double(std::clamp(count, 1, most) - 1) / (most - 1) : 1.0;
  return QColor::fromHsv(static_cast<int>(kHeatHueOnce * (1.0 - t) + 0.5), 255, 255, kHeatAlpha);
}

void DrawRunMoment(QImage& picture, const RunRecord& record, const RunMoment& moment,
                   const RunPictureLayers& layers) {
  MazeDocument view;
  view.Walls = moment.knownWalls;
  view.VisitedMarks = moment.visited;
  view.StepCounts = moment.stepMap;
  DrawMaze(picture, view, record.values.Goal);
  if (layers.heatMap) DrawHeatMap(picture, EntryCounts(record, moment.step));
  if (layers.stepMap) DrawStepMap(picture, view);

  if (!moment.aim.empty()) {
    PaintRoute(picture, RouteCode::InReadingOrder(moment.aim), kStartCell, kNorth,
               kHighlightColour);
  }
  if (!moment.route.empty()) {
    PaintRoute(picture, RouteCode::InReadingOrder(moment.route), moment.routeCell,
               moment.routeHeading, kRouteColour);
  }

  // The markers of the cells entered since the latest plan, as the live view leaves them.
  const int32_t planStep =
      moment.plans > 0 && moment.plans <= static_cast<int32_t>(record.plans.size())
          ? record.plans[moment.plans - 1].step
          : 0;
  const int32_t last = std::min<int32_t>(moment.step, static_cast<int32_t>(record.cells.size()));
  for (int32_t s = planStep + 1; s <= last; ++s) {
    const RecordedCell& c = record.cells[s - 1];
    DrawMouse(picture, c.cell, c.heading);
  }
  DrawMouse(picture, moment.cell, moment.heading);
}

}  // namespace kelvaro
