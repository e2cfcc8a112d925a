// The maze window.
#include "ui/child_win.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "picture/maze_picture.h"
#include "picture/run_picture.h"
#include "picture/wall_hit.h"
#include "ui/picture_view.h"
#include "ui/run_timeline.h"

namespace kelvaro {

namespace {

constexpr int kOuterWidth = 741;
constexpr int kOuterHeight = 763;

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A .maz name beside `original` that no file has yet: the original itself may be a .maz the
// program never writes (a 16x16 contest binary), and must not be offered for replacing.
QString FreshMazName(const QString& original) {
  const QFileInfo info(original);
  const QString base = info.dir().filePath(info.completeBaseName());
  QString name = base + QStringLiteral(".maz");
  for (int n = 1; QFileInfo::exists(name); ++n) name = QStringLiteral("%1-%2.maz").arg(base).arg(n);
  return name;
}

}  // namespace

QString MouseViewTitle() { return TMDIChild::tr("マウス内部情報"); }

QString NoNameTitle() { return TMDIChild::tr("NONAME"); }

TMDIChild::TMDIChild(RunState& run, const TAdachForm& engine, QWidget* parent)
    : QMdiSubWindow(parent), run_(run), engine_(engine), picture_(NewMazePicture()) {
  setAttribute(Qt::WA_DeleteOnClose);
  Image1 = new PictureView(picture_, this);
  setWidget(Image1);
  resize(kOuterWidth, kOuterHeight);
  connect(Image1, &PictureView::pressed, this, &TMDIChild::Image1MouseDown);
  // The zoom in the window's own menu, its keys anywhere in the window.
  QMenu* menu = systemMenu();
  if (menu) menu->addSeparator();
  for (QAction* zoom : {Image1->FitToWindow, Image1->ActualSize, Image1->ZoomIn, Image1->ZoomOut}) {
    zoom->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(zoom);
    if (menu) menu->addAction(zoom);
  }
}

void TMDIChild::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  if (!sized_) {
    sized_ = true;
    FitIntoArea();
  }
}

void TMDIChild::FitIntoArea() {
  // A window taller or wider than the area would hide its own scroll bars. Placed far to the
  // right (beside another), it keeps its width: the area scrolls to it.
  if (!mdiArea() || isMaximized()) return;
  const QSize room = mdiArea()->viewport()->size();
  const int top = std::clamp(y(), 0, room.height() / 2);
  resize(std::min(width(), std::max(room.width(), minimumSizeHint().width())),
         std::min(height(), std::max(room.height() - top, minimumSizeHint().height())));
}

void TMDIChild::setWindowTitle(const QString& title) {
  title_ = title;
  UpdateTitle();
}

void TMDIChild::SetRunOn(const QString& mazeTitle) {
  // The file's name alone: the folders would crowd the title bar.
  runOn_ = mazeTitle.contains('/') ? QFileInfo(mazeTitle).fileName() : mazeTitle;
  UpdateTitle();
}

void TMDIChild::SetModified(bool modified) {
  Modified = modified;
  UpdateTitle();
}

void TMDIChild::UpdateTitle() {
  QString shown = title_;
  if (!runOn_.isEmpty()) shown += QStringLiteral(" - ") + runOn_;
  // Qt shows the placeholder as "*" while the window is modified, and not at all otherwise.
  QMdiSubWindow::setWindowTitle(shown + QStringLiteral("[*]"));
  setWindowModified(Modified);
}

QString TMDIChild::ShownTitle() const {
  QString shown = QMdiSubWindow::windowTitle();
  return shown.replace(QStringLiteral("[*]"), Modified ? QStringLiteral("*") : QString());
}

MazeReadResult TMDIChild::ReadFile(const QString& path) { return ReadMazeFile(LocalPath(path)); }

