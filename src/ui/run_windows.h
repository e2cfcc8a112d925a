// What a run sees of the main window: its flags and settings, the engine, the maze explored, the
// mouse view and the places it reports to. The main window implements it; a run, its host and its
// controller reach the windows through this alone.
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "engine/adach.h"
#include "run/run_settings.h"
#include "run/tracking_host.h"

namespace kelvaro {

class TMDIChild;

class RunWindows {
 public:
  // The running flag (closing any maze window clears it) and the pacing countdown.
  virtual RunState& RunFlags() = 0;
  virtual const RunSettings& RunChoices() const = 0;
  virtual TAdachForm& Engine() = 0;
  // Read afresh at every use: a command between two steps may close or change them; none when
  // closed.
  virtual TMDIChild* ExploredMaze() const = 0;
  virtual TMDIChild* MouseView() const = 0;
  virtual void ShowStatus(const QString& text) = 0;
  // The contest times line, at the end of a complete run.
  virtual void ShowRunTimes(TMDIChild* maze, const TAdachForm& engine,
                            std::span<const TrackStep> track, std::optional<int32_t> firstGoalSteps,
                            const WallMap& trueWalls) = 0;

 protected:
  ~RunWindows() = default;
};

}  // namespace kelvaro
