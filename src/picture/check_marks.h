// The maze check's marks on the maze picture: every cell, wall and post a failing rule names, in
// one colour that none of the other layers uses, over whatever is drawn already.
#pragma once

#include <QColor>
#include <QImage>

#include "maze/maze_check.h"

namespace kelvaro {

inline const QColor kFaultColour(255, 140, 0);

// Cells at fault are tinted, walls at fault (present or missing) drawn over in the fault colour,
// posts at fault ringed (the ring around, not on, the post); a wall follower's route to the goal is
// drawn as a line through its cells.
void PaintRuleFaults(QImage& picture, const MazeCheck& check);

}  // namespace kelvaro
