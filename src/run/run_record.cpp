// Capturing a run record from the run's host calls, and checking that a record replays.
#include "run/run_record.h"

#include "run/exploration.h"

namespace kelvaro {

std::vector<uint8_t> CopyRoute(const uint8_t* route) {
  std::vector<uint8_t> code;
  for (const RouteElement e : RouteCode(route)) code.push_back(e.code);
  return code;
}

// A field added to RecordedEnd has to be copied here as well, or it silently keeps its default in
// the record.
RecordedEnd EndOfRun(const RunResult& result) {
  RecordedEnd end;
  end.outcome = result.outcome;
  end.steps = result.steps;
  end.plans = result.plans;
  end.routeLength = result.routeLength;
  end.turns = result.turns;
  end.hasRoute = result.hasRoute;
  end.routeCode = result.routeCode;
  end.finalCell = result.finalCell;
  end.finalHeading = result.finalHeading;
  end.cycleStop = result.cycleStop;
  return end;
}

// previousAim_ copies the engine's callback in the initialiser list, before the body below
// replaces it. Cells, plans and end are cleared, so a reused record carries nothing over from an
// earlier run.
RunRecorder::RunRecorder(TAdachForm& engine, RunHost& inner, RunRecord& record)
    : RelayHost(inner), engine_(engine), record_(record), previousAim_(engine.DrawAimedRoute) {
  record_.values = engine.Setup();
  record_.settings.RunMode = engine.TurnCost;
  record_.settings.SearchAlgorithm = engine.Algorithm;
  record_.cells.clear();
  record_.plans.clear();
  record_.end = {};
  engine_.DrawAimedRoute = [this](const uint8_t* route, int32_t cell, uint8_t heading,
                                  int32_t highlight) {
    // The bytes are copied because aim_ is read later, in Planned. When several routes are drawn
    // during one plan, the last one stays.
    aim_ = CopyRoute(route);
    if (previousAim_) previousAim_(route, cell, heading, highlight);
  };
}

// Two recorders on the same engine must go in reverse order of creation, since the later one holds
// the earlier one's callback and puts it back here.
RunRecorder::~RunRecorder() { engine_.DrawAimedRoute = previousAim_; }

void RunRecorder::ShowKnowledge(const TAdachForm& engine) {
  // Drops an aim left from before, so that Planned stores only what was drawn since this call.
  aim_.clear();
  RelayHost::ShowKnowledge(engine);
}

void RunRecorder::Planned(const TAdachForm& engine, const PlanResult& plan) {
  RecordedPlan p;
  p.number = static_cast<int32_t>(record_.plans.size()) + 1;
  p.step = steps_;
  p.cell = engine.MouseCell;
  p.heading = engine.MouseDir;
  p.result = plan.kind;
  if (plan.IsRoute()) p.route = CopyRoute(engine.RouteRef(plan));
  p.aim = std::move(aim_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next plan.
  aim_.clear();
  record_.plans.push_back(std::move(p));
  RelayHost::Planned(engine, plan);
}

void RunRecorder::ShowSteps(int32_t steps) {
  steps_ = steps;
  RelayHost::ShowSteps(steps);
}

uint8_t RunRecorder::TrueWalls(int32_t cell) {
  const uint8_t walls = RelayHost::TrueWalls(cell);
  // Relies on ShowSteps having run for this move: otherwise the first cell would be numbered 0 and
  // cells[i].step == i + 1 would break.
  record_.cells.push_back({steps_, cell, engine_.MouseDir, SenseWalls(walls, engine_.MouseDir)});
  return walls;
}

RunRecord RecordExploration(const WallMap& walls, const MazeSetup& values,
                            const RunSettings& settings) {
  TAdachForm engine;
  engine.SetValues(values);
  return *Explore(engine, walls, settings, true).record;
}

std::string ReplayDifference(const RunRecord& record) {
  const RunRecord again = RecordExploration(record.walls, record.values, record.settings);
  // The common part is compared first, so a differing entry is reported ahead of a mere difference
  // in length.
  const size_t cells = std::min(record.cells.size(), again.cells.size());
  for (size_t i = 0; i < cells; ++i) {
    if (!(record.cells[i] == again.cells[i]))
      return "step " + std::to_string(i + 1) + " differs when replayed";
  }
  const size_t plans = std::min(record.plans.size(), again.plans.size());
  for (size_t i = 0; i < plans; ++i) {
    if (!(record.plans[i] == again.plans[i]))
      return "plan " + std::to_string(i + 1) + " differs when replayed";
  }
  // A run the user stopped replays further than it went; what it recorded must agree.
  if (record.end.outcome == RunResult::kAborted) {
    // Only the recorded part has to match: 5 recorded cells against 40 replayed ones agree. The
    // ends are not compared, as the replay was not stopped.
    if (record.cells.size() > again.cells.size() || record.plans.size() > again.plans.size())
      return "the replay ends before the recorded run";
    return {};
  }
  if (record.cells.size() != again.cells.size())
    return "the replay takes " + std::to_string(again.cells.size()) + " steps, the record " +
           std::to_string(record.cells.size());
  if (record.plans.size() != again.plans.size())
    return "the replay plans " + std::to_string(again.plans.size()) + " times, the record " +
           std::to_string(record.plans.size());
  if (!(record.end == again.end)) return "the result differs when replayed";
  return {};
}

}  // namespace kelvaro