void TMDIChild::LoadFile(const QString& path, const LoadedMaze& maze) {
  setWindowTitle(path);
  Document.FileKind = maze.fileKind;
  Document.Walls = maze.walls;
  Imported = maze.imported;
  // Four or fewer fit the settings, which the ask-to-apply question offers them to.
  if (maze.goals.size() > static_cast<size_t>(kMaxGoals))
    FileGoals.assign(maze.goals.begin(), maze.goals.end());
}

MazeSetup TMDIChild::Setup() const {
  MazeSetup setup = settings_ ? MazeSetup(*settings_) : MazeSetup(engine_.Values());
  if (!FileGoals.empty()) setup.Goal = FileGoals;
  return setup;
}

bool TMDIChild::NeedsName() const {
  const QString title = windowTitle();
  return IsMouseView || title == NoNameTitle() || title == MouseViewTitle() || Imported;
}

QString TMDIChild::SuggestedName() const {
  return Imported ? FreshMazName(windowTitle()) : windowTitle();
}

Result<void> TMDIChild::SaveFile(const QString& path) {
  Result<void> saved = SaveMazeFile(LocalPath(path), Document.Walls, Document.FileKind);
  if (saved) SetModified(false);
  return saved;
}

void TMDIChild::SavedAs(const QString& path) {
  setWindowTitle(path);
  Imported = false;
}

void TMDIChild::DrawMaze() {
  const MazeSetup setup = Setup();
  Image1->SetMazeSize(setup.MazeWidth, setup.MazeHeight);
  kelvaro::DrawMaze(picture_, Document, setup.Goal);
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

void TMDIChild::Paint(const std::function<void(QImage&)>& paint) {
  paint(picture_);
  Image1->update();
}

RunTimeline* TMDIChild::ShowTimeline(RunRecord record) {
  return Install(new RunTimeline(
      std::move(record),
      [this](const RunRecord& r, const RunMoment& moment, const RunPictureLayers& layers) {
        DrawRunMoment(picture_, r, moment, layers);
        Image1->update();
      }));
}

RunTimeline* TMDIChild::ShowTimeline(std::unique_ptr<TimelineSource> source) {
  return Install(new RunTimeline(std::move(source)));
}

RunTimeline* TMDIChild::Install(RunTimeline* timeline) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Taking the old content out keeps the picture view, which moves into the box.
  QWidget* old = widget() == Image1 ? nullptr : widget();
  setWidget(nullptr);
  column->addWidget(Image1, 1);
  timeline->setParent(box);
  column->addWidget(timeline);
  setWidget(box);
  delete old;  // an earlier timeline's box
  timeline_ = timeline;
  // Activating the window puts the keys on the slider.
  box->setFocusProxy(timeline->Slider);
  resize(width(), kOuterHeight + timeline->sizeHint().height());
  if (isVisible()) FitIntoArea();

  // The arrow keys and Home/End step through the run wherever the focus is in this window.
  const std::pair<int, std::function<void()>> keys[] = {
      {Qt::Key_Left, [timeline] { timeline->StepBy(-1); }},
      {Qt::Key_Right, [timeline] { timeline->StepBy(1); }},
      {Qt::Key_Home, [timeline] { timeline->SetStep(0); }},
      {Qt::Key_End, [timeline] { timeline->SetStep(timeline->LastStep()); }},
  };
  for (const auto& [key, action] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key), box);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, timeline, action);
  }
  return timeline;
}

void TMDIChild::Image1MouseDown(int x, int y) {
  if (const auto edge = WallEdgeAt(x, y)) {
    ToggleWallEdge(Document.Walls, *edge);
    SetModified(true);
  }
  DrawMaze();
}

void TMDIChild::FormClose() {
  // Any close stops a run, whichever window the run uses: it tests the flag after every wait
  // and so never touches a window that has gone.
  run_.Running = 0;
  QCoreApplication::processEvents();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  if (Modified && ConfirmClose && !ConfirmClose(*this)) {
    event->ignore();
    return;
  }
  FormClose();
  // Deleted on close: the window goes once control is back in an event loop.
  QMdiSubWindow::closeEvent(event);
  closed_ = event->isAccepted();
}

}  // namespace kelvaro
