// The desktop program's drawing and one whole speed-10 run in its real windows (offscreen), to
// split a run's time into planning, drawing and event handling.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "bench_windows.h"
#include "picture/maze_picture.h"
#include "run/exploration_run.h"
#include "ui/fake_dialogs.h"
#include "ui/run_command.h"

namespace {

using namespace kelvaro;

using bench::App;

GeneratedMaze Maze32() { return bench::GeneratedSquare(32, 0.1); }

std::array<int32_t, kMaxGoals> GoalsOf(const GeneratedMaze& m) {
  std::array<int32_t, kMaxGoals> goals{};
  for (int g = 0; g < kMaxGoals; ++g) goals[g] = m.goals[std::min<size_t>(g, m.goals.size() - 1)];
  return goals;
}

void BM_DrawMaze(benchmark::State& state) {
  App();
  const GeneratedMaze maze = Maze32();
  MazeDocument document;
  document.Walls = maze.walls;
  document.VisitedMarks.fill(kMapSet);  // the mouse view at the end of a run: every mark drawn
  QImage picture = NewMazePicture();
  for (auto _ : state) DrawMaze(picture, document, GoalsOf(maze));
}
BENCHMARK(BM_DrawMaze)->Unit(benchmark::kMicrosecond);

void BM_DrawMouse(benchmark::State& state) {
  App();
  QImage picture = NewMazePicture();
  int cell = 0;
  for (auto _ : state) {
    DrawMouse(picture, cell, kNorth);
    cell = (cell + 33) % kCells;
  }
}
BENCHMARK(BM_DrawMouse)->Unit(benchmark::kMicrosecond);

// The headless run of the same maze: the planning and sensing a windowed run also does.
void BM_RunHeadless32(benchmark::State& state) {
  const GeneratedMaze maze = Maze32();
  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 32;
  const auto goals = GoalsOf(maze);
  engine.Goal.assign(goals.begin(), goals.end());
  RunSettings settings;
  RunResult r;
  for (auto _ : state) {
    ResetEngineForRun(engine, settings);
    HeadlessHost host(maze.walls);
    r = RunExploration(engine, host);
  }
  state.counters["steps"] = r.steps;
  state.counters["plans"] = r.plans;
}
BENCHMARK(BM_RunHeadless32)->Unit(benchmark::kMillisecond);

// The Run command at speed 10 in the real windows: dialog answered, report box dismissed at once.
void BM_RunWindowed32(benchmark::State& state) {
  const GeneratedMaze maze = Maze32();
  FakeDialogs dialogs;
  dialogs.whileShown = [](QDialog& dialog) {
    auto& run = static_cast<TFRun&>(dialog);
    run.UpDown1->setValue(kMaxSpeed);
    run.Button1Click();
    return dialog.result();
  };
  const auto forms =
      bench::OpenWindows({std::to_string(CellX(maze.goals[0])),
                          std::to_string(CellY(maze.goals[0])), "", "", "", "", "", "", "32", "32"},
                         maze.walls);
  for (auto _ : state) {
    ExecuteRun(*forms->MainForm);
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunWindowed32)->Unit(benchmark::kMillisecond);

}  // namespace
