// One exploration with everything a front end asks of it besides the loop: the mouse's track (for
// the contest times), its first arrival on a goal cell and its turns, and, when asked, the run's
// record. explore, batch, --record and the desktop program's replay check all run through here;
// each caller supplies the host that shows the run and senses the maze, or none for a headless run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/adach.h"
#include "run/exploration_run.h"
#include "run/run_record.h"
#include "run/run_settings.h"
#include "run/tracking_host.h"

namespace kelvaro {

struct Exploration {
  RunResult result;
  std::vector<TrackStep> track;           // every cell stepped into, in order
  std::optional<int32_t> firstGoalSteps;  // cells moved when the mouse first stood on a goal cell
  int32_t quarterTurns = 0;               // turns made on the way, a reversal counting two
  std::optional<RunRecord> record;        // when asked for
};

// Resets `engine` for `settings` (its maze size and goals are kept) and explores with `host`
// showing the run and sensing the maze; `walls` are the true walls the record keeps. A run the
// host stops ends with the outcome kAborted and what it did so far.
Exploration Explore(TAdachForm& engine, RunHost& host, const WallMap& walls,
                    const RunSettings& settings, bool record = false);

// The same headless: the mouse senses `walls` and nothing is shown.
Exploration Explore(TAdachForm& engine, const WallMap& walls, const RunSettings& settings,
                    bool record = false);

}  // namespace kelvaro
