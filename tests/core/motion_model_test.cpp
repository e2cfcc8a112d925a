// The motion model: straight times against a step-by-step simulation of the speed profile, the two
// presets and the size rule, profile files and their error messages, and the search drive time.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "motion/contest_times.h"
#include "motion/motion_profile.h"
#include "motion/profile_file.h"
#include "motion/search_time.h"
#include "run/exploration_run.h"
#include "support/random_maze.h"

namespace kelvaro::motion {
namespace {

// Drives a straight in small time steps: accelerate while the remaining length allows braking back
// to the start speed, cruise at the top speed, brake at the end.
double SimulatedTime(double length, double vs, const StraightModel& m) {
  const double dt = 1e-6;
  double x = 0, v = vs, t = 0;
  while (x < length) {
    const double brake = (v * v - vs * vs) / (2 * m.acceleration);
    if (length - x <= brake) {
      v = std::max(vs, v - m.acceleration * dt);
    } else {
      v = std::min(m.topSpeed, v + m.acceleration * dt);
    }
    x += v * dt;
    t += dt;
  }
  return t;
}

TEST(MotionModel, StraightTimeMatchesSimulatedProfile) {
  const StraightModel m{4200, 1500};
  // (1500² - 420²) / 4200 = 493.7 mm is the shortest straight that reaches the top speed.
  for (double length : {45.0, 90.0, 300.0, 493.0, 494.5, 900.0, 2700.0}) {
    SCOPED_TRACE(length);
    EXPECT_NEAR(StraightTime(length, 420, m), SimulatedTime(length, 420, m), 1e-4);
  }
  EXPECT_EQ(StraightTime(0, 420, m), 0);
}

TEST(MotionModel, TriangleAndTrapezoidByHand) {
  // Triangle: one half-size cell, peak speed sqrt(420² + 4200·90) = 744.58 mm/s.
  EXPECT_NEAR(StraightTime(90, 420, {4200, 1500}), 2 * (744.5803 - 420) / 4200, 1e-6);
  // Trapezoid: 1800 mm of a classic maze, 1800/2000 + 1500²/(5000·2000).
  EXPECT_NEAR(StraightTime(1800, 500, {5000, 2000}), 0.9 + 0.225, 1e-12);
  // Both formulas meet where the top speed is just reached: 2(vm - vs)/a.
  const double edge = (1500.0 * 1500 - 420 * 420) / 4200;
  EXPECT_NEAR(StraightTime(edge - 1e-9, 420, {4200, 1500}), 2 * (1500 - 420) / 4200.0, 1e-9);
  EXPECT_NEAR(StraightTime(edge, 420, {4200, 1500}), 2 * (1500 - 420) / 4200.0, 1e-9);
}

TEST(MotionModel, Presets) {
  const MotionProfile h = HalfSizeProfile(), c = ClassicProfile();
  struct Row {
    const char* what;
    double half, classic;
  };
  const Row rows[] = {
      {"cell", h.cellSize - 90, c.cellSize - 180},
      {"vs", h.startSpeed - 420, c.startSpeed - 500},
      {"along a", h.along.acceleration - 4200, c.along.acceleration - 5000},
      {"along vm", h.along.topSpeed - 1500, c.along.topSpeed - 2000},
      {"diagonal a", h.diagonal.acceleration - 3600, c.diagonal.acceleration - 5000},
      {"diagonal vm", h.diagonal.topSpeed - 1200, c.diagonal.topSpeed - 2000},
      {"F45", h.turns.f45 - 0.257, c.turns.f45 - 0.188},
      {"F90", h.turns.f90 - 0.375, c.turns.f90 - 0.291},
      {"F135", h.turns.f135 - 0.465, c.turns.f135 - 0.378},
      {"F180", h.turns.f180 - 0.563, c.turns.f180 - 0.479},
      {"FV90", h.turns.fv90 - 0.388, c.turns.fv90 - 0.278},
      {"FS90", h.turns.fs90 - 0.287, c.turns.fs90 - 0.300},
      {"search speed", h.search.speed - 300, c.search.speed - 500},
      {"search 90", h.search.turn90 - 0.237, c.search.turn90 - 0.291},
      {"about-turn", h.search.aboutTurn - 3.0, c.search.aboutTurn - 1.5},
      {"start", h.search.startFromRest - 3.0, c.search.startFromRest - 1.5},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(r.half, 0, 1e-12) << r.what;
    EXPECT_NEAR(r.classic, 0, 1e-12) << r.what;
  }
  EXPECT_EQ(DefaultProfileFor(16, 16).name, "classic");
  EXPECT_EQ(DefaultProfileFor(32, 32).name, "half size");
  EXPECT_EQ(DefaultProfileFor(17, 8).name, "half size");
  EXPECT_EQ(DefaultProfileFor(4, 21).name, "half size");
}

TEST(ProfileFile, OverridesOnTheChosenPreset) {
  const auto r = ProfileFile::Parse(R"(
name = "test mouse"
cell_mm = 100
[along]
top_speed_mm_s = 3000
[turn_ms]
f90 = 400.5
[search]
start_from_rest_ms = 10
)",
                                    "mouse.toml");
  ASSERT_TRUE(r.file) << r.error;
  const MotionProfile small = r.file->Apply(16, 16), large = r.file->Apply(32, 32);
  EXPECT_EQ(small.name, "test mouse");
  EXPECT_EQ(small.cellSize, 100);
  EXPECT_EQ(small.along.topSpeed, 3000);
  EXPECT_EQ(small.along.acceleration, ClassicProfile().along.acceleration);
  EXPECT_DOUBLE_EQ(small.turns.f90, 0.4005);
  EXPECT_DOUBLE_EQ(small.search.startFromRest, 0.010);
  EXPECT_EQ(small.startSpeed, ClassicProfile().startSpeed);
  EXPECT_EQ(large.startSpeed, HalfSizeProfile().startSpeed);

