// Rebuilding the state at a step: a headless replay whose host keeps the latest plan and takes its
// picture of the engine just before the mouse moves on from the wanted step. The replayer resumes
// from the top of a plan, which is exact: between plans the run loop keeps nothing but the step
// count, and the engine's maps and cycle memory are put back as they were.
#include "run/run_replay.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr int32_t kPlansPerCheckpoint = 8;

using Checkpoint = RunReplayer::Checkpoint;

Checkpoint Save(const TAdachForm& e, int32_t steps, int32_t plans) {
  Checkpoint c;
  c.steps = steps;
  c.plans = plans;
  c.remembered = e.PlansRemembered();
  c.mouseCell = e.MouseCell;
  c.algorithm = e.Algorithm;
  c.turnCost = e.TurnCost;
  c.foundCell = e.FoundCell;
  c.routeUnvisited = e.RouteUnvisited;
  c.mouseDir = e.MouseDir;
  c.cycleStop = e.CycleStop;
  c.knownWalls = e.KnownWalls;
  c.visited = e.Visited;
  c.targets = e.Targets;
  c.headingMap = e.HeadingMap;
  c.routeCells = e.RouteCells;
  c.stepMap = e.StepMap;
  c.routeBuf = e.RouteBuf;
  return c;
}

void Restore(const Checkpoint& c, TAdachForm& e) {
  e.ForgetPlansAfter(c.remembered);
  e.MouseCell = c.mouseCell;
  e.Algorithm = c.algorithm;
  e.TurnCost = c.turnCost;
  e.FoundCell = c.foundCell;
  e.RouteUnvisited = c.routeUnvisited;
  e.MouseDir = c.mouseDir;
  e.CycleStop = c.cycleStop;
  e.KnownWalls = c.knownWalls;
  e.Visited = c.visited;
  e.Targets = c.targets;
  e.HeadingMap = c.headingMap;
  e.RouteCells = c.routeCells;
  e.StepMap = c.stepMap;
  e.RouteBuf = c.routeBuf;
}

class MomentHost : public RunHost {
 public:
  // `steps` and `plans`: how far the run had gone when this host took over.
  MomentHost(const TAdachForm& engine, const WallMap& walls, int32_t target, int32_t steps,
             int32_t plans, RunMoment& moment)
      : engine_(engine),
        walls_(walls),
        target_(target),
        moment_(moment),
        moves_(steps),
        plans_(plans) {}

  // Set when the host should also keep checkpoints (the first full replay).
  std::vector<Checkpoint>* checkpoints = nullptr;

  bool Running() override { return !taken_; }

  void ShowKnowledge(const TAdachForm& engine) override {
    aim_.clear();
    if (checkpoints && plans_ % kPlansPerCheckpoint == 0)
      checkpoints->push_back(Save(engine, moves_, plans_));
  }

  void Aimed(const uint8_t* route) { aim_ = CopyRoute(route); }

  void Planned(const TAdachForm& engine, const PlanResult& plan) override {
    ++plans_;
    lastPlan_ = plan.kind;
    routeCell_ = engine.MouseCell;
    routeHeading_ = engine.MouseDir;
    route_ = plan.IsRoute() ? CopyRoute(engine.RouteRef(plan)) : std::vector<uint8_t>{};
    latestAim_ = aim_;
    // The final plan: the loop ends and the shortest route will overwrite the maps.
    if (!plan.IsRoute()) Take(engine.MouseCell, engine.MouseDir, true);
  }

  void DrawRoute(const uint8_t*, int32_t, uint8_t) override {}

  // The move into the next cell has only changed the mouse's cell: everything else is as it was
  // when the mouse stood in the wanted step's cell.
  void DrawMouse(int32_t cell, uint8_t heading) override {
    if (moves_++ == target_) Take(cell - MoveDelta(heading), heading, false);
  }

  void Wait() override {}
  void ShowSteps(int32_t) override {}
  uint8_t TrueWalls(int32_t cell) override { return walls_[cell]; }

