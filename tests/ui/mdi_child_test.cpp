// The maze window: its size and picture, wall editing through real mouse presses, and its close,
// which clears the running flag and frees the window.
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "picture/maze_picture.h"
#include "ui/child_win.h"
#include "ui/picture_view.h"

using namespace kelvaro;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class MdiChildTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void newWindowShowsItsWhitePictureUnscaled();
  void pressTogglesBothSidesAndRepaints_data();
  void pressTogglesBothSidesAndRepaints();
  void closeClearsRunningAndFreesTheWindow();
  void startCellShowsFirst_data();
  void startCellShowsFirst();
  void pressHitsTheEdgeUnderItAtAnyZoom_data();
  void pressHitsTheEdgeUnderItAtAnyZoom();
  void titleMarksUnsavedEditsAndNamesTheRunsMaze();

 private:
  RunState run_;
  TAdachForm engine_;
  QMdiArea* area_ = nullptr;
  TMDIChild* child_ = nullptr;
};

void MdiChildTest::init() {
  run_ = {};
  engine_.Goal = {CellIndex(16, 16), CellIndex(16, 16), CellIndex(16, 16), CellIndex(16, 16)};
  area_ = new QMdiArea;
  area_->resize(1000, 900);
  child_ = new TMDIChild(run_, engine_);
  area_->addSubWindow(child_);
  child_->show();
  area_->show();
  QVERIFY(QTest::qWaitForWindowExposed(area_));
}

void MdiChildTest::cleanup() { delete area_; }

void MdiChildTest::newWindowShowsItsWhitePictureUnscaled() {
  QCOMPARE(child_->size(), QSize(741, 763));
  QImage white(kPictureSize, kPictureSize, QImage::Format_RGB32);
  white.fill(Qt::white);
  QCOMPARE(child_->Picture().convertToFormat(QImage::Format_RGB32), white);

  child_->Document.Walls = NewMazeWalls(kColumns, kColumns);
  child_->DrawMaze();
  const QImage shown = child_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QVERIFY(shown.width() >= kPictureSize && shown.height() >= kPictureSize);
  QCOMPARE(shown.copy(0, 0, kPictureSize, kPictureSize), child_->Picture());
}

