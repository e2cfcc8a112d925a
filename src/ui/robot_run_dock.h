// The robot run's dock under the maze windows: the speed (1× real time to as fast as possible),
// the run's controls with a 10 ms step beside the run controller's one-tick step, the simulated
// time, and the live plot of wheel speeds and sensor readings.
#pragma once

#include <QDockWidget>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolBar;

namespace kelvaro {

class RobotPlot;

class RobotRunDock : public QDockWidget {
  Q_OBJECT

 public:
  // `pause`, `step` and `stop` are the run controller's own actions.
  RobotRunDock(QAction& pause, QAction& step, QAction& stop, QWidget* parent = nullptr);

  QComboBox* SpeedBox;
  QAction* Step10Action;  // 10 ms, then paused
  QLabel* TimeLabel;
  RobotPlot* Plot;
  QPlainTextEdit* Output;  // what the firmware printed

  // The chosen speed as a multiple of real time; RobotRunSession::kFastest for as fast as it goes.
  double Speed() const;
  // The 10 ms step acts only while a robot run is in progress.
  void SetRunning(bool running);
  void ShowTime(long long tick);
  // A tick as the dock and the status bar show it: "1.234 秒 (1234 ティック)".
  static QString TimeText(long long tick);
  // Adds what the firmware printed; a new run clears it.
  void AppendOutput(const QString& text);

 signals:
  void speedChosen(double timesRealTime);
};

}  // namespace kelvaro
