// What the contest sheet adds to a mouse program's run: the flood-fill example run on a half-size
// contest maze through the runner (process, pipes, interpreter, record), against the sheet of
// that run (its effects on the clock, the fast runs planned) with the planner a batch keeps. The
// sheet's cost per run is the second over the first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "contest/program_contest.h"
#include "mazefile/maze_file.h"
#include "mouse/interpreter.h"
#include "mouse/mouse_session.h"
#include "mouse/program_process.h"
#include "mouse/run_record.h"

namespace {

using namespace kelvaro;

#ifdef KELVARO_FLOOD_MOUSE_PATH

std::optional<mouse::MouseMaze> ContestMaze() {
  const auto path =
      std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize" / "japan2009hef.txt";
  const MazeReadResult read = ReadMazeFile(path.string());
  if (!read) return std::nullopt;
  mouse::MouseMaze maze;
  maze.walls = read->walls;
  maze.width = maze.height = 32;
  OrBoundaryWalls(maze.walls, 32, 32);
  maze.goals = {CellIndex(15, 15), CellIndex(15, 16), CellIndex(16, 15), CellIndex(16, 16)};
  return maze;
}

// One whole run, recorded as the command line records it.
bool RunOnce(const mouse::MouseMaze& maze, mouse::MouseRunRecord& record) {
  record = {};
  auto started = mouse::ProgramProcess::Start({{KELVARO_FLOOD_MOUSE_PATH}, ""}, nullptr);
  if (!std::holds_alternative<std::unique_ptr<mouse::ProgramProcess>>(started)) return false;
  mouse::ProgramProcess& process = *std::get<std::unique_ptr<mouse::ProgramProcess>>(started);
  mouse::Interpreter interpreter(maze, {});
  mouse::RecordKeeper keeper(record, maze, {KELVARO_FLOOD_MOUSE_PATH});
  mouse::SessionOptions options;
  options.onStep = [&](const mouse::Step& step) { keeper.TakeStep(step); };
  mouse::MouseSession session(interpreter, process, options);
  session.Run();
  keeper.Finish(interpreter, session.ExitCode());
  return true;
}

void BM_FloodMouseRun(benchmark::State& state) {
  const auto maze = ContestMaze();
  if (!maze) return state.SkipWithError("no contest maze");
  mouse::MouseRunRecord record;
  for (auto _ : state)
    if (!RunOnce(*maze, record)) return state.SkipWithError("cannot start flood_mouse");
  state.counters["commands"] = static_cast<double>(record.events.size());
}
BENCHMARK(BM_FloodMouseRun)->UseRealTime()->Unit(benchmark::kMillisecond);

// The run's moves driven back to the start and then again: a second run over known cells, so
// the sheet plans a fast run too.
void AddReturnAndRepeat(mouse::MouseRunRecord& record) {
  std::vector<mouse::Effect> moves;
  for (const mouse::RecordEvent& e : record.events)
    if (std::holds_alternative<mouse::MoveEffect>(e.effect) ||
        std::holds_alternative<mouse::TurnEffect>(e.effect))
      moves.push_back(e.effect);
  int heading = mouse::kN;
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    const auto* move = std::get_if<mouse::MoveEffect>(&*it);
    if (!move || move->halfSteps == 0) continue;
    const int back = Turned(move->from.heading, 4);
    record.events.push_back({0, true, false, "turn", "ack", mouse::TurnEffect{heading, back}});
    record.events.push_back(
        {0, true, false, "move", "ack",
         mouse::MoveEffect{{move->to, back}, move->from.at, move->halfSteps, false, false}});
    heading = back;
  }
  record.events.push_back({0, true, false, "turn", "ack", mouse::TurnEffect{heading, mouse::kN}});
  for (const mouse::Effect& effect : moves)
    record.events.push_back({0, true, false, "", "", effect});
}

void BM_ContestSheetOfRun(benchmark::State& state) {
  const auto maze = ContestMaze();
  if (!maze) return state.SkipWithError("no contest maze");
  mouse::MouseRunRecord record;
  if (!RunOnce(*maze, record)) return state.SkipWithError("cannot start flood_mouse");
  if (state.range(0)) AddReturnAndRepeat(record);
  const motion::MotionProfile profile = motion::HalfSizeProfile();
  motion::FastRoutePlanner planner(profile);
  size_t runs = 0;
  for (auto _ : state) {
    const motion::ContestSheet sheet =
        contest::RecordSheet(record, profile, motion::AllJapanRules(), &planner);
    runs = sheet.runs.size();
    benchmark::DoNotOptimize(sheet.bestScore);
  }
  state.counters["sheet_runs"] = static_cast<double>(runs);
}
// 0: the program's own run (one search run); 1: with a fast run after it.
BENCHMARK(BM_ContestSheetOfRun)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif

}  // namespace
