// The maze window.
#include "ui/child_win.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "maze/wall_hit.h"
#include "ui/maze_drawing.h"
#include "ui/picture_view.h"

namespace kelvaro {

namespace {
constexpr int kOuterWidth = 741;
constexpr int kOuterHeight = 763;
}  // namespace

QString MouseViewTitle() { return TMDIChild::tr("マウス内部情報"); }

TMDIChild::TMDIChild(RunState& run, const TAdachForm& engine, QWidget* parent)
    : QMdiSubWindow(parent), run_(run), engine_(engine), picture_(NewMazePicture()) {
  setAttribute(Qt::WA_DeleteOnClose);
  Image1 = new PictureView(picture_, this);
  setWidget(Image1);
  resize(kOuterWidth, kOuterHeight);
  connect(Image1, &PictureView::pressed, this, &TMDIChild::Image1MouseDown);
}

void TMDIChild::DrawMaze() {
  kelvaro::DrawMaze(picture_, Document, engine_.Goal);
  Image1->update();
}

void TMDIChild::DrawRoute(const uint8_t* route, int32_t startCell, uint8_t startHeading,
                          int32_t highlight) {
  kelvaro::DrawRoute(picture_, route, startCell, startHeading, highlight);
  Image1->update();
}

void TMDIChild::DrawStepMap() {
  kelvaro::DrawStepMap(picture_, Document);
  Image1->update();
}

void TMDIChild::DrawMouse(int32_t cell, uint8_t heading) {
  kelvaro::DrawMouse(picture_, cell, heading);
  Image1->update();
}

void TMDIChild::Image1MouseDown(int x, int y) {
  if (const auto edge = WallEdgeAt(x, y)) ToggleWallEdge(Document.Walls, *edge);
  DrawMaze();
}

void TMDIChild::FormClose() {
  // Any close stops a run, whichever window the run uses: it tests the flag after every wait
  // and so never touches a window that has gone.
  run_.Running = 0;
  QCoreApplication::processEvents();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  FormClose();
  // Deleted on close: the window goes once control is back in an event loop.
  QMdiSubWindow::closeEvent(event);
  closed_ = event->isAccepted();
}

}  // namespace kelvaro
