// The maze check command: every fault marked on the checked window's picture, each rule listed as
// kept or broken, and the status following the user's wall edits.
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "fake_dialogs.h"
#include "picture/check_marks.h"
#include "picture/maze_layers.h"
#include "picture/picture_geometry.h"
#include "program_windows.h"
#include "ui/maze_check_command.h"
#include "ui/picture_view.h"

using namespace kelvaro;

namespace {

void SetWall(WallMap& walls, int x, int y, uint8_t side, bool on) {
  const auto set = [on](uint8_t& w, uint8_t bits) { w = on ? (w | bits) : (w & ~bits); };
  set(walls[CellIndex(x, y)], side);
  const auto [dx, dy] = side == kNorth   ? std::pair(0, 1)
                        : side == kEast  ? std::pair(1, 0)
                        : side == kSouth ? std::pair(0, -1)
                                         : std::pair(-1, 0);
  const int nx = x + dx, ny = y + dy;
  if (nx >= 0 && ny >= 0 && nx < kColumns && ny < kColumns)
    set(walls[CellIndex(nx, ny)], side == kNorth   ? kSouth
                                  : side == kEast  ? kWest
                                  : side == kSouth ? kNorth
                                                   : kEast);
}

// The middle of one side of a cell on the picture.
PicturePoint SideMiddle(int x, int y, uint8_t side) {
  const int u = 2 * x + 1, v = 2 * y + 1;
  if (side == kNorth) return LatticePoint(u, v + 1);
  if (side == kEast) return LatticePoint(u + 1, v);
  if (side == kSouth) return LatticePoint(u, v - 1);
  return LatticePoint(u - 1, v);
}

// A pixel of the tint over a dark cell: orange, not the background, a wall or a visited mark.
bool Tinted(const QColor& c) { return c.blue() == 0 && c.red() > c.green() && c.green() > 0; }

}  // namespace

Q_DECLARE_METATYPE(std::function<void(WallMap&)>)
Q_DECLARE_METATYPE(MazeRule)

class MazeCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();
  void faultsAreMarkedWhereTheyAre_data();
  void faultsAreMarkedWhereTheyAre();
  void statusFollowsWallEdits();
  void goalAreaFollowsTheMazeSettings();

 private:
  // A new 16x16 maze window (boundary and start walls only) changed by `edit`, then checked.
  TMDIChild* CheckedMaze(const std::function<void(WallMap&)>& edit);
  MazeCheckCommand& Command() { return *main_->findChild<MazeCheckCommand*>(); }

  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
};

void MazeCheckTest::init() {
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 900));
  SetGoalAndSize(*forms_, 7, 7, 16);
}

void MazeCheckTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
}

TMDIChild* MazeCheckTest::CheckedMaze(const std::function<void(WallMap&)>& edit) {
  WallMap walls = NewMazeWalls(16, 16);
  edit(walls);
  TMDIChild* maze = NewMazeWindow(*main_, walls);
  Control(*main_, "CheckMaze1")->trigger();
  return maze;
}

void MazeCheckTest::faultsAreMarkedWhereTheyAre_data() {
  QTest::addColumn<std::function<void(WallMap&)>>("edit");
  QTest::addColumn<MazeRule>("rule");
  QTest::addColumn<QPoint>("at");  // a pixel of the fault's mark
  QTest::addColumn<bool>("tint");  // a cell's tint rather than a wall's or post's colour
  const auto point = [](PicturePoint p) { return QPoint(p.x, p.y); };
  QTest::newRow("boundary opened")
      << std::function<void(WallMap&)>([](WallMap& w) { SetWall(w, 0, 5, kWest, false); })
      << MazeRule::kClosedBoundary << point(SideMiddle(0, 5, kWest)) << false;
  QTest::newRow("cell walled in") << std::function<void(WallMap&)>([](WallMap& w) {
    for (const uint8_t side : kDirections) SetWall(w, 4, 5, side, true);
  }) << MazeRule::kEveryCellReachable
                                  << point(CellCentrePoint(4, 5)) << true;
  QTest::newRow("start opened east")
      << std::function<void(WallMap&)>([](WallMap& w) { SetWall(w, 0, 0, kEast, false); })
      << MazeRule::kStartOpenNorthOnly << point(SideMiddle(0, 0, kEast)) << false;
  QTest::newRow("wall inside the goal")
      << std::function<void(WallMap&)>([](WallMap& w) { SetWall(w, 7, 7, kEast, true); })
      << MazeRule::kGoalOneEntrance << point(SideMiddle(7, 7, kEast)) << false;
  // The new maze has no inner walls: its posts stand bare. The ring passes right of the post.
  const PicturePoint post = LatticePoint(6, 6);
  QTest::newRow("bare post") << std::function<void(WallMap&)>([](WallMap&) {})
                             << MazeRule::kPostsHaveWalls << QPoint(post.x + 7, post.y) << false;
}

