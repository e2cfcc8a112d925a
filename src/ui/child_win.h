// The maze window: one maze document, its retained picture and the drawing surface that shows it.
// Used for the user's mazes and for the mouse view window of a run.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/adach.h"
#include "maze/error.h"
#include "maze/maze_document.h"
#include "mazefile/maze_file.h"
#include "run/run_record.h"
#include "run/run_settings.h"

namespace kelvaro {

// The title of the window a run shows the mouse's knowledge in; Save treats it like an unnamed
// maze.
QString MouseViewTitle();
// The title of a new maze that has no file yet.
QString NoNameTitle();

class PictureView;
class RunTimeline;
class TimelineSource;

class TMDIChild : public QMdiSubWindow {
  Q_OBJECT

 public:
  // `run` is the main window's run state, whose flag a close clears; the goals to label come
  // from `engine` at every repaint.
  TMDIChild(RunState& run, const TAdachForm& engine, QWidget* parent = nullptr);

  PictureView* Image1 = nullptr;
  MazeDocument Document;
  // Read from a form the program never writes: Save must not replace the original file.
  bool Imported = false;
  // Walls edited since the window was opened or last saved; SetModified also marks the title.
  bool Modified = false;
  void SetModified(bool modified);

  // The title as the program reads it: the file's path, NoNameTitle() or MouseViewTitle(). The
  // title bar shows more: the maze a mouse view's run is on, and a mark for unsaved edits.
  void setWindowTitle(const QString& title);
  QString windowTitle() const { return title_; }
  // The maze a mouse view shows a run on, named in its title bar and the window menu.
  void SetRunOn(const QString& mazeTitle);
  // The title as the title bar shows it, mark included.
  QString ShownTitle() const;
  // Asked before a window with unsaved edits closes; false keeps it open.
  std::function<bool(TMDIChild&)> ConfirmClose;
  // A mouse view (a run's, or an opened record's) shows what a mouse knew, never a maze to run on;
  // a run's view belongs to the maze window it explored, which a command chosen in it uses.
  bool IsMouseView = false;
  QPointer<TMDIChild> ViewOf;
  // A maze window still open: what a run explores.
  bool IsMaze() const { return !IsMouseView && !closed_; }

  const QImage& Picture() const { return picture_; }

  // The document's file, kept with the document. Reading comes first and on its own, so that a
  // bad file leaves no window behind.
  static MazeReadResult ReadFile(const QString& path);
  // Takes the maze read from `path` (an absolute path), which names the window.
  void LoadFile(const QString& path, const LoadedMaze& maze);
  // The goals of a file that carried more than the settings' four, all of them; else empty, and
  // the window follows the settings.
  std::vector<int32_t> FileGoals;
  // Where the window reads the maze settings (the engine's values when never given).
  void UseSettings(const MazeValues* settings) { settings_ = settings; }
  // What a run, a mouse program and the pictures of this window use: the settings' size, and the
  // file's goals where it carried them, else the settings' four.
  MazeSetup Setup() const;
  // Save has to ask for a name: the maze is new, the mouse view, or imported (its original,
  // in a form the program never writes, must not be overwritten).
  bool NeedsName() const;
  // The name the save dialog offers: the window's own, or for an imported maze a new .maz beside
  // it.
  QString SuggestedName() const;
  // Writes the walls to `path` in the document's form; the edits count as saved when it works.
  Result<void> SaveFile(const QString& path);
  // The window now stands for the file `path` it was saved as.
  void SavedAs(const QString& path);

  void DrawMaze();
  void DrawRoute(const uint8_t* route, int32_t startCell, uint8_t startHeading, int32_t highlight);
  void DrawStepMap();
  void DrawMouse(int32_t cell, uint8_t heading);
  // Any other drawing on the picture, shown when it is done.
  void Paint(const std::function<void(QImage&)>& paint);

  // Puts a timeline over the steps of `record` under the picture (replacing any earlier one); the
  // picture keeps what it shows until a step is chosen.
  RunTimeline* ShowTimeline(RunRecord record);
  // The same over any record the timeline can scrub.
  RunTimeline* ShowTimeline(std::unique_ptr<TimelineSource> source);
  RunTimeline* Timeline() const { return timeline_; }

  // Wall editing: toggles the edge nearest to (x, y) of the drawing surface and repaints.
  void Image1MouseDown(int x, int y);
  void FormClose();
  // Closed windows are deleted only when control is back in the main event loop; a run nested in
  // the event handling must see them as gone before that.
  bool IsClosed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Shrinks the window to the room the area leaves it, so its scroll bars are in sight.
  void FitIntoArea();
  RunTimeline* Install(RunTimeline* timeline);

  void UpdateTitle();

  RunState& run_;
  QString title_;
  QString runOn_;
  const TAdachForm& engine_;
  const MazeValues* settings_ = nullptr;
  QImage picture_;
  RunTimeline* timeline_ = nullptr;
  bool closed_ = false;
  bool sized_ = false;
};

}  // namespace kelvaro
