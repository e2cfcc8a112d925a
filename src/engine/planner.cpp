// The exploration planner: where the mouse goes next under each search algorithm, when exploration
// is over, and the final shortest route over visited cells.
#include <cstring>

#include "engine/adach.h"

namespace kelvaro {

// Chooses the next route by filling Targets, flooding with MakeStepMap, which sets FoundCell, and
// tracing back with TraceRoute. Plans share one route buffer, so a returned index holds only until
// the next trace. Targets outlives a call: algorithms 0, 2 and 3 may carry on with what an earlier
// call left there.
void TAdachForm::SetGoalTargets() {
  FillBytes(Targets, 0);
  for (int32_t g : Goal) Targets[g] = kMapSet;
}

void TAdachForm::SetStartTarget() {
  FillBytes(Targets, 0);
  Targets[kStartCell] = kMapSet;
}

// RouteCells holds the unvisited cells of the last trace, so this must run before another trace
// clears them.
void TAdachForm::SetRouteTargets() { Targets = RouteCells; }

bool TAdachForm::MouseOnGoal() const { return IsGoal(MouseCell); }

// The first flood treats unsensed walls as open, so its cost is a lower bound; the second is held
// to visited ground. With 20 and 24 the result is 1, as an unexplored route may still be cheaper;
// equal costs give 0.
int32_t TAdachForm::PlanToGoals() {
  SetGoalTargets();
  const int32_t a = MakeStepMap(kStartCell, kNorth, 0);
  if (a >= kNoTarget) return -2;
  const int32_t b = MakeStepMap(kStartCell, kNorth, 1);
  if (b >= kNoTarget) return -1;
  return b == a ? 0 : 1;
}

PlanResult TAdachForm::RouteTo(int32_t cell, uint8_t heading, int32_t toGoals) {
  if (toGoals) {
    SetGoalTargets();
  } else {
    SetStartTarget();
  }
  if (MakeStepMap(cell, heading, 0) >= kNoTarget) return PlanResult::NoRoute();
  const int32_t i = TraceRoute(cell, FoundCell);
  if (RouteUnvisited < 1) return PlanResult::Done();
  return PlanResult::Route(i);
}

PlanResult TAdachForm::ShortestRoute() {
  SetGoalTargets();
  if (MakeStepMap(kStartCell, kNorth, 1) >= kNoTarget) return PlanResult::NoRoute();
  return PlanResult::Route(TraceRoute(kStartCell, FoundCell));
}

PlanResult TAdachForm::PlanFromMouse() {
  if (MakeStepMap(MouseCell, MouseDir, 0) >= kNoTarget) return PlanResult::NoRoute();
  return PlanResult::Route(TraceRoute(MouseCell, FoundCell));
}

void TAdachForm::CutVisitedTail() {
  // RouteBuf[1] is the route's last element, so zeroing from there ends the route early, just
  // after its last element marked unvisited.
  for (size_t i = 1; i < RouteBuf.size() && RouteElement{RouteBuf[i]}.Visited(); ++i)
    RouteBuf[i] = 0;
}

void TAdachForm::DrawAim(const PlanResult& r) {
  if (DrawAimedRoute) DrawAimedRoute(RouteRef(r), kStartCell, kNorth, 1);
}

bool TAdachForm::StateRepeats() {
  Snapshot s{KnownWalls, Visited,   Targets,    MouseCell, Algorithm,
             TurnCost,   MazeWidth, MazeHeight, MouseDir,  Goal};
  // FNV-1a over the whole state picks the candidates; equality decides.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  // Mixed field by field, since the raw struct would bring in padding and the goal vector's
  // pointer instead of its cells.
  mix(s.knownWalls.data(), kCells);
  mix(s.visited.data(), kCells);
  mix(s.targets.data(), kCells);
  const int32_t scalars[] = {s.mouseCell, s.algorithm,  s.turnCost,
                             s.mazeWidth, s.mazeHeight, s.mouseDir};
  mix(scalars, sizeof scalars);
  mix(s.goal.data(), s.goal.size() * sizeof(int32_t));
  for (size_t i = 0; i < seenHashes_.size(); ++i)
    if (seenHashes_[i] == hash && seen_[i] == s) return true;
  seenHashes_.push_back(hash);
  seen_.push_back(s);
  return false;
}

void TAdachForm::ForgetPlansAfter(size_t count) {
  // A count from PlansRemembered cuts both lists alike; StateRepeats pairs them by index.
  if (count >= seen_.size()) return;
  seen_.erase(seen_.begin() + static_cast<std::ptrdiff_t>(count), seen_.end());
  seenHashes_.erase(seenHashes_.begin() + static_cast<std::ptrdiff_t>(count), seenHashes_.end());
}

PlanResult TAdachForm::NextRoute() {
  // Runs before any algorithm changes Targets or Algorithm, so the state on entry is what gets
  // compared. A second call with nothing changed in between counts as a repeat and ends the
  // exploration.
  if (StateRepeats()) {
    CycleStop = true;
    return PlanResult::Done();
  }
  switch (Algorithm) {
    case 0:
    case 3:
      return NextRouteAlgorithm03();
    case 1:
      return NextRouteAlgorithm1();
    case 2:
      return NextRouteAlgorithm2();
    default:
      return PlanResult::NoRoute();
  }
}

PlanResult TAdachForm::NextRouteAlgorithm03() {
  if (MouseCell == kStartCell) {
    if (PlanToGoals() == 0) return PlanResult::Done();
    SetGoalTargets();
  } else if (MouseOnGoal()) {
    if (Algorithm == 3) {
      // The goal targets are still set, so this plan is the empty route on the mouse's own cell.
      Algorithm = 1;
    } else {
      // PlanToGoals leaves the goals in Targets, so the start can be set only after it.
      if (PlanToGoals() == 0) return PlanResult::Done();
      SetStartTarget();
    }
  }
  return PlanFromMouse();
}

PlanResult TAdachForm::NextRouteAlgorithm1() {
  const PlanResult p = StartToGoalRoute();
  // Done here means the cheapest conceivable start-to-goal route has no unvisited cell left.
  if (!p.IsRoute()) return p;
  DrawAim(p);  // before the plan below overwrites the route buffer
  SetRouteTargets();
  return PlanFromMouse();
}

PlanResult TAdachForm::Algorithm2Towards(bool goalsFirst) {
  PlanResult p = RouteTo(MouseCell, MouseDir, goalsFirst ? 1 : 0);
  if (p.kind != PlanResult::kDone) {
    if (p.IsRoute()) CutVisitedTail();
    return p;
  }
  // The first leg holds nothing new, so the way back is tried only while the start-to-goal route
  // still has unvisited cells.
  if (StartToGoalRoute().kind == PlanResult::kDone) return PlanResult::Done();
  p = RouteTo(MouseCell, MouseDir, goalsFirst ? 0 : 1);
  if (p.kind != PlanResult::kDone) {
    if (p.IsRoute()) CutVisitedTail();
    return p;
  }
  // Planned again because the RouteTo above overwrote RouteCells, which SetRouteTargets needs.
  p = StartToGoalRoute();
  if (!p.IsRoute()) return p;
  DrawAim(p);
  SetRouteTargets();
  p = PlanFromMouse();
  if (p.IsRoute()) CutVisitedTail();
  return p;
}

PlanResult TAdachForm::NextRouteAlgorithm2() {
  if (MouseCell == kStartCell) SetGoalTargets();
  // Targets doubles as the memory of which end the mouse was heading for; with neither end set, it
  // holds cells of an aimed route.
  if (Targets[Goal[0]]) return Algorithm2Towards(true);
  if (Targets[kStartCell]) return Algorithm2Towards(false);

  PlanResult p = PlanFromMouse();
  // A 0 byte at the first element is an empty route: the mouse already stands on a target, so a
  // new aim is needed.
  if (!p.IsRoute() || RouteBuf[p.index] != 0) return p;
  if (StartToGoalRoute().kind == PlanResult::kDone) return PlanResult::Done();
  SetRouteTargets();
  return PlanFromMouse();
}

}  // namespace kelvaro
