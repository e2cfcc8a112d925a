// The program's windows as the end-to-end UI tests set them up: fake dialogs in place and the main
// window shown, the goal and maze size chosen, a maze window opened on given walls, and the run
// settings dialog answered.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "fake_dialogs.h"
#include "run/run_settings.h"
#include "ui/child_win.h"
#include "ui/main_form.h"
#include "ui/program_forms.h"
#include "ui/run_record_commands.h"
#include "ui/run_timeline.h"

namespace kelvaro {

// The main window as the commands reach it.
inline MainWindows& Windows(TMainForm& main) { return main; }

// One of the main window's controls, found by the name the form gives it.
template <class T = QAction>
T* Control(const QObject& main, const char* name) {
  T* control = main.findChild<T*>(QString::fromLatin1(name));
  if (!control) qFatal("the main window has no control named %s", name);
  return control;
}

// Closes any windows left from before, puts fresh fake dialogs in place and shows the program's
// main window on the settings file `ini`, `height` pixels high; quitting calls `quit` only.
// False when the window never appeared.
inline bool OpenProgramWindows(
    std::unique_ptr<FakeDialogs>& dialogs, std::unique_ptr<ProgramForms>& forms, TMainForm*& main,
    const QString& ini, int height, std::function<void()> quit = [] {}) {
  forms.reset();
  dialogs.reset();
  dialogs = std::make_unique<FakeDialogs>();
  forms = CreateProgramForms(ini);
  main = forms->MainForm.get();
  main->SetQuitApplication(std::move(quit));
  main->resize(1600, height);
  main->show();
  return QTest::qWaitForWindowExposed(main);
}

// The goal cell and a square maze of `size` cells, set through the maze settings dialog's texts.
inline void SetGoalAndSize(ProgramForms& forms, int goalX, int goalY, int size) {
  const std::string x = std::to_string(goalX), y = std::to_string(goalY);
  const std::string side = std::to_string(size);
  forms.Fgoal->SetTexts(MazeSettingsTexts{x, y, "", "", "", "", "", "", side, side});
  forms.MainForm->ApplyMazeSettings();
}

// A new maze window holding `walls`.
inline TMDIChild* NewMazeWindow(TMainForm& main, const WallMap& walls) {
  Control(main, "FileNew1")->trigger();
  TMDIChild* maze = Windows(main).ExploredMaze();
  maze->Document.Walls = walls;
  maze->DrawMaze();
  // Run is enabled at the next idle moment.
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  return maze;
}

// Answers the run settings dialog with `s` and OK.
inline void AnswerRunDialog(FakeDialogs& dialogs, const RunSettings& s) {
  dialogs.whileShown = [s](QDialog& dialog) {
    auto& run = static_cast<TFRun&>(dialog);
    run.ComboBox1->setCurrentIndex(s.RunMode + 1);
    run.ComboBox2->setCurrentIndex(s.SearchAlgorithm);
    run.UpDown1->setValue(s.Speed);
    run.CheckBox1->setChecked(s.ShowStepMap != 0);
    run.Button1Click();
    return dialog.result();
  };
}

// Opens `path` through ファイル > 走行記録を開く: the one window that made, titled as a mouse view;
// null when it made none, or another, or showed a message.
inline TMDIChild* OpenRecordFromMenu(TMainForm& main, FakeDialogs& dialogs, const QString& path) {
  dialogs.openAnswers << FileChoice{path, 0};
  const qsizetype windows = Windows(main).Children().size();
  OpenRunRecordExecute(main);
  if (!dialogs.messages.isEmpty() || Windows(main).Children().size() != windows + 1) return nullptr;
  TMDIChild* opened = Windows(main).Children().last();
  return opened->windowTitle() == MouseViewTitle() ? opened : nullptr;
}

// Moves a timeline to `step`; true once its window shows that step.
inline bool ShowTimelineStep(RunTimeline& timeline, int step) {
  QSignalSpy shown(&timeline, &RunTimeline::stepShown);
  timeline.SetStep(step);
  timeline.ShowStep();
  return shown.wait(5000) && shown.last().at(0).toInt() == step;
}

}  // namespace kelvaro