  const auto pinned = ProfileFile::Parse("preset = \"half-size\"\n", "p.toml");
  ASSERT_TRUE(pinned.file) << pinned.error;
  EXPECT_EQ(pinned.file->Apply(16, 16).name, "half size");
}

TEST(ProfileFile, ErrorsNameFileLineAndKey) {
  struct Case {
    const char* text;
    const char* error;
    // The same as a value, for front ends that word it themselves.
    ErrorCode code;
    int line;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"cell_mm = 90\nvs = 3\n", "p.toml:2: unknown key 'vs'", ErrorCode::kProfileUnknownKey, 2,
       "vs", ""},
      {"[along]\ntop_speed = 3\n", "p.toml:2: unknown key 'along.top_speed'",
       ErrorCode::kProfileUnknownKey, 2, "along.top_speed", ""},
      {"[turn_ms]\nf45 = \"fast\"\n", "p.toml:2: key 'turn_ms.f45' must be a number",
       ErrorCode::kProfileNotNumber, 2, "turn_ms.f45", ""},
      {"cell_mm = -90\n", "p.toml:1: key 'cell_mm' must be greater than 0, not -90",
       ErrorCode::kProfileNotPositive, 1, "cell_mm", "-90"},
      {"preset = \"mini\"\n",
       "p.toml:1: key 'preset' must be \"half-size\" or \"classic\", not \"mini\"",
       ErrorCode::kProfileBadPreset, 1, "preset", "mini"},
      {"name = 3\n", "p.toml:1: key 'name' must be a text", ErrorCode::kProfileNotText, 1, "name",
       ""},
      {"start_speed_mm_s = 1600\n",
       "p.toml: along.top_speed_mm_s is below start_speed_mm_s (on the half size preset)",
       ErrorCode::kProfileTopBelowStart, 0, "along.top_speed_mm_s", "half size"},
      {"preset = \"classic\"\n[diagonal]\ntop_speed_mm_s = 400\n",
       "p.toml: diagonal.top_speed_mm_s is below start_speed_mm_s (on the classic preset)",
       ErrorCode::kProfileTopBelowStart, 0, "diagonal.top_speed_mm_s", "classic"},
  };
  for (const Case& c : cases) {
    const auto r = ProfileFile::Parse(c.text, "p.toml");
    EXPECT_FALSE(r.file) << c.text;
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.detail.code, c.code) << c.text;
    EXPECT_EQ(r.detail.path, "p.toml") << c.text;
    EXPECT_EQ(r.detail.line, c.line) << c.text;
    EXPECT_EQ(r.detail.key, c.key) << c.text;
    EXPECT_EQ(r.detail.value, c.value) << c.text;
  }
  const auto range = ProfileFile::Parse("[search]\nabout_turn_ms = 0.5\n", "p.toml");
  EXPECT_EQ(range.detail.code, ErrorCode::kProfileOutOfRange);
  EXPECT_EQ(range.detail.line, 2);
  EXPECT_EQ(range.detail.key, "search.about_turn_ms");
  EXPECT_EQ(range.detail.value, "0.5");
  EXPECT_EQ(range.detail.min, 1);
  EXPECT_EQ(range.detail.max, 60000);
  // Syntax errors carry the line and column the TOML reader found.
  const auto bad = ProfileFile::Parse("cell_mm = 90\n[along\n", "p.toml");
  EXPECT_FALSE(bad.file);
  EXPECT_EQ(bad.error.rfind("p.toml:2:", 0), 0u) << bad.error;
  EXPECT_EQ(bad.detail.code, ErrorCode::kProfileSyntax);
  EXPECT_EQ(bad.detail.line, 2);
  EXPECT_FALSE(bad.detail.value.empty());
  EXPECT_NE(bad.error.find(bad.detail.value), std::string::npos) << bad.error;
  const auto missing = ProfileFile::Read("/nonexistent/profile.toml");
  EXPECT_EQ(missing.error, "/nonexistent/profile.toml: cannot be read");
  EXPECT_EQ(missing.detail.path, "/nonexistent/profile.toml");
}