 private:
  void Take(int32_t cell, uint8_t heading, bool finished) {
    if (taken_) return;
    taken_ = true;
    moment_.step = moves_ - (finished ? 0 : 1);
    moment_.plans = plans_;
    moment_.cell = cell;
    moment_.heading = heading;
    moment_.algorithm = engine_.Algorithm;
    moment_.finished = finished;
    moment_.lastPlan = lastPlan_;
    moment_.knownWalls = engine_.KnownWalls;
    moment_.visited = engine_.Visited;
    moment_.stepMap = engine_.StepMap;
    moment_.routeCell = route_.empty() ? 0 : routeCell_;
    moment_.routeHeading = route_.empty() ? 0 : routeHeading_;
    moment_.route = route_;
    moment_.aim = latestAim_;
  }

  const TAdachForm& engine_;
  const WallMap& walls_;
  const int32_t target_;
  RunMoment& moment_;
  bool taken_ = false;
  int32_t moves_;
  int32_t plans_;
  PlanResult::Kind lastPlan_ = PlanResult::kNoRoute;
  int32_t routeCell_ = 0;
  uint8_t routeHeading_ = 0;
  std::vector<uint8_t> route_, aim_, latestAim_;
};

// Runs the loop on `engine` as it stands with a moment host; returns the moment taken.
RunMoment Replay(TAdachForm& engine, const WallMap& walls, int32_t step, int32_t steps,
                 int32_t plans, std::vector<Checkpoint>* checkpoints = nullptr) {
  RunMoment moment;
  MomentHost host(engine, walls, std::max<int32_t>(step, 0), steps, plans, moment);
  host.checkpoints = checkpoints;
  auto previous = std::move(engine.DrawAimedRoute);
  engine.DrawAimedRoute = [&host](const uint8_t* route, int32_t, uint8_t, int32_t) {
    host.Aimed(route);
  };
  RunExploration(engine, host);
  engine.DrawAimedRoute = std::move(previous);
  return moment;
}

void Reset(TAdachForm& engine, const MazeSetup& values, const RunSettings& settings) {
  engine.SetValues(values);
  ResetEngineForRun(engine, settings);
}

}  // namespace

RunMoment StateAtStep(const WallMap& walls, const MazeSetup& values, const RunSettings& settings,
                      int32_t step) {
  TAdachForm engine;
  Reset(engine, values, settings);
  return Replay(engine, walls, step, 0, 0);
}

RunMoment StateAtStep(const RunRecord& record, int32_t step) {
  return StateAtStep(record.walls, record.values, record.settings, step);
}

RunReplayer::RunReplayer(const WallMap& walls, const MazeSetup& values, const RunSettings& settings)
    : walls_(walls) {
  Reset(engine_, values, settings);
  // Past any step: the run goes to its end and leaves its cycle memory complete.
  lastStep_ = Replay(engine_, walls_, INT32_MAX, 0, 0, &checkpoints_).step;
}

RunReplayer::RunReplayer(const RunRecord& record)
    : RunReplayer(record.walls, record.values, record.settings) {}

RunMoment RunReplayer::At(int32_t step) {
  step = std::clamp(step, 0, lastStep_);
  // The last checkpoint at or before the step; the first one is the run's start.
  auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), step,
                             [](int32_t s, const Checkpoint& c) { return s < c.steps; });
  const Checkpoint& from = *(it - 1);
  work_ = engine_;
  Restore(from, work_);
  return Replay(work_, walls_, step, from.steps, from.plans);
}

IntMap EntryCounts(const RunRecord& record, int32_t step) {
  const size_t n = std::clamp<int64_t>(step, 0, static_cast<int64_t>(record.cells.size()));
  IntMap counts{};
  for (size_t i = 0; i < n; ++i) ++counts[record.cells[i].cell];
  return counts;
}

}  // namespace kelvaro
