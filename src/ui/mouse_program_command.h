// The command "マウスプログラム走行": asks for the program and its limits, starts it, opens the
// mouse view window beside the active maze window and the log, and shows the run until it ends:
// then the report box and the path on the maze window. Closing the maze window, the mouse view or
// the main window during the run ends the program.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/mouse_program_run.h"
#include "ui/mouse_program_settings.h"

class QLabel;

namespace kelvaro {

class MouseLogDock;
class MouseProgramDialog;
class MainWindows;
class TMDIChild;

class MouseProgramCommand : public QObject {
  Q_OBJECT

 public:
  explicit MouseProgramCommand(MainWindows& main);
  ~MouseProgramCommand() override;

  void Execute();

  MouseProgramDialog* Dialog;
  MouseLogDock* Log;
  QLabel* ClockLine;  // in the status bar: the contest clock and the run in progress
  // The run in progress or the last one (its marks give the view's tool tips); none before.
  MouseProgramRun* Current() const { return run_; }
  TMDIChild* View() const { return view_; }
  TMDIChild* Maze() const { return maze_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Repaint();
  void Finished();
  QString ReportText() const;
  void TimeAsContest(MouseProgramRun& run);
  void ShowClock();

  MainWindows& main_;
  MouseProgramChoice last_;
  QPointer<MouseProgramRun> run_;
  QPointer<TMDIChild> maze_;
  QPointer<TMDIChild> view_;
};

// Cells from half steps: "12" or "12.5".
QString CellsText(int64_t halfSteps);
// The status bar's distance moved: "12.5区画".
QString TravelledText(int64_t halfSteps);

}  // namespace kelvaro
