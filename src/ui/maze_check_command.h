// The command "迷路検査": checks the contest rules over a maze window, marks every cell, wall and
// post at fault on its picture, lists each rule as kept or broken in a panel, and keeps a short
// status in the status bar (how many rules are broken) while the user goes on editing its walls.
// It reports; a maze that breaks a rule is no error.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "maze/maze_check.h"

class QDockWidget;
class QLabel;
class QListWidget;

namespace kelvaro {

class MainWindows;
class TMDIChild;

class MazeCheckCommand : public QObject {
  Q_OBJECT

 public:
  explicit MazeCheckCommand(MainWindows& main);

  // Checks the maze window a command takes (saying so when there is none) and keeps checking it.
  void Execute();
  // Checks the window again, if one is checked: the maze settings in force have changed.
  void Refresh() { Recheck(); }

  // The rules, one line each, and the figures that are information only.
  QDockWidget* Panel;
  QListWidget* Rules;
  // In the status bar while a window is checked.
  QLabel* Summary;

  // The window checked, until it closes or another is; and its latest check.
  TMDIChild* Checked() const { return maze_; }
  const std::optional<MazeCheck>& Latest() const { return check_; }

  // A rule's name, and how the summary words a check.
  static QString RuleText(MazeRule rule);
  static QString SummaryText(const MazeCheck& check);

 private:
  // Checks the window again with the goals in force and shows the result.
  void Recheck();
  void Forget();

  MainWindows& main_;
  QPointer<TMDIChild> maze_;
  std::optional<MazeCheck> check_;
};

}  // namespace kelvaro
