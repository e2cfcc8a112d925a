// The drawing a mouse program run costs at speed 10: the mouse view repainted with every layer
// (empty, and full of colours, texts and wall marks as a flood-fill program leaves it), and a whole
// run of the flood-fill example through the desktop program's run, per move.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSpinBox>
#include <string>

#include "bench_windows.h"
#include "mouse/mouse_marks.h"
#include "picture/mouse_layers.h"
#include "picture/picture_canvas.h"
#include "ui/child_win.h"
#include "ui/fake_dialogs.h"
#include "ui/main_form.h"
#include "ui/mouse_program_command.h"
#include "ui/mouse_program_dialog.h"

namespace {

using namespace kelvaro;

using bench::App;

GeneratedMaze Maze16() { return bench::GeneratedSquare(16, 0.0); }

// What a flood-fill program has drawn by the end of a 16x16 exploration: every cell coloured,
// numbered with its distance, and every wall marked.
mouse::MouseMarks FullMarks(const WallMap& walls) {
  mouse::MouseMarks marks;
  const char colours[] = "gGcCyY";
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) {
      mouse::MarkEffect colour{mouse::MarkEffect::kSetColor, x, y, 0, colours[(x + y) % 6], {}};
      marks.Apply(colour);
      mouse::MarkEffect text{mouse::MarkEffect::kSetText,
                             x,
                             y,
                             0,
                             0,
                             std::to_string(std::abs(x - 7) + std::abs(y - 7))};
      marks.Apply(text);
      for (const uint8_t side : kDirections) {
        if (!IsWalled(walls[CellIndex(x, y)], side)) continue;
        marks.Apply(mouse::MarkEffect{mouse::MarkEffect::kSetWall, x, y, side, 0, {}});
      }
    }
  }
  return marks;
}

void BM_MouseViewRepaint(benchmark::State& state) {
  App();
  const GeneratedMaze maze = Maze16();
  const mouse::MouseMarks marks = state.range(0) ? FullMarks(maze.walls) : mouse::MouseMarks();
  const std::array<int32_t, kMaxGoals> goals = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7),
                                                CellIndex(8, 8)};
  QImage picture = NewMazePicture();
  int heading = 0;
  for (auto _ : state) {
    DrawMouseProgramView(picture, marks.walls(), maze.walls, marks, goals,
                         {{1, 1 + heading % 2}, heading});
    heading = (heading + 1) % kHeadings;
  }
}
BENCHMARK(BM_MouseViewRepaint)->Arg(0)->Arg(1)->ArgName("marks")->Unit(benchmark::kMicrosecond);

// The flood-fill example from the start to the centre of a 16x16 maze at speed 10 in the real
// windows: the program's round trips, the interpreter, and the view repainted after every batch.
void BM_MouseProgramRunWindowed(benchmark::State& state) {
  const GeneratedMaze maze = Maze16();
  FakeDialogs dialogs;
  dialogs.whileShown = [](QDialog& dialog) {
    auto& d = static_cast<MouseProgramDialog&>(dialog);
    d.CommandBox->setEditText(QStringLiteral(KELVARO_FLOOD_MOUSE_PATH));
    d.SpeedBox->setValue(10);
    return int(QDialog::Accepted);
  };
  const auto forms =
      bench::OpenWindows({"7", "7", "8", "8", "7", "8", "8", "7", "16", "16"}, maze.walls);
  TMainForm& main = *forms->MainForm;
  MouseProgramCommand& command = *main.findChild<MouseProgramCommand*>();
  int64_t halfSteps = 0;
  for (auto _ : state) {
    main.findChild<QMdiArea*>()->setActiveSubWindow(static_cast<MainWindows&>(main).ExploredMaze());
    command.Execute();
    while (command.Current() && !command.Current()->Finished())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    halfSteps = command.Current()->interpreter().halfSteps();
  }
  state.counters["moves"] = benchmark::Counter(
      static_cast<double>(halfSteps) / 2,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MouseProgramRunWindowed)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
