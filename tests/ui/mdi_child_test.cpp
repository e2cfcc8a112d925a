// The maze window: its size and picture, wall editing through real mouse presses, and its close,
// which clears the running flag and frees the window.
#include <QMdiArea>
#include <QPointer>
#include <QtTest>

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

QTEST_MAIN(MdiChildTest)
#include "mdi_child_test.moc"
