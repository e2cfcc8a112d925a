/*
 * Replays a finished run into a track sheet in time order, merging the collisions with the cell
 * changes through one cursor, then ends the sheet at the run's last tick and returns what it
 * worked out.
 */
#include "robot/firmware/robot_sheet.h"

#include "motion/track_sheet.h"

namespace kelvaro::robot {

motion::ContestSheet RobotSheet(const RobotRunFacts& run, const RobotMaze& maze,
                                const motion::ContestRules& rules) {
  std::vector<int32_t> goals(maze.goals.begin(), maze.goals.end());
  motion::TrackSheet sheet(rules, maze.width, maze.height, goals);
  const auto seconds = [](std::int64_t tick) {
    return static_cast<double>(tick) * kTickMicroseconds * 1e-6;
  };
  size_t hit = 0;
  for (const RobotRunFacts::CellEntry& entry : run.cells) {
    // A collision within a tick came before the cell that tick ended in.
    for (; hit < run.collisions.size() && run.collisions[hit].tick <= entry.tick; ++hit)
      sheet.Collided(run.collisions[hit].time_s);
    sheet.Enter(seconds(entry.tick), entry.cell);
  }
  // Collisions after the last cell change have no later entry to trigger them, so they go in
  // before End.
  for (; hit < run.collisions.size(); ++hit) sheet.Collided(run.collisions[hit].time_s);
  sheet.End(run.seconds());
  return sheet.Sheet();
}

}  // namespace kelvaro::robot
