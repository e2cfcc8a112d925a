// The exploration loop: plan, follow the route code cell by cell while sensing the true walls,
// re-plan when a sensed wall blocks the way, and finish with the shortest route. The figures are
// worded by the front ends.
#include "run/exploration_run.h"

namespace kelvaro {

void ResetEngineForRun(TAdachForm& engine, const RunSettings& settings) {
  engine.InitMaps(0);
  engine.InitMaps(1);
  engine.InitMaps(2);
  engine.SetTurnCost(settings.RunMode);
  engine.Algorithm = settings.SearchAlgorithm;
}

uint8_t SenseWalls(uint8_t trueWalls, uint8_t heading) {
  uint8_t sensed = 0;
  if (trueWalls & heading) sensed |= kFront;
  if (trueWalls & Rotate(heading, kTurnRight)) sensed |= kRight;
  if (trueWalls & Rotate(heading, kTurnLeft)) sensed |= kLeft;
  return sensed;
}

namespace {

enum class Follow { kRouteEnded, kReplan, kAborted };

Follow FollowRoute(TAdachForm& engine, RunHost& host, const uint8_t* route, int32_t& steps) {
  uint8_t sensed = 0;
  const RouteCode code(route);
  for (auto it = code.begin(); it != code.end(); ++it) {
    const RouteElement element = *it;
    for (int k = element.RunLength(); k >= 1; --k) {
      if (!host.Running()) return Follow::kAborted;
      engine.MouseCell += MoveDelta(engine.MouseDir);
      host.DrawMouse(engine.MouseCell, engine.MouseDir);
      host.Wait();
      host.ShowSteps(++steps);
      if (!host.Running()) return Follow::kAborted;
      sensed = SenseWalls(host.TrueWalls(engine.MouseCell), engine.MouseDir);
      engine.StoreWalls(engine.MouseCell, engine.MouseDir, sensed, 0);
      // A wall ahead ends the route with cells still to go, and also before a straight
      // continuation (a run cut in two at a visited/unvisited boundary): never drive through it.
      if ((sensed & kFront) && (k > 1 || it.NextIsRun())) return Follow::kReplan;
    }
    // A turn towards a sensed wall re-plans; the back is never sensed, so an about-turn is always
    // taken.
    const uint8_t turn = element.Turn();
    if (turn == 0) continue;
    if (sensed & turn) return Follow::kReplan;
    engine.Turn(turn);
  }
  return Follow::kRouteEnded;
}

}  // namespace

const char* OutcomeName(RunResult::Outcome outcome) {
  switch (outcome) {
    case RunResult::kComplete:
      return "complete";
    case RunResult::kNoRoute:
      return "no_route";
    default:
      return "aborted";
  }
}

RunResult RunExploration(TAdachForm& engine, RunHost& host) {
  RunResult result;
  int32_t steps = 0;
  PlanResult plan;
  for (;;) {
    if (!host.Running()) return result;
    host.ShowKnowledge(engine);
    plan = engine.NextRoute();
    ++result.plans;
    host.Planned(engine, plan);
    if (!plan.IsRoute()) break;
    const uint8_t* route = engine.RouteRef(plan);
    host.DrawRoute(route, engine.MouseCell, engine.MouseDir);
    if (FollowRoute(engine, host, route, steps) == Follow::kAborted) {
      result.steps = steps;
      return result;
    }
  }

  result.steps = steps;
  result.finalCell = engine.MouseCell;
  result.finalHeading = engine.MouseDir;
  result.cycleStop = engine.CycleStop;
  if (plan.kind == PlanResult::kNoRoute) {
    result.outcome = RunResult::kNoRoute;
    return result;
  }
  result.outcome = RunResult::kComplete;
  const PlanResult shortest = engine.ShortestRoute();
  if (shortest.IsRoute()) {
    result.hasRoute = true;
    result.routeIndex = shortest.index;
    const RouteCode code(engine.RouteRef(shortest));
    for (const RouteElement e : code) result.routeCode.push_back(e.code);
    const RouteCount count = CountRoute(code);
    result.routeLength = count.length;
    result.turns = count.turns;
  }
  return result;
}

}  // namespace kelvaro