void MazeCheckTest::faultsAreMarkedWhereTheyAre() {
  QFETCH(std::function<void(WallMap&)>, edit);
  QFETCH(MazeRule, rule);
  QFETCH(QPoint, at);
  QFETCH(bool, tint);
  TMDIChild* maze = CheckedMaze(edit);
  QCOMPARE(Command().Checked(), maze);
  QVERIFY(Command().Latest());
  QVERIFY(!Command().Latest()->Rule(rule).pass);

  const QColor shown = maze->Picture().pixelColor(at);
  if (tint) {
    QVERIFY2(Tinted(shown), qPrintable(shown.name()));
  } else {
    QCOMPARE(shown, kFaultColour);
  }
  // The panel lists the rule as broken, with what is at fault.
  const int row = static_cast<int>(rule) - 1;
  QListWidgetItem* line = Command().Rules->item(row);
  QVERIFY(line);
  QVERIFY(!line->data(Qt::UserRole).toBool());
  QVERIFY2(line->text().contains(MazeCheckCommand::RuleText(rule)), qPrintable(line->text()));
  QVERIFY(Command().Panel->isVisible());
}

void MazeCheckTest::statusFollowsWallEdits() {
  const PicturePoint gap = SideMiddle(0, 5, kWest);
  TMDIChild* maze = CheckedMaze([](WallMap& w) { SetWall(w, 0, 5, kWest, false); });
  QVERIFY(Command().Summary->isVisible());
  const QString before = Command().Summary->text();
  QCOMPARE(before, MazeCheckCommand::SummaryText(*Command().Latest()));
  QVERIFY(!Command().Latest()->Rule(MazeRule::kClosedBoundary).pass);

  // The user closes the gap with a click on it, as on any wall.
  emit maze->Image1->pressed(gap.x, gap.y);
  QVERIFY(IsWalled(maze->Document.Walls[CellIndex(0, 5)], kWest));
  QVERIFY(Command().Latest()->Rule(MazeRule::kClosedBoundary).pass);
  QVERIFY(Command().Rules->item(0)->data(Qt::UserRole).toBool());
  QCOMPARE(Command().Summary->text(), MazeCheckCommand::SummaryText(*Command().Latest()));
  QVERIFY(Command().Summary->text() != before);
  QCOMPARE(maze->Picture().pixelColor(gap.x, gap.y), kWallColour);
  // The other faults stay marked after the repaint.
  const PicturePoint post = LatticePoint(6, 6);
  QCOMPARE(maze->Picture().pixelColor(post.x + 7, post.y), kFaultColour);

  // And opening it again breaks the rule again.
  emit maze->Image1->pressed(gap.x, gap.y);
  QVERIFY(!Command().Latest()->Rule(MazeRule::kClosedBoundary).pass);
  QCOMPARE(Command().Summary->text(), before);

  // A closed window is checked no more.
  maze->Modified = false;
  maze->close();
  QTRY_VERIFY(!Command().Checked());
  QVERIFY(!Command().Summary->isVisible());
}

void MazeCheckTest::goalAreaFollowsTheMazeSettings() {
  // An 8x8 maze judges its goal cells; an open cell's four sides are all entrances.
  SetGoalAndSize(*forms_, 3, 3, 8);
  NewMazeWindow(*main_, NewMazeWalls(8, 8));
  Control(*main_, "CheckMaze1")->trigger();
  const auto entrancesAt = [this](int x, int y) {
    const RuleResult& rule = Command().Latest()->Rule(MazeRule::kGoalOneEntrance);
    return rule.walls.size() == 4 &&
           std::all_of(rule.walls.begin(), rule.walls.end(),
                       [&](const CellSide& w) { return w.x == x && w.y == y; });
  };
  QVERIFY(entrancesAt(3, 3));
  // The settings change under the checked window: it is checked again at once.
  SetGoalAndSize(*forms_, 5, 2, 8);
  QVERIFY(entrancesAt(5, 2));
}

QTEST_MAIN(MazeCheckTest)
#include "maze_check_test.moc"
