// The contest times in the desktop program: the status bar's line after a run, the menu toggle that
// draws the fastest route with diagonals on the maze window, and the motion profile setting kept
// in the settings file.
#include "ui/fast_run_view.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_dialogs.h"
#include "motion/contest_times.h"
#include "motion/profile_file.h"
#include "picture/maze_picture.h"
#include "program_windows.h"
#include "run/exploration_run.h"
#include "run/first_goal_host.h"
#include "run/tracking_host.h"
#include "test_files.h"
#include "ui/program_forms.h"

using namespace kelvaro;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);

// A staircase to the north-east of a 4x4 maze, the only way from the start to the goal (3,3):
// along walls the run turns in every cell, with diagonals it cuts across them.
WallMap Staircase() {
  WallMap w{};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (const uint8_t side : kDirections) AddWall(w, CellIndex(x, y), side);
  RemoveWall(w, CellIndex(0, 0), kNorth);
  RemoveWall(w, CellIndex(0, 1), kEast);
  RemoveWall(w, CellIndex(1, 1), kNorth);
  RemoveWall(w, CellIndex(1, 2), kEast);
  RemoveWall(w, CellIndex(2, 2), kNorth);
  RemoveWall(w, CellIndex(2, 3), kEast);
  return w;
}

// Picture points by the half cells they stand on.
QPoint NorthSide(int x, int y) { return {CellCentre(x, y).x(), GridLineY(y + 1)}; }
QPoint WestSide(int x, int y) { return {GridLineX(x), CellCentre(x, y).y()}; }

// The points the route with diagonals passes on the staircase, and the corner cells' centres it
// cuts past (the route along walls, blue, goes through them).
const std::vector<QPoint> kDiagonalPoints = {NorthSide(0, 0), WestSide(1, 1),  NorthSide(1, 1),
                                             WestSide(2, 2),  NorthSide(2, 2), WestSide(3, 3)};
const std::vector<QPoint> kCutCorners = {CellCentre(1, 1), CellCentre(2, 2)};

// The line the status bar must show after the run on `walls`, its times and sheet worked out
// headlessly.
QString ExpectedLine(const WallMap& walls, const motion::MotionProfile& profile,
                     const motion::ContestRules& rules = motion::AllJapanRules()) {
  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 4;
  engine.Goal.assign(kMaxGoals, CellIndex(3, 3));
  RunSettings settings;
  settings.SearchAlgorithm = 2;
  ResetEngineForRun(engine, settings);
  TrackingHost host(walls);
  FirstGoalHost firstGoal(host, engine.Goal);
  RunExploration(engine, firstGoal);
  motion::FastRoutePlanner planner(profile);
  const motion::ContestTimes t = motion::EvaluateRun(planner, engine, host.Track(), walls);
  const motion::ContestSheet sheet =
      motion::ExplorationSheet(rules, profile, host.Track(), firstGoal.FirstGoalSteps(), t);
  return QStringLiteral("%1: 探索時間 %2 s　最短走行 %3 s　斜め走行 %4 s　%5")
      .arg(ProfileDisplayName(profile),
           QString::fromStdString(motion::FormatSeconds(t.search.seconds)),
           QString::fromStdString(motion::FormatSeconds(t.known.orthogonal)),
           QString::fromStdString(motion::FormatSeconds(t.known.diagonal)),
           ContestSheetText(sheet, true));
}

}  // namespace

class FastRunViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();
  void timesLineShowsTheRunsTimesAndTheReportKeepsItsTexts();
  void toggleDrawsTheDiagonalRouteAndTakesItAway();
  void profileFileTimesTheRunAndIsKeptInTheSettingsFile();
  void presetsAreNamedInTheDisplayLanguage();
  void lineShowsOnlyWithTheRunsWindows();

 private:
  void Start();
  TMDIChild* Maze(const WallMap& walls);
  void RunOn(TMDIChild* maze);
  QString Line() const { return Control<FastRunView>(*main_, "RunTimes")->TimesLine->text(); }

  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
};

void FastRunViewTest::init() { Start(); }

void FastRunViewTest::Start() {
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 900));
  SetGoalAndSize(*forms_, 3, 3, 4);
  QVERIFY(dialogs_->messages.isEmpty());
}

void FastRunViewTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
  QFile::remove(dir_.filePath("kelvaro.ini"));
}

