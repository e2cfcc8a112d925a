// The log window of mouse program runs: a dock under the maze windows with what the program wrote
// to stderr, Kelvaro's notes (invalid commands with their line numbers, pauses, resets, the end of
// the run) and the run's controls. A dock rather than a maze-area child, so that it never becomes
// the active maze window that Save and the run commands work on, and stays visible whatever the
// arrangement of the maze windows.
#pragma once

#include <QDockWidget>

class QAction;
class QPlainTextEdit;
class QToolBar;

namespace kelvaro {

class MouseLogDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit MouseLogDock(QWidget* parent = nullptr);

  QPlainTextEdit* Text;
  QToolBar* Controls;
  QAction* PauseAction;  // checked while paused
  QAction* StopAction;
  QAction* ResetAction;
  QAction* CopyAction;  // the whole log to the clipboard
  QAction* ClearAction;

  // One line; Kelvaro's own notes stand out from the program's output.
  void Append(const QString& text, bool ownNote);
  // The controls act only while a run is in progress.
  void SetRunning(bool running);
};

}  // namespace kelvaro
