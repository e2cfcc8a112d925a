// Rebuilding the state at a step of a recorded run, as the timeline does on every move of its
// slider: the last step of a 32x32 contest run replays the whole exploration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "mazefile/maze_file.h"
#include "run/run_record.h"
#include "run/run_replay.h"

namespace {

using namespace kelvaro;

struct ContestRun {
  RunRecord record;
  bool ok = false;
};

// A 32x32 contest maze explored under `algorithm`; absent when the shared mazes are.
ContestRun Record(int algorithm) {
  const std::filesystem::path path =
      std::filesystem::path(KELVARO_SHARED_DIR) / "mazes" / "halfsize" / "japan2016hef.txt";
  const MazeReadResult read = ReadMazeFile(path.string());
  ContestRun run;
  if (!read) return run;
  MazeValues values;
  values.MazeWidth = values.MazeHeight = 32;
  const std::vector<int>& goals = read->goals;
  for (int i = 0; i < kMaxGoals; ++i)
    values.Goal[i] = goals.empty() ? CellIndex(16, 16) : goals[i % goals.size()];
  RunSettings settings;
  settings.SearchAlgorithm = algorithm;
  run.record = RecordExploration(read->walls, values, settings);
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

}  // namespace