// Values that are not finite, or so large or small that a time would overflow or run to dozens of
// digits, are refused where they stand; the bounds themselves are taken.
TEST(ProfileFile, RefusesValuesOutsideTheirRange) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[search]\nspeed_mm_s = inf\n", "p.toml:2: key 'search.speed_mm_s' must be finite, not inf"},
      {"cell_mm = nan\n", "p.toml:1: key 'cell_mm' must be finite, not nan"},
      {"[search]\nabout_turn_ms = 1e30\n",
       "p.toml:2: key 'search.about_turn_ms' must be from 1 to 60000, not 1e+30"},
      {"[search]\nspeed_mm_s = 1e-25\n",
       "p.toml:2: key 'search.speed_mm_s' must be from 1 to 50000, not 1e-25"},
      {"[along]\nacceleration_mm_s2 = 1e200\n",
       "p.toml:2: key 'along.acceleration_mm_s2' must be from 1 to 1e+06, not 1e+200"},
      {"[diagonal]\ntop_speed_mm_s = 1e160\n",
       "p.toml:2: key 'diagonal.top_speed_mm_s' must be from 1 to 50000, not 1e+160"},
      {"cell_mm = 5\n", "p.toml:1: key 'cell_mm' must be from 10 to 1000, not 5"},
      {"[turn_ms]\nf90 = 0.5\n", "p.toml:2: key 'turn_ms.f90' must be from 1 to 60000, not 0.5"},
  };
  for (const Case& c : cases) {
    const auto r = ProfileFile::Parse(c.text, "p.toml");
    EXPECT_FALSE(r.file) << c.text;
    EXPECT_EQ(r.error, c.error);
  }
  const auto bounds = ProfileFile::Parse(
      "cell_mm = 1000\nstart_speed_mm_s = 1\n[along]\nacceleration_mm_s2 = 1000000\n"
      "top_speed_mm_s = 50000\n[search]\nspeed_mm_s = 1\nabout_turn_ms = 60000\n",
      "p.toml");
  ASSERT_TRUE(bounds.file) << bounds.error;
  // At the bounds every time stays finite.
  const MotionProfile p = bounds.file->Apply(32, 32);
  EXPECT_TRUE(std::isfinite(StraightTime(32 * p.cellSize, p.startSpeed, p.along)));
}

TEST(SearchTime, CellsTurnsAndReversals) {
  const MotionProfile p = ClassicProfile();  // 180 mm at 500 mm/s: 0.36 s a cell
  // North twice, right, east, then back west: start, cell, turn, cell, about-turn.
  const std::vector<TrackStep> track = {{CellIndex(0, 1), kNorth},
                                        {CellIndex(0, 2), kNorth},
                                        {CellIndex(1, 2), kEast},
                                        {CellIndex(2, 2), kEast},
                                        {CellIndex(1, 2), kWest}};
  const SearchTime t = ExplorationTime(track, p);
  EXPECT_EQ(t.cells, 5);
  EXPECT_EQ(t.turns, 1);
  EXPECT_EQ(t.aboutTurns, 1);
  EXPECT_NEAR(t.seconds, 1.5 + 0.36 + 0.291 + 0.36 + 1.5, 1e-12);
  // A first move that is not northwards turns in place before it starts.
  const std::vector<TrackStep> east = {{CellIndex(1, 0), kEast}};
  EXPECT_NEAR(ExplorationTime(east, p).seconds, 1.5 + 0.291, 1e-12);
  EXPECT_EQ(ExplorationTime({}, p).seconds, 0);
}

