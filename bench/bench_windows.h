// What the windowed benchmarks share: the offscreen application, generated mazes, and the
// program's windows opened on a new maze window that holds a benchmark's maze.
#pragma once

#include <QAction>
#include <QApplication>
#include <memory>

#include "maze/maze_generator.h"
#include "ui/program_forms.h"

namespace kelvaro::bench {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "kelvaro-bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

inline GeneratedMaze GeneratedSquare(int side, double loops) {
  GeneratorOptions options;
  options.width = options.height = side;
  options.seed = 2026;
  options.loops = loops;
  return *GenerateMaze(options).maze;
}

// A settings file that does not exist, so nothing is read or written; the dialogs are the caller's.
inline std::unique_ptr<ProgramForms> OpenWindows(const MazeSettingsTexts& settings,
                                                 const WallMap& walls) {
  App();
  auto forms = CreateProgramForms(QStringLiteral("/nonexistent/kelvaro-bench.ini"));
  TMainForm& main = *forms->MainForm;
  main.SetQuitApplication([] {});
  main.show();
  forms->Fgoal->SetTexts(settings);
  main.ApplyMazeSettings();
  main.findChild<QAction*>(QStringLiteral("FileNew1"))->trigger();
  static_cast<MainWindows&>(main).ExploredMaze()->Document.Walls = walls;
  return forms;
}

}  // namespace kelvaro::bench
