// Rebuilding the state at a step of a recorded run, as the timeline does on every move of its
// slider: the last step of a 32x32 contest run replays the whole exploration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mazefile/maze_file.h"
#include "mouse/run_record.h"
#include "run/run_record.h"
#include "run/run_replay.h"

namespace {

using namespace kelvaro;

struct ContestRun {
  RunRecord record;
  bool ok = false;
};

// The 32x32 contest maze the runs are made in; nullopt when the shared mazes are absent.
std::optional<std::pair<WallMap, MazeValues>> ContestMaze() {
  const std::filesystem::path path =
      std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize" / "japan2016hef.txt";
  const MazeReadResult read = ReadMazeFile(path.string());
  if (!read) return std::nullopt;
  MazeValues values;
  values.MazeWidth = values.MazeHeight = 32;
  const std::vector<int>& goals = read->goals;
  for (int i = 0; i < kMaxGoals; ++i)
    values.Goal[i] = goals.empty() ? CellIndex(16, 16) : goals[i % goals.size()];
  return std::pair{read->walls, values};
}

// A 32x32 contest maze explored under `algorithm`; absent when the shared mazes are.
ContestRun Record(int algorithm) {
  ContestRun run;
  const auto maze = ContestMaze();
  if (!maze) return run;
  const auto& [walls, values] = *maze;
  RunSettings settings;
  settings.SearchAlgorithm = algorithm;
  run.record = RecordExploration(walls, values, settings);
  run.ok = true;
  return run;
}

// What the timeline pays for each move of the slider to the last step.
void BM_StateAtLastStep(benchmark::State& state) {
  const ContestRun run = Record(static_cast<int>(state.range(0)));
  if (!run.ok) {
    state.SkipWithError("contest mazes absent");
    return;
  }
  RunReplayer replayer(run.record);
  for (auto _ : state) {
    const RunMoment m = replayer.At(replayer.LastStep());
    benchmark::DoNotOptimize(m.stepMap.data());
  }
  state.counters["steps"] = replayer.LastStep();
  state.counters["plans"] = run.record.end.plans;
}
BENCHMARK(BM_StateAtLastStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The one full replay a replayer makes when a record is opened.
void BM_ReplayerSetUp(benchmark::State& state) {
  const ContestRun run = Record(static_cast<int>(state.range(0)));
  if (!run.ok) {
    state.SkipWithError("contest mazes absent");
    return;
  }
  for (auto _ : state) {
    RunReplayer replayer(run.record);
    benchmark::DoNotOptimize(replayer.LastStep());
  }
}
BENCHMARK(BM_ReplayerSetUp)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Without checkpoints: the whole run replayed from its start.
void BM_StateAtLastStepFromStart(benchmark::State& state) {
  const ContestRun run = Record(static_cast<int>(state.range(0)));
  if (!run.ok) {
    state.SkipWithError("contest mazes absent");
    return;
  }
  for (auto _ : state) {
    const RunMoment m = StateAtStep(run.record, run.record.end.steps);
    benchmark::DoNotOptimize(m.stepMap.data());
  }
}
BENCHMARK(BM_StateAtLastStepFromStart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A mouse program's record on the contest maze, made in process: a left-hand wall follower that
// colours each cell it enters and, every eighth move, writes a number into all 1024 cells, as a
// program showing its flood map would. 2000 moves, about 300 000 lines.
mouse::MouseRunRecord MouseRecord(const WallMap& walls, const MazeValues& values) {
  mouse::Interpreter mouse(mouse::MakeMouseMaze(walls, values), {.maxMoves = 1'000'000});
  mouse::MouseRunRecord record = mouse::MouseRunRecord::For(mouse.maze());
  const auto send = [&](const std::string& line) {
    mouse::Step step = mouse.Feed(line);
    record.Add(step);
    return step.reply.value_or("");
  };
  for (int move = 0; move < 2000; ++move) {
    if (send("wallLeft") == "false") {
      send("turnLeft");
    } else {
      while (send("wallFront") == "true") send("turnRight");
    }
    send("moveForward");
    const mouse::HalfPoint at = mouse.pose().at;
    send("setColor " + std::to_string(at.u / 2) + " " + std::to_string(at.v / 2) + " g");
    if (move % 8 != 0) continue;
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y)
        send("setText " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(move + x + y));
  }
  mouse.End(mouse::Outcome::kExited);
  record.Finish(mouse, 0);
  return record;
}

// The mouse program timeline's cost of a move of its slider: the last step replayed from the
// start (range 0) or from the replayer's nearest kept moment (range 1).
void BM_MouseRecordStateAtLastStep(benchmark::State& state) {
  const auto maze = ContestMaze();
  if (!maze) return state.SkipWithError("contest mazes absent");
  const mouse::MouseRunRecord record = MouseRecord(maze->first, maze->second);
  const mouse::RecordReplayer replayer(record);
  const int64_t last = replayer.LastStep();
  for (auto _ : state) {
    const mouse::RecordMoment m =
        state.range(0) ? replayer.At(last) : mouse::RecordMomentAt(record, last);
    benchmark::DoNotOptimize(m.line);
  }
  state.counters["steps"] = static_cast<double>(last);
  state.counters["lines"] = static_cast<double>(record.events.size());
}
BENCHMARK(BM_MouseRecordStateAtLastStep)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The one full replay the mouse program timeline makes when it starts.
void BM_MouseRecordReplayerSetUp(benchmark::State& state) {
  const auto maze = ContestMaze();
  if (!maze) return state.SkipWithError("contest mazes absent");
  const mouse::MouseRunRecord record = MouseRecord(maze->first, maze->second);
  for (auto _ : state) {
    const mouse::RecordReplayer replayer(record);
    benchmark::DoNotOptimize(replayer.LastStep());
  }
}
BENCHMARK(BM_MouseRecordReplayerSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
