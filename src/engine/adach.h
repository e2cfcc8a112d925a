// The search engine: what the simulated mouse knows and where it stands, the weighted flood fill
// (step map), route tracing into route code, and the exploration planner. Plain integers and bytes
// in, plain integers and bytes out; it reaches a display only through the callback its owner
// installs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/route_code.h"
#include "maze/grid.h"
#include "maze/maze_settings.h"

namespace kelvaro {

inline constexpr int32_t kUnreached = 4095;  // step map entry of a cell the flood did not reach
inline constexpr int32_t kLevels = 1024;     // flood levels swept; a result of 1024 is "no target"
inline constexpr int32_t kNoTarget = kLevels;

// 1023 moves at most, each a run and a turn, plus the terminator: 2047 bytes.
inline constexpr int kRouteBufSize = 2048;

// What a plan gives: a route (its first element at RouteBuf[index], read towards index 0), the
// end of exploration, or no route.
struct PlanResult {
  enum Kind { kRoute, kDone, kNoRoute };
  Kind kind = kNoRoute;
  int32_t index = 0;

  static PlanResult Route(int32_t i) { return {kRoute, i}; }
  static PlanResult Done() { return {kDone, 0}; }
  static PlanResult NoRoute() { return {kNoRoute, 0}; }
  bool IsRoute() const { return kind == kRoute; }
  // The codes a plan reports in: 0 for the end, -2 for no route.
  int32_t Code() const { return kind == kDone ? 0 : kind == kNoRoute ? -2 : 1; }
};

class TAdachForm {
 public:
  TAdachForm();

  int32_t MazeHeight = 0;
  int32_t MazeWidth = 0;
  int32_t TurnCost = 0;
  int32_t MouseCell = 0;
  uint8_t MouseDir = 0;
  WallMap KnownWalls{};
  ByteMap Visited{};
  ByteMap Targets{};
  IntMap StepMap{};
  ByteMap HeadingMap{};
  int32_t FoundCell = 0;
  std::array<uint8_t, kRouteBufSize> RouteBuf{};
  ByteMap RouteCells{};
  int32_t RouteUnvisited = 0;
  int32_t Algorithm = 0;
  std::vector<int32_t> Goal;  // the goal set, never empty

  // Pose and knowledge.
  void InitMaps(int32_t kind);
  void Turn(uint8_t relative);
  void StoreWalls(int32_t cell, uint8_t heading, uint8_t walls, int32_t merge);
  int32_t SetTurnCost(int32_t mode);

  // Step map and route code.
  int32_t MakeStepMap(int32_t cell, uint8_t heading, int32_t visitedOnly);
  static void FillBytes(ByteMap& map, uint8_t value);
  static void FillInts(IntMap& map, int32_t value);
  int32_t TraceRoute(int32_t startCell, int32_t endCell);

  // Planner.
  int32_t PlanToGoals();
  PlanResult RouteTo(int32_t cell, uint8_t heading, int32_t toGoals);
  PlanResult ShortestRoute();
  PlanResult NextRoute();

  // A route reference: the address of a route's first element.
  const uint8_t* RouteRef(const PlanResult& r) const { return &RouteBuf[r.index]; }

  // Maze size and goal set, validated. Values() gives the settings' view: the first four goals,
  // the first repeated when there are fewer.
  MazeSetup Setup() const { return {MazeHeight, MazeWidth, Goal}; }
  MazeValues Values() const;
  void SetValues(const MazeSetup& v);
  bool IsGoal(int32_t cell) const;

  // Set when NextRoute ended the exploration because the engine's state repeated an earlier one
  // of the same run: a deterministic run in that state can never end by itself.
  bool CycleStop = false;

  // The engine states remembered for that check, one per planner call of the run so far. A replay
  // that resumes a run part way puts back the maps and cuts this memory back to the same length.
  size_t PlansRemembered() const { return seen_.size(); }
  void ForgetPlansAfter(size_t count);

  // Draws the start-to-goal route the planner aims at (algorithms 1 and 2); none installed, nothing
  // drawn. Arguments: route reference, start cell, start heading, highlight.
  std::function<void(const uint8_t*, int32_t, uint8_t, int32_t)> DrawAimedRoute;

 private:
  void SetGoalTargets();
  void SetStartTarget();
  void SetRouteTargets();
  bool MouseOnGoal() const;
  PlanResult PlanFromMouse();
  PlanResult StartToGoalRoute() { return RouteTo(kStartCell, kNorth, 1); }
  void CutVisitedTail();
  void DrawAim(const PlanResult& r);
  PlanResult NextRouteAlgorithm03();
  PlanResult NextRouteAlgorithm1();
  PlanResult NextRouteAlgorithm2();
  PlanResult Algorithm2Towards(bool goalsFirst);
  bool StateRepeats();
  template <bool kDiagonal, bool kVisitedOnly>
  int32_t Flood(int32_t cell, uint8_t heading);

  // Flood frontier: one bucket of cells per level, as linked lists in fixed pools.
  static constexpr int kBuckets = kLevels + 8;  // the dearest move adds 7 to a level below 1024
  static constexpr int kPool = 4 * kCells + 1;
  std::array<int16_t, kBuckets> bucketHead_{};
  std::array<int16_t, kPool> poolNext_{};
  std::array<int16_t, kPool> poolCell_{};
  std::array<int16_t, kCells> levelCells_{};

  // Engine states seen at NextRoute calls since the run began (InitMaps(0)).
  struct Snapshot {
    WallMap knownWalls;
    ByteMap visited;
    ByteMap targets;
    int32_t mouseCell, algorithm, turnCost, mazeWidth, mazeHeight;
    uint8_t mouseDir;
    std::vector<int32_t> goal;
    bool operator==(const Snapshot&) const = default;
  };
  std::vector<Snapshot> seen_;
  std::vector<uint64_t> seenHashes_;
};

}  // namespace kelvaro
