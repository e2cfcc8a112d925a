// The one exploration: the hosts that note the track, the first goal and the record wrapped round
// the caller's host, in that order, around the one run loop.
#include "run/exploration.h"

#include "run/first_goal_host.h"

namespace kelvaro {

Exploration Explore(TAdachForm& engine, RunHost& host, const WallMap& walls,
                    const RunSettings& settings, bool record) {
  ResetEngineForRun(engine, settings);
  TrackingHost tracking(host);
  FirstGoalHost firstGoal(tracking, engine.Goal);
  Exploration run;
  if (!record) {
    run.result = RunExploration(engine, firstGoal);
  } else {
    RunRecord& kept = run.record.emplace();
    kept.walls = walls;
    kept.settings = settings;
    {
      RunRecorder recorder(engine, firstGoal, kept);
      run.result = RunExploration(engine, recorder);
    }
    kept.end = EndOfRun(run.result);
  }
  run.track = tracking.Track();
  run.firstGoalSteps = firstGoal.FirstGoalSteps();
  run.quarterTurns = firstGoal.QuarterTurns();
  return run;
}

Exploration Explore(TAdachForm& engine, const WallMap& walls, const RunSettings& settings,
                    bool record) {
  HeadlessHost host(walls);
  return Explore(engine, host, walls, settings, record);
}

}  // namespace kelvaro
