// What a command sees of the main window: the run's view of it, plus the maze windows it chooses
// from, the mouse view it opens, the run controller, the pacing timer, the status bar and the
// settings file. The main window implements it; the commands in other files reach the main window
// through this alone, so its controls and handlers stay its own.
#pragma once

#include <QList>
#include <QString>

#include "ui/run_windows.h"

class QMainWindow;
class QStatusBar;
class QTimer;

namespace kelvaro {

class FastRunView;
class RunController;
class TFRun;
class TMDIChild;

class MainWindows : public RunWindows {
 public:
  // The main window itself: the parent of a command's dialogs and docks.
  virtual QMainWindow& Frame() = 0;
  virtual QStatusBar& Status() = 0;
  // The pacing timer a run that paces itself ticks on.
  virtual QTimer& Ticks() = 0;
  virtual RunController& Runs() = 0;
  virtual TFRun& RunDialog() = 0;
  virtual QString SettingsPath() const = 0;
  // The contest times line and the motion profile and rules runs are timed and scored under.
  virtual const FastRunView& Contest() const = 0;

  // The window the user is in, if it is a maze or mouse view window.
  virtual TMDIChild* ActiveChild() const = 0;
  // The maze window a command such as Run takes: the active one, the one the active mouse view
  // belongs to, else the maze window active last; never a mouse view. Null when there is none.
  virtual TMDIChild* MazeWindow() const = 0;
  // The same, saying so when there is none.
  virtual TMDIChild* MazeWindowOrSay() = 0;
  // The open maze and mouse view windows, oldest first.
  virtual QList<TMDIChild*> Children() const = 0;

  // The maze window the next steps of a run read (set as a run starts or a save redirects it).
  virtual void SetExploredMaze(TMDIChild* maze) = 0;
  // A new mouse view window, shown, titled as one and naming what it shows a run on.
  virtual TMDIChild* CreateMouseView(const QString& runOn) = 0;
  // The mouse view of a run on `maze`: placed beside it, belonging to it, and the one the run
  // draws in (MouseView()). The caller has closed any earlier one.
  virtual TMDIChild* OpenMouseViewBeside(TMDIChild& maze) = 0;

 protected:
  ~MainWindows() = default;
};

}  // namespace kelvaro