TMDIChild* FastRunViewTest::Maze(const WallMap& walls) { return NewMazeWindow(*main_, walls); }

// A run at full speed with search algorithm 2 on `maze`.
void FastRunViewTest::RunOn(TMDIChild* maze) {
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(maze);
  RunSettings settings;
  settings.RunMode = 1;
  settings.SearchAlgorithm = 2;
  settings.Speed = 10;
  AnswerRunDialog(*dialogs_, settings);
  Control(*main_, "Run")->trigger();
}

void FastRunViewTest::timesLineShowsTheRunsTimesAndTheReportKeepsItsTexts() {
  QCOMPARE(Line(), QString());
  RunOn(Maze(Staircase()));
  // A 4x4 maze is timed by the classic preset.
  QCOMPARE(Line(), ExpectedLine(Staircase(), motion::ClassicProfile()));
  // The preset's name in the display language.
  QVERIFY2(Line().startsWith("クラシック: "), qPrintable(Line()));
  // The status bar's message and the report are what they always were.
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports.first().first(), QStringLiteral("探索終了"));
  const QRegularExpression report(QStringLiteral("^探索歩数 \\d+歩\n\n最短経路 6歩5折$"));
  QVERIFY2(report.match(dialogs_->reports.first().last()).hasMatch(),
           qPrintable(dialogs_->reports.first().last()));
  QVERIFY(main_->statusBar()->currentMessage().endsWith("歩"));
  QVERIFY(main_->statusBar()->isAncestorOf(Control<FastRunView>(*main_, "RunTimes")->TimesLine));
  QVERIFY(Control<FastRunView>(*main_, "RunTimes")->TimesLine->isVisible());
  // The sheet: run 1 the search to the goal, run 2 the fast run, scored by the rules chosen.
  QVERIFY2(Line().contains(QStringLiteral("alljapan: ベストスコア ")) &&
               Line().contains(QStringLiteral("1 探索 ")) &&
               Line().contains(QStringLiteral("2 最短 ")),
           qPrintable(Line()));
  Control(*main_, "Rules_apec")->trigger();
  RunOn(Maze(Staircase()));
  QCOMPARE(Line(), ExpectedLine(Staircase(), motion::ClassicProfile(), motion::ApecRules()));
  QVERIFY(Line() != ExpectedLine(Staircase(), motion::ClassicProfile()));
}

void FastRunViewTest::toggleDrawsTheDiagonalRouteAndTakesItAway() {
  QAction& toggle = *Control<FastRunView>(*main_, "RunTimes")->ShowDiagonalRoute;
  QVERIFY(toggle.isCheckable() && !toggle.isChecked());
  TMDIChild* maze = Maze(Staircase());
  RunOn(maze);
  const QImage plain = maze->Picture();
  for (const QPoint p : kDiagonalPoints) QVERIFY(plain.pixelColor(p) != kMagenta);

  toggle.trigger();
  for (const QPoint p : kDiagonalPoints) QCOMPARE(maze->Picture().pixelColor(p), kMagenta);
  for (const QPoint p : kCutCorners) QCOMPARE(maze->Picture().pixelColor(p), kBlue);
  toggle.trigger();
  QCOMPARE(maze->Picture(), plain);

  // On before a run: the run ends with the route drawn.
  toggle.trigger();
  RunOn(maze);
  QCOMPARE(dialogs_->reports.size(), 2);
  for (const QPoint p : kDiagonalPoints) QCOMPARE(maze->Picture().pixelColor(p), kMagenta);

  // Once the window has drawn something else the toggle leaves it alone.
  maze->DrawMaze();
  const QImage redrawn = maze->Picture();
  toggle.trigger();
  QCOMPARE(maze->Picture(), redrawn);
  toggle.trigger();
  QCOMPARE(maze->Picture(), redrawn);
}

