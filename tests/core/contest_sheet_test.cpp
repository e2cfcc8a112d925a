// The contest clock and sheet: worked examples of the rule presets, a program that replays the
// built-in run, a program whose last run drives the best route, crashes as touches, and rules
// files that are refused with the file, line and key.
#include "motion/contest_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/mouse_run.h"
#include "contest/program_contest.h"
#include "maze/grid.h"
#include "motion/contest_rules.h"
#include "mouse/interpreter.h"

namespace kelvaro {
namespace {

using motion::ContestRules;
using motion::ContestSheet;
using motion::RunKind;

// The 1x4 corridor straight north to the goal (0,3).
mouse::MouseMaze Corridor() {
  mouse::MouseMaze maze;
  maze.walls = NewMazeWalls(1, 4);
  maze.width = 1;
  maze.height = 4;
  maze.goals = {CellIndex(0, 3)};
  return maze;
}

struct Played {
  ContestSheet sheet;
  std::vector<std::string> replies;
  double clock = 0;  // before the end
};

// Runs command lines through the interpreter and the clock, as a program would send them.
Played Play(const mouse::MouseMaze& maze, const std::vector<std::string>& lines,
            const ContestRules& rules, const motion::MotionProfile& profile,
            bool resetAfterCrash = false) {
  mouse::Interpreter interpreter(maze, {1 << 30, 1 << 30, false});
  interpreter.SetResetAfterCrash(resetAfterCrash);
  contest::ProgramClock clock(profile, rules, maze);
  Played played;
  for (const std::string& line : lines) {
    const mouse::Step step = interpreter.Feed(line);
    played.replies.push_back(step.reply.value_or(""));
    clock.Take(step.effect);
  }
  played.clock = clock.Clock();
  clock.End();
  played.sheet = clock.Sheet();
  return played;
}

// Classic profile over the corridor, worked by hand. Half a cell at 500 mm/s over 180 mm cells is
// 0.18 s. Run 1, three cells from rest: (1.5 - 0.18) + 0.18 + 2 x 0.36 = 2.22 s, a search run.
// Turning round and driving back from where it stopped: the about-turn (1.5 s) in place of the
// first cell, 1.5 + 2 x 0.36 = 2.22 s again, so the clock stands at 4.44 s at the start. ackReset
// is one touch. Run 2 enters only known cells: a fast run, the straight S3 of 540 mm from and to
// 500 mm/s at 5000 mm/s², peak at v² = 500² + 5000 x 540, 2 (sqrt(2950000) - 500) / 5000 s.
TEST(ContestSheet, PresetsWorkedByHand) {
  const double s3 = 2 * (std::sqrt(2950000.0) - 500) / 5000;
  const std::vector<std::string> lines = {"moveForward 3", "turnRight", "turnRight",
                                          "moveForward 3", "ackReset",  "moveForward 3"};
  ContestRules oneRun = motion::AllJapanRules(), short4 = oneRun, short2 = oneRun;
  oneRun.runs = 1;
  short4.timeLimit = 4;
  short2.timeLimit = 2;
  const struct {
    const char* what;
    ContestRules rules;
    size_t runs;
    std::optional<double> run2Score;
    std::optional<double> best;
    double clock;
  } cases[] = {
      {"alljapan: best run time", motion::AllJapanRules(), 2, s3, s3, 4.44 + s3},
      // 2 s for the touch before run 2, and 1/30 of the clock when it started.
      {"apec", motion::ApecRules(), 2, s3 + 4.44 / 30 + 2, 2.22, 4.44 + s3},
      {"uk: 3 s a touch", motion::UkRules(), 2, s3 + 3, 2.22, 4.44 + s3},
      {"one run allowed", oneRun, 1, std::nullopt, 2.22, 2.22},
      {"limit between runs", short4, 1, std::nullopt, 2.22, 4},
      {"limit inside run 1", short2, 1, std::nullopt, std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const Played p = Play(Corridor(), lines, c.rules, motion::ClassicProfile());
    const ContestSheet& s = p.sheet;
    ASSERT_EQ(s.runs.size(), c.runs) << c.what;
    EXPECT_EQ(s.runs[0].kind, RunKind::kSearch) << c.what;
    EXPECT_EQ(s.runs[0].clockAtStart, 0) << c.what;
    EXPECT_EQ(s.runs[0].reachedGoal, c.best.has_value()) << c.what;
    EXPECT_NEAR(s.runs[0].time, std::min(2.22, c.rules.timeLimit), 1e-9) << c.what;
    if (c.runs == 2) {
      EXPECT_EQ(s.runs[1].kind, RunKind::kFast) << c.what;
      EXPECT_NEAR(s.runs[1].clockAtStart, 4.44, 1e-9) << c.what;
      EXPECT_NEAR(s.runs[1].time, s3, 1e-9) << c.what;
      EXPECT_EQ(s.runs[1].touches, 1) << c.what;
      ASSERT_TRUE(s.runs[1].score) << c.what;
      EXPECT_NEAR(*s.runs[1].score, *c.run2Score, 1e-9) << c.what;
    }
    ASSERT_EQ(s.bestScore.has_value(), c.best.has_value()) << c.what;
    if (c.best) {
      EXPECT_NEAR(*s.bestScore, *c.best, 1e-9) << c.what;
    }
    EXPECT_NEAR(s.clock, c.clock, 1e-9) << c.what;
  }
}

// A crash under rules that count it as a touch voids the run in progress (it still reaches the
// goal) and the next run carries the penalty; the ackReset that answers a crash is the same touch.
// wasReset tells the program only when asked for (the protocol alone never lifts the mouse).
TEST(ContestSheet, CrashVoidsTheRunAndCostsThePenalty) {
  const double s3 = 2 * (std::sqrt(2950000.0) - 500) / 5000;
  const std::vector<std::string> voided = {
      "moveForward", "turnLeft",  "moveForward",   "wasReset",  "turnRight", "moveForward 2",
      "turnRight",   "turnRight", "moveForward 3", "turnRight", "turnRight", "moveForward 3"};
  for (bool lifted : {false, true}) {
    const Played p = Play(Corridor(), voided, motion::UkRules(), motion::ClassicProfile(), lifted);
    EXPECT_EQ(p.replies[2], "crash");
    EXPECT_EQ(p.replies[3], lifted ? "true" : "false");
    const ContestSheet& s = p.sheet;
    ASSERT_EQ(s.runs.size(), 2u);
    EXPECT_TRUE(s.runs[0].reachedGoal);
    EXPECT_TRUE(s.runs[0].voided);
    EXPECT_FALSE(s.runs[0].score);
    EXPECT_EQ(s.touches, 1);
    EXPECT_EQ(s.runs[1].kind, RunKind::kFast);
    EXPECT_EQ(s.runs[1].touches, 1);
    ASSERT_TRUE(s.bestScore);
    EXPECT_NEAR(*s.bestScore, s3 + 3, 1e-9);
  }
  // The crash answered by ackReset before run 1: one touch, run 1 from rest as at the beginning.
  const Played answered =
      Play(Corridor(), {"turnLeft", "moveForward", "wasReset", "ackReset", "moveForward 3"},
           motion::UkRules(), motion::ClassicProfile(), true);
  EXPECT_EQ(answered.replies[2], "true");
  ASSERT_EQ(answered.sheet.runs.size(), 1u);
  EXPECT_EQ(answered.sheet.touches, 1);
  ASSERT_TRUE(answered.sheet.bestScore);
  EXPECT_NEAR(*answered.sheet.bestScore, 2.22 + 3, 1e-9);
  // Not a touch under rules that say so: run 1 counts.
  ContestRules lenient = motion::UkRules();
  lenient.crashIsTouch = false;
  const Played p = Play(Corridor(), voided, lenient, motion::ClassicProfile());
  ASSERT_EQ(p.sheet.runs.size(), 2u);
  EXPECT_TRUE(p.sheet.runs[0].score);
  EXPECT_EQ(p.sheet.touches, 0);
  EXPECT_NEAR(*p.sheet.bestScore, s3, 1e-9);
}

// The turn lines that face `to` from `from`, the shorter way round.
void TurnLines(int from, int to, std::vector<std::string>& lines) {
  int eighths = ((to - from) % kHeadings + kHeadings) % kHeadings;
  if (eighths > 4) eighths -= kHeadings;
  for (; eighths >= 2; eighths -= 2) lines.push_back("turnRight");
  for (; eighths <= -2; eighths += 2) lines.push_back("turnLeft");
  if (eighths == 1) lines.push_back("turnRight45");
  if (eighths == -1) lines.push_back("turnLeft45");
}

// The engine opens the start cell's north side whatever the file says; the program's maze too.
void OpenStartNorth(mouse::MouseMaze& maze) {
  maze.walls[kStartCell] &= static_cast<uint8_t>(~kNorth);
  maze.walls[CellIndex(0, 1)] &= static_cast<uint8_t>(~kSouth);
}

LoadedMaze SharedMaze(const char* folder, const char* name) {
  const auto path = std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / folder / name;
  return cli::LoadMaze(path.string());
}

// A program that drives the built-in run's moves (turn, then moveForward for each cell of its
// track) is on the clock for exactly the built-in search time, and its first run takes what the
// built-in sheet's first run takes.
TEST(ContestSheet, ReplayedBuiltInRunTakesItsSearchTime) {
  for (const char* name : {"japan2008hef.txt", "japan2009hef.txt"}) {
    const LoadedMaze loaded = SharedMaze("halfsize", name);
    const MazeSetup values = cli::ChooseMazeValues(loaded, {});
    cli::Explorer explorer;
    explorer.Run(loaded.walls, values, 0, 0);
    const motion::MotionProfile profile = motion::HalfSizeProfile();
    const motion::ContestTimes times = explorer.Times(loaded.walls, profile);
    const Exploration& run = explorer.Last();

    std::vector<std::string> lines;
    int heading = kHeadingNorth;
    for (const TrackStep& step : run.track) {
      const int to = 2 * (step.heading == kNorth   ? 0
                          : step.heading == kEast  ? 1
                          : step.heading == kSouth ? 2
                                                   : 3);
      TurnLines(heading, to, lines);
      heading = to;
      lines.push_back("moveForward");
    }
    mouse::MouseMaze maze = cli::PrepareMouseMaze(loaded, {});
    OpenStartNorth(maze);
    ContestRules endless = motion::AllJapanRules();
    endless.runs = 1000;
    endless.timeLimit = 1e6;
    const Played p = Play(maze, lines, endless, profile);
    for (const std::string& reply : p.replies) ASSERT_EQ(reply, "ack") << name;
    EXPECT_NEAR(p.clock, times.search.seconds, 1e-6) << name;
    EXPECT_EQ(motion::FormatSeconds(p.clock), motion::FormatSeconds(times.search.seconds)) << name;
    const ContestSheet builtIn =
        motion::ExplorationSheet(endless, profile, run.track, run.firstGoalSteps, times);
    ASSERT_FALSE(p.sheet.runs.empty()) << name;
    ASSERT_EQ(builtIn.runs.size(), 2u) << name;
    EXPECT_TRUE(p.sheet.runs[0].reachedGoal) << name;
    EXPECT_NEAR(p.sheet.runs[0].time, builtIn.runs[0].time, 1e-6) << name;
    EXPECT_NEAR(builtIn.runs[1].clockAtStart, times.search.seconds, 1e-9) << name;
    EXPECT_NEAR(builtIn.runs[1].time, times.known.diagonal.seconds, 1e-9) << name;
  }
}

// A program that first visits every cell it can reach (depth first, back to the start) and then
// drives the best route through the half-cell points of its waypoints gets exactly the best
// possible fast run with diagonals for that last run.
TEST(ContestSheet, BestRouteDrivenSecondGetsTheBestPossibleTime) {
  for (const char* name : {"japan2008hef.txt", "japan2009hef.txt"}) {
    const LoadedMaze loaded = SharedMaze("halfsize", name);
    mouse::MouseMaze maze = cli::PrepareMouseMaze(loaded, {});
    OpenStartNorth(maze);
    const motion::MotionProfile profile = motion::HalfSizeProfile();
    motion::FastRoutePlanner planner(profile);
    const motion::FastRoute best =
        motion::PlanFastRuns(
            planner, motion::OpenSides::FromWallsAsRun(loaded.walls, maze.width, maze.height),
            maze.goals)
            .diagonal;
    ASSERT_TRUE(best.found) << name;

    std::vector<std::string> lines;
    int heading = kHeadingNorth;
    std::vector<uint8_t> seen(kCells);
    const auto dfs = [&](auto& self, int cell) -> void {
      seen[cell] = 1;
      for (uint8_t side : {kNorth, kEast, kSouth, kWest}) {
        if (IsWalled(maze.walls[cell], side)) continue;
        const int next = NeighbourInGrid(cell, side);
        if (seen[next] || IsWalled(maze.walls[next], Rotate(side, kReverse))) continue;
        const int out = side == kNorth ? 0 : side == kEast ? 2 : side == kSouth ? 4 : 6;
        TurnLines(heading, out, lines);
        lines.push_back("moveForward");
        heading = out;
        self(self, next);
        TurnLines(heading, Turned(out, 4), lines);
        lines.push_back("moveForward");
        heading = Turned(out, 4);
      }
    };
    dfs(dfs, kStartCell);
    const std::vector<HalfPoint> waypoints = motion::RouteWaypoints(best.moves);
    for (size_t i = 1; i < waypoints.size(); ++i) {
      const int du = waypoints[i].u - waypoints[i - 1].u, dv = waypoints[i].v - waypoints[i - 1].v;
      const int steps = std::max(std::abs(du), std::abs(dv));
      if (steps == 0) continue;
      int to = 0;
      while (kHeadingDu[to] * steps != du || kHeadingDv[to] * steps != dv) ++to;
      TurnLines(heading, to, lines);
      heading = to;
      lines.push_back("moveForwardHalf " + std::to_string(steps));
    }
    ContestRules endless = motion::AllJapanRules();
    endless.runs = 1000;
    endless.timeLimit = 1e6;
    const Played p = Play(maze, lines, endless, profile);
    for (const std::string& reply : p.replies) ASSERT_EQ(reply, "ack") << name;
    ASSERT_GE(p.sheet.runs.size(), 2u) << name;
    const motion::SheetRun& last = p.sheet.runs.back();
    EXPECT_EQ(last.kind, RunKind::kFast) << name;
    EXPECT_TRUE(last.reachedGoal) << name;
    EXPECT_NEAR(last.time, best.seconds, 1e-9) << name;
    EXPECT_NEAR(*p.sheet.bestScore, best.seconds, 1e-9) << name;
  }
}

TEST(ContestRules, FilesAndPresets) {
  const auto good = motion::RulesFile::Parse(
      "name = \"club\"\ntime_limit_s = 300\nruns = 3\nclock_weight = 0.5\n"
      "touch_penalty_s = 1.5\ncrash_is_touch = false\n",
      "club.toml");
  ASSERT_TRUE(good.rules) << good.error;
  EXPECT_EQ(*good.rules, (ContestRules{"club", 300, 3, 0.5, 1.5, false}));
  // Absent keys keep the alljapan values; the name comes from the file.
  const auto partial = motion::RulesFile::Parse("runs = 2\n", "dir/weekend.toml");
  ASSERT_TRUE(partial.rules) << partial.error;
  ContestRules expected = motion::AllJapanRules();
  expected.name = "weekend";
  expected.runs = 2;
  EXPECT_EQ(*partial.rules, expected);
  EXPECT_EQ(motion::ChooseRules("apec").rules, motion::ApecRules());
  EXPECT_FALSE(motion::ChooseRules("/no/such/rules.toml").rules);
}

TEST(ContestRules, BadFilesNameFileLineAndKey) {
  using enum ErrorCode;
  const struct {
    const char* text;
    const char* where;  // file:line
    const char* key;
    ErrorCode code;  // the same fault as a value, for the desktop program to word
    int line;
  } cases[] = {
      {"runs = 5\nruns = 6\n", "r.toml:2", "", kProfileSyntax, 2},  // the key defined twice
      {"name = \"x\"\n\nlaps = 5\n", "r.toml:3", "'laps'", kProfileUnknownKey, 3},
      {"runs = 0\n", "r.toml:1", "'runs'", kProfileOutOfRange, 1},
      {"\nruns = 2.5\n", "r.toml:2", "'runs'", kRulesNotInteger, 2},
      {"time_limit_s = \"ten\"\n", "r.toml:1", "'time_limit_s'", kProfileNotNumber, 1},
      {"time_limit_s = inf\n", "r.toml:1", "'time_limit_s'", kProfileNotFinite, 1},
      {"clock_weight = -1\n", "r.toml:1", "'clock_weight'", kProfileOutOfRange, 1},
      {"touch_penalty_s = 2\ncrash_is_touch = 1\n", "r.toml:2", "'crash_is_touch'",
       kRulesNotBoolean, 2},
      {"name = 3\n", "r.toml:1", "'name'", kProfileNotText, 1},
      {"[apec]\nruns = 5\n", "r.toml:1", "'apec'", kProfileUnknownKey, 1},
  };
  for (const auto& c : cases) {
    const auto r = motion::RulesFile::Parse(c.text, "r.toml");
    EXPECT_FALSE(r.rules) << c.text;
    EXPECT_TRUE(r.error.starts_with(std::string(c.where) + ":")) << c.text << " -> " << r.error;
    EXPECT_NE(r.error.find(c.key), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_EQ(r.detail.code, c.code) << c.text;
    EXPECT_EQ(r.detail.path, "r.toml") << c.text;
    EXPECT_EQ(r.detail.line, c.line) << c.text;
    if (c.code != kProfileSyntax) {
      EXPECT_EQ("'" + r.detail.key + "'", c.key) << c.text;
    }
  }
  // The range is the one the text gives.
  const auto runs = motion::RulesFile::Parse("runs = 1001\n", "r.toml");
  EXPECT_EQ(runs.detail.value, "1001");
  EXPECT_EQ(std::pair(runs.detail.min, runs.detail.max), std::pair(1, 1000));
  // A file that cannot be read keeps the reading error.
  EXPECT_EQ(motion::ChooseRules("/no/such/rules.toml").detail.code, kNoSuchFile);
}

}  // namespace
}  // namespace kelvaro