void MdiChildTest::pressTogglesBothSidesAndRepaints_data() {
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
  QTest::newRow("right with shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
  QTest::newRow("middle with ctrl")
      << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// A press on the line between cells (1,0) and (1,1) adds the wall on both sides and the shown
// picture has it; a second press takes it away again.
void MdiChildTest::pressTogglesBothSidesAndRepaints() {
  QFETCH(Qt::MouseButton, button);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  const WallMap start = NewMazeWalls(kColumns, kColumns);
  child_->Document.Walls = start;
  child_->DrawMaze();
  const QPoint onEdge(GridPos(1) + 2 + 6, 722 - GridPos(1));  // along the edge, clear of posts
  const auto shownColour = [&] { return child_->Image1->grab().toImage().pixel(onEdge); };
  QCOMPARE(shownColour(), qRgb(0, 0, 0));
  QCoreApplication::processEvents();
  PaintCounter paints(child_->Image1);

  QTest::mouseClick(child_->Image1, button, modifiers, QPoint(35, 700));
  WallMap want = start;
  want[CellIndex(1, 1)] |= kSouth;
  want[CellIndex(1, 0)] |= kNorth;
  QCOMPARE(child_->Document.Walls, want);
  QCoreApplication::processEvents();
  QVERIFY(paints.count > 0);
  QCOMPARE(shownColour(), qRgb(255, 0, 0));

  QTest::mouseClick(child_->Image1, button, modifiers, QPoint(35, 700));
  QCOMPARE(child_->Document.Walls, start);
  QCOMPARE(shownColour(), qRgb(0, 0, 0));
}

void MdiChildTest::closeClearsRunningAndFreesTheWindow() {
  run_.Running = 1;
  const QPointer<TMDIChild> ref = child_;
  QVERIFY(child_->close());
  QCOMPARE(run_.Running, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(ref.isNull());
  QVERIFY(area_->subWindowList().isEmpty());
}

void MdiChildTest::startCellShowsFirst_data() {
  QTest::addColumn<int>("cells");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("fit");
  QTest::addColumn<bool>("wholeMaze");  // the far corner shows too
  // A window in a 1366x768 screen's main window with the log dock open.
  QTest::newRow("32x32, short window") << 32 << QSize(700, 420) << false << false;
  QTest::newRow("16x16, short window") << 16 << QSize(700, 420) << false << true;
  QTest::newRow("16x16, full size") << 16 << QSize(741, 763) << false << true;
  QTest::newRow("32x32 fitted") << 32 << QSize(500, 420) << true << true;
  QTest::newRow("16x16 fitted") << 16 << QSize(300, 700) << true << true;
}

// However small the window, it opens on the start cell: scrolled down to the bottom-left corner,
// or fitted; a 16x16 maze opens on its own cells, not on the empty canvas above them.
void MdiChildTest::startCellShowsFirst() {
  QFETCH(int, cells);
  QFETCH(QSize, size);
  QFETCH(bool, fit);
  QFETCH(bool, wholeMaze);
  engine_.MazeWidth = engine_.MazeHeight = cells;
  delete child_;
  child_ = new TMDIChild(run_, engine_);
  area_->addSubWindow(child_);
  child_->resize(size);
  child_->Document.Walls = NewMazeWalls(cells, cells);
  child_->DrawMaze();
  child_->show();
  child_->Image1->SetFitToWindow(fit);
  QCoreApplication::processEvents();
  PictureView& view = *child_->Image1;
  const QImage shown = view.grab().toImage();
  const auto showsPicture = [&](PicturePoint p) {
    const QPoint at = view.ToView(p);
    return view.ShownRect().contains(at) && shown.pixel(at) == child_->Picture().pixel(p.x, p.y);
  };
  // The start cell's west wall and its "S".
  QVERIFY(showsPicture({GridLineX(0), CellCentrePoint(0, 0).y}));
  QVERIFY(showsPicture(CellCentrePoint(0, 0)));
  const PicturePoint farCorner{GridLineX(cells) - 1, GridLineY(cells) + 1};
  QCOMPARE(showsPicture(farCorner), wholeMaze);
  // Where the whole maze shows, nothing of the canvas above its north wall takes room.
  if (wholeMaze && !fit) QVERIFY(view.ToView({0, GridLineY(cells) - 3}).y() <= 1);
}

void MdiChildTest::pressHitsTheEdgeUnderItAtAnyZoom_data() {
  QTest::addColumn<double>("scale");  // 0: fitted to the window
  QTest::newRow("half") << 0.5;
  QTest::newRow("three quarters") << 0.75;
  QTest::newRow("fitted") << 0.0;
  QTest::newRow("one and a half") << 1.5;
  QTest::newRow("double") << 2.0;
}

// The press lands on the edge under the pointer at every zoom, and the window shows the wall
// where the picture has it.
void MdiChildTest::pressHitsTheEdgeUnderItAtAnyZoom() {
  QFETCH(double, scale);
  child_->resize(600, 500);
  child_->Document.Walls = {};
  child_->DrawMaze();
  if (scale == 0.0) {
    child_->Image1->SetFitToWindow(true);
  } else {
    child_->Image1->SetScale(scale);
    // A zoom keeps the middle of the window where it is; the start corner is brought back.
    child_->Image1->ShowStartCorner();
  }
  QCoreApplication::processEvents();
  PictureView& view = *child_->Image1;
  // The west side of (3,2), the lattice point on its middle.
  const PicturePoint onEdge = LatticePoint(6, 5);
  const QPoint at = view.ToView(onEdge);
  QVERIFY(view.ShownRect().contains(at));
  QTest::mouseClick(&view, Qt::LeftButton, {}, at);
  QVERIFY(IsWalled(child_->Document.Walls[CellIndex(3, 2)], kWest));
  QVERIFY(IsWalled(child_->Document.Walls[CellIndex(2, 2)], kEast));
  QCOMPARE(std::count_if(child_->Document.Walls.begin(), child_->Document.Walls.end(),
                         [](uint8_t w) { return w != 0; }),
           2);
  QCoreApplication::processEvents();
  QCOMPARE(view.grab().toImage().pixel(at), qRgb(255, 0, 0));
}

// An edit puts a mark in the title bar, a save takes it away; the title the program reads is
// the file's path throughout. A mouse view names the maze its run is on.
void MdiChildTest::titleMarksUnsavedEditsAndNamesTheRunsMaze() {
  QTemporaryDir dir;
  const QString path = dir.filePath("maze.maz");
  child_->setWindowTitle(path);
  QCOMPARE(child_->ShownTitle(), path);
  child_->Image1MouseDown(35, 700);
  QVERIFY(child_->isWindowModified());
  QCOMPARE(child_->ShownTitle(), path + "*");
  QCOMPARE(child_->windowTitle(), path);
  QVERIFY(child_->SaveFile(path));
  QVERIFY(!child_->isWindowModified());
  QCOMPARE(child_->ShownTitle(), path);

  child_->setWindowTitle(MouseViewTitle());
  child_->SetRunOn(path);
  QCOMPARE(child_->windowTitle(), MouseViewTitle());
  QCOMPARE(child_->ShownTitle(), MouseViewTitle() + " - maze.maz");
}

QTEST_MAIN(MdiChildTest)
#include "mdi_child_test.moc"