void FastRunViewTest::profileFileTimesTheRunAndIsKeptInTheSettingsFile() {
  const QString ini = dir_.filePath("kelvaro.ini");
  const QString slow = dir_.filePath("slow.toml");
  const QString bad = dir_.filePath("bad.toml");
  WriteAll(slow, "name = \"slow mouse\"\n[search]\nspeed_mm_s = 100\n");
  WriteAll(bad, "[search]\nspeed = 100\n");
  FastRunView& view = *Control<FastRunView>(*main_, "RunTimes");
  QVERIFY(view.PresetProfile->isChecked() && !view.ChooseProfile->isChecked());

  // A file that does not read is refused when chosen, as is a cancelled choice.
  dialogs_->openAnswers << FileChoice{bad, 0} << std::nullopt;
  view.ChooseProfile->trigger();
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages.first().contains("speed"), qPrintable(dialogs_->messages.first()));
  // In the display language, naming the file, the line and the key.
  QCOMPARE(dialogs_->messages.first(),
           QStringLiteral("%1: 2 行目: 知らないキー search.speed です").arg(bad));
  view.ChooseProfile->trigger();
  QCOMPARE(view.ProfilePath(), QString());
  QVERIFY(view.PresetProfile->isChecked() && !view.ChooseProfile->isChecked());

  dialogs_->openAnswers << FileChoice{slow, 0};
  view.ChooseProfile->trigger();
  QCOMPARE(view.ProfilePath(), slow);
  QVERIFY(view.ChooseProfile->isChecked() && !view.PresetProfile->isChecked());
  RunOn(Maze(Staircase()));
  const auto file = motion::ProfileFile::Read(slow.toStdString()).file;
  QVERIFY(file);
  QCOMPARE(Line(), ExpectedLine(Staircase(), file->Apply(4, 4)));
  QVERIFY2(Line().startsWith("slow mouse: "), qPrintable(Line()));
  QVERIFY(Line() != ExpectedLine(Staircase(), motion::ClassicProfile()));

  // Kept at the close, read at the next start; the preset chosen again is kept too.
  main_->close();
  QCOMPARE(ReadProfileSetting(ini), slow);
  Start();
  QCOMPARE(Control<FastRunView>(*main_, "RunTimes")->ProfilePath(), slow);
  QVERIFY(Control<FastRunView>(*main_, "RunTimes")->ChooseProfile->isChecked());
  Control<FastRunView>(*main_, "RunTimes")->PresetProfile->trigger();
  main_->close();
  QCOMPARE(ReadProfileSetting(ini), QString());
  QVERIFY(ReadAll(ini).contains("ProfileFile"));

  // Never chosen: the file gets no profile at all.
  QFile::remove(ini);
  Start();
  main_->close();
  QVERIFY(!ReadAll(ini).contains("ProfileFile"));
}

void FastRunViewTest::presetsAreNamedInTheDisplayLanguage() {
  QCOMPARE(ProfileDisplayName(motion::HalfSizeProfile()), QStringLiteral("ハーフサイズ"));
  QCOMPARE(ProfileDisplayName(motion::ClassicProfile()), QStringLiteral("クラシック"));
  motion::MotionProfile own = motion::ClassicProfile();
  own.name = "my mouse";
  QCOMPARE(ProfileDisplayName(own), QStringLiteral("my mouse"));
}

// The times belong to the run's maze and its mouse view: another maze window does not show them,
// nor does a later run until it ends.
void FastRunViewTest::lineShowsOnlyWithTheRunsWindows() {
  QLabel& line = *Control<FastRunView>(*main_, "RunTimes")->TimesLine;
  TMDIChild* first = Maze(Staircase());
  RunOn(first);
  QVERIFY(line.isVisible());
  QPointer<TMDIChild> firstView = Windows(*main_).MouseView();
  QVERIFY(firstView);

  TMDIChild* second = Maze(Staircase());
  QVERIFY(!line.isVisible());
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(first);
  QVERIFY(line.isVisible());

  // While the run on the second maze goes on, its new mouse view shows no times.
  std::optional<bool> shownDuringRun;
  const auto during = connect(Control<QMdiArea>(*main_, "ClientArea"),
                              &QMdiArea::subWindowActivated, this, [&](QMdiSubWindow* w) {
                                // The run's new window, shown before the run starts.
                                if (w && w != firstView && w != first && w != second)
                                  shownDuringRun = line.isVisible();
                              });
  RunOn(second);
  disconnect(during);
  QVERIFY(shownDuringRun.has_value());
  QVERIFY(!*shownDuringRun);
  QVERIFY(line.isVisible());
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(first);
  QVERIFY(!line.isVisible());
}

QTEST_MAIN(FastRunViewTest)
#include "fast_run_view_test.moc"
