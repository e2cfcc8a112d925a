// The maze window: one maze document, its retained picture and the drawing surface that shows it.
// Used for the user's mazes and for the mouse view window of a run.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QString>
#include <cstdint>
#include <functional>

#include "engine/adach.h"
#include "maze/maze_document.h"
#include "run/run_record.h"
#include "run/run_settings.h"

namespace kelvaro {

// The title of the window a run shows the mouse's knowledge in; Save treats it like an unnamed
// maze.
QString MouseViewTitle();

class PictureView;
class RunTimeline;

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
  // Walls edited since the window was opened or last saved.
  bool Modified = false;
  // Asked before a window with unsaved edits closes; false keeps it open.
  std::function<bool(TMDIChild&)> ConfirmClose;

  const QImage& Picture() const { return picture_; }

  void DrawMaze();
  void DrawRoute(const uint8_t* route, int32_t startCell, uint8_t startHeading, int32_t highlight);
  void DrawStepMap();
  void DrawMouse(int32_t cell, uint8_t heading);
  // Any other drawing on the picture, shown when it is done.
  void Paint(const std::function<void(QImage&)>& paint);

  // Puts a timeline over the steps of `record` under the picture (replacing any earlier one); the
  // picture keeps what it shows until a step is chosen.
  RunTimeline* ShowTimeline(RunRecord record);
  RunTimeline* Timeline() const { return timeline_; }

  // Wall editing: toggles the edge nearest to (x, y) of the drawing surface and repaints.
  void Image1MouseDown(int x, int y);
  void FormClose();
  // Closed windows are deleted only when control is back in the main event loop; a run nested in
  // the event handling must see them as gone before that.
  bool IsClosed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunState& run_;
  const TAdachForm& engine_;
  QImage picture_;
  RunTimeline* timeline_ = nullptr;
  bool closed_ = false;
};

}  // namespace kelvaro
