// The mouse view at one step of a recorded run, drawn in layers over the maze picture: the mouse's
// knowledge and visited cells, optional heat map and step map, the routes of the latest plan, and
// the mouse with its trail since that plan.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "run/run_record.h"
#include "run/run_replay.h"

namespace kelvaro {

struct RunPictureLayers {
  bool stepMap = false;  // the step numbers of the latest plan's flood
  bool heatMap = false;  // cells tinted by how often the mouse entered them so far
};

// The tint of a cell entered `count` times when the most entered cell has `most`: yellow for
// once, through orange to red for the most; half transparent so the walls and marks show.
QColor HeatColour(int32_t count, int32_t most);
// Tints each cell by its count, inside its walls; nothing when no cell has been entered.
void DrawHeatMap(QImage& picture, const IntMap& counts);

void DrawRunMoment(QImage& picture, const RunRecord& record, const RunMoment& moment,
                   const RunPictureLayers& layers);

}  // namespace kelvaro