TEST(SearchTime, TrackOfAnExplorationIsEveryCellStep) {
  std::mt19937 rng(7);
  const WallMap maze = testing::PerfectMaze(rng, 8, 8);
  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 8;
  engine.Goal = {CellIndex(7, 7), CellIndex(7, 7), CellIndex(7, 7), CellIndex(7, 7)};
  ResetEngineForRun(engine, RunSettings{});
  TrackingHost host(maze);
  const RunResult r = RunExploration(engine, host);
  ASSERT_EQ(r.outcome, RunResult::kComplete);
  ASSERT_EQ(static_cast<int>(host.Track().size()), r.steps);
  int32_t cell = kStartCell;
  for (const TrackStep& s : host.Track()) {
    EXPECT_EQ(s.cell, cell + MoveDelta(s.heading));
    cell = s.cell;
  }
  EXPECT_EQ(cell, r.finalCell);
  EXPECT_EQ(ExplorationTime(host.Track(), ClassicProfile()).cells, r.steps);
}

TEST(ContestTimes, KnownRoutesAreNeverFasterThanTheTrueMazeAllows) {
  std::mt19937 rng(11);
  FastRoutePlanner planner(ClassicProfile());
  int complete = 0;
  for (int i = 0; i < 20; ++i) {
    WallMap maze = testing::PerfectMaze(rng, 10, 10);
    // Loops, so that a partial exploration can miss a shortcut.
    for (int k = 0; k < 15; ++k) {
      const int c = CellIndex(1 + static_cast<int>(rng() % 8), 1 + static_cast<int>(rng() % 8));
      RemoveWall(maze, c, kDirections[rng() % 4]);
    }
    // The start as in contests: open to the north only; (1,0) keeps a way out through (1,1).
    RemoveWall(maze, kStartCell, kNorth);
    RemoveWall(maze, CellIndex(1, 0), kNorth);
    AddWall(maze, kStartCell, kEast);
    TAdachForm engine;
    engine.MazeWidth = engine.MazeHeight = 10;
    engine.Goal = {CellIndex(5, 5), CellIndex(5, 4), CellIndex(4, 5), CellIndex(4, 4)};
    RunSettings settings;
    settings.SearchAlgorithm = i % 4;
    ResetEngineForRun(engine, settings);
    TrackingHost host(maze);
    if (RunExploration(engine, host).outcome != RunResult::kComplete) continue;
    ++complete;
    const ContestTimes t = EvaluateRun(planner, engine, host.Track(), maze);
    ASSERT_TRUE(t.known.orthogonal.found);
    ASSERT_TRUE(t.known.diagonal.found);
    ASSERT_TRUE(t.bestPossible.found);
    EXPECT_LE(t.known.diagonal.seconds, t.known.orthogonal.seconds);
    EXPECT_LE(t.bestPossible.seconds, t.known.diagonal.seconds + 1e-12);
    EXPECT_NEAR(t.Total(), t.search.seconds + t.known.diagonal.seconds, 1e-12);
    EXPECT_EQ(t.search.cells, static_cast<int>(host.Track().size()));
  }
  EXPECT_GE(complete, 15);
}

// A file may wall the start cell to the north; the engine opens that side, as every run must leave
// the start northwards, so the best possible run is planned over the same opened maze and can
// never be slower than the fast run over what the mouse learnt.
TEST(ContestTimes, BestPossibleRunLeavesTheStartAsTheEngineDoes) {
  // 3x3 without inner walls but round the start cell: walled north and east.
  WallMap maze = NewMazeWalls(3, 3);
  AddWall(maze, kStartCell, kNorth);
  AddWall(maze, kStartCell, kEast);
  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 3;
  engine.Goal = {CellIndex(2, 2), CellIndex(2, 2), CellIndex(2, 2), CellIndex(2, 2)};
  ResetEngineForRun(engine, RunSettings{});
  TrackingHost host(maze);
  ASSERT_EQ(RunExploration(engine, host).outcome, RunResult::kComplete);
  FastRoutePlanner planner(ClassicProfile());
  const ContestTimes t = EvaluateRun(planner, engine, host.Track(), maze);
  ASSERT_TRUE(t.known.diagonal.found);
  ASSERT_TRUE(t.bestPossible.found);
  EXPECT_LE(t.bestPossible.seconds, t.known.diagonal.seconds + 1e-12);
  // The walls as the file gives them are left alone.
  EXPECT_FALSE(OpenSides::FromWalls(maze, 3, 3).Passable({1, 2}));
  EXPECT_TRUE(OpenSides::FromWallsAsRun(maze, 3, 3).Passable({1, 2}));
}

}  // namespace
}  // namespace kelvaro::motion
