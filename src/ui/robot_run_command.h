// The command "ロボット走行": asks for the firmware, the robot, the seed and the time limit, runs
// the firmware in the simulated robot on the active maze window's maze, and shows the robot at its
// pose with its trail in a view beside it, paced from the dock; after the run the timeline scrubs
// it and a report box gives its facts. Closing the maze window, the view or the main window during
// the run ends the firmware without a report.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "robot/firmware/robot_record.h"
#include "robot/firmware/robot_run.h"
#include "robot/maze_geometry.h"
#include "robot/robot_description.h"
#include "ui/robot_record_view.h"
#include "ui/robot_run_dialog.h"
#include "ui/robot_run_session.h"

namespace kelvaro {

class MainWindows;
class RobotRunDock;
class TMDIChild;

class RobotRunCommand : public QObject {
  Q_OBJECT

 public:
  explicit RobotRunCommand(MainWindows& main);
  ~RobotRunCommand() override;

  void Execute();

  RobotRunDialog* Dialog;
  RobotRunDock* Dock;
  // The firmware runner to use; empty: the one installed beside the program.
  QString Runner;
  // The run in progress or the last one; none before.
  RobotRunSession* Current() const { return session_; }
  TMDIChild* View() const { return view_; }
  // The figure last drawn in the view, in the maze's millimetres.
  const robot::RobotFigure& ShownFigure() const { return shownFigure_; }

  // The report's text for these facts, in the user's words.
  static QString ReportText(const robot::RobotRunFacts& facts);
  // How the firmware's run ended, in the user's words (the command line's message, translated).
  static QString EndText(const robot::FirmwareEnd& end);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Repaint();
  void Finished();
  void Abandon();

  MainWindows& main_;
  QPointer<RobotRunSession> session_;
  QPointer<TMDIChild> maze_;
  QPointer<TMDIChild> view_;
  bool abandoned_ = false;
  std::shared_ptr<RobotScene> scene_;
  RobotTrail trail_;
  robot::RobotFigure shownFigure_;
};

}  // namespace kelvaro
