// The Run command end to end in the real windows: the result on the maze window, the report, the
// status text, pacing, and everything that can happen inside a run while it handles events.
#include "ui/run_command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "fake_dialogs.h"
#include "mazefile/maze_file.h"
#include "picture/maze_picture.h"
#include "program_windows.h"
#include "run/exploration_run.h"
#include "run/tracking_host.h"
#include "test_files.h"
#include "ui/program_forms.h"
#include "ui/run_controller.h"
#include "ui/run_record_commands.h"
#include "ui/stepwise_exploration.h"

using namespace kelvaro;

namespace {

const QColor kBlue(0, 0, 255);
const QString kMouseView = QStringLiteral("マウス内部情報");

// 3 cells north, a right turn, 2 east: the only way to the goal (2,3) of a 4x4 maze.
WallMap Corridor() {
  WallMap w = NewMazeWalls(4, 4);
  for (int y = 0; y < 3; ++y) AddWall(w, CellIndex(0, y), kEast);
  for (int x = 1; x < 4; ++x) AddWall(w, CellIndex(x, 3), kSouth);
  AddWall(w, CellIndex(2, 3), kEast);
  return w;
}

// A 4x4 maze with dead ends the mouse only finds by running into them.
WallMap Pockets() {
  WallMap w = NewMazeWalls(4, 4);
  AddWall(w, CellIndex(0, 1), kEast);
  AddWall(w, CellIndex(0, 2), kNorth);
  AddWall(w, CellIndex(1, 2), kEast);
  AddWall(w, CellIndex(1, 2), kNorth);
  AddWall(w, CellIndex(2, 1), kNorth);
  AddWall(w, CellIndex(3, 2), kWest);
  return w;
}

RunResult Headless(const WallMap& walls, const RunSettings& settings, TAdachForm& engine) {
  engine.MazeWidth = engine.MazeHeight = 4;
  engine.Goal.assign(kMaxGoals, CellIndex(2, 3));
  ResetEngineForRun(engine, settings);
  HeadlessHost host(walls);
  return RunExploration(engine, host);
}

// The report the dialog should show for a headless run's figures.
QStringList ExpectedReport(const RunResult& r) {
  const QString steps = QStringLiteral("探索歩数 %1歩").arg(r.steps);
  if (r.outcome != RunResult::kComplete) return {QStringLiteral("探索不能"), steps};
  return {QStringLiteral("探索終了"),
          steps + QStringLiteral("\n\n最短経路 %1歩%2折").arg(r.routeLength).arg(r.turns)};
}

}  // namespace

class RunCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();
  void fullRunDrawsTheRouteAndReports();
  void runsLikeTheHeadlessLoop_data();
  void runsLikeTheHeadlessLoop();
  void typedAlgorithmReportsNoRouteAtOnce();
  void stepMapShownOnlyWhenAsked_data();
  void stepMapShownOnlyWhenAsked();
  void speedNineWaitsATickPerCell();
  void closingAWindowDuringAWaitEndsTheRunSilently_data();
  void closingAWindowDuringAWaitEndsTheRunSilently();
  void runChosenAgainDuringARunDoesNothing();
  void pausedOrSteppedRunEndsAsOneStraightThrough_data();
  void pausedOrSteppedRunEndsAsOneStraightThrough();
  void stepwiseLoopMatchesTheStraightLoop_data();
  void stepwiseLoopMatchesTheStraightLoop();
  void stopEndsTheRunSilently_data();
  void stopEndsTheRunSilently();
  void newDuringARunRedirectsIt();
  void wallEditingChangesWhatTheMouseSenses();
  void closingTheMainWindowLetsTheRunReportFirst();
  void secondRunExploresTheMazeUsedLast();
  void runFromAMouseViewExploresAMazeWindow_data();
  void runFromAMouseViewExploresAMazeWindow();
  void runWithoutAMazeWindowSaysSo();
  void savingTheMouseViewDuringARunKeepsWhatItSenses();
  void cancelledSaveAsDuringARunRedirectsNothing();
  void mouseViewBesideALowerMazeCanBeScrolledTo();
  void aFileWithMoreGoalsThanTheSettingsKeepsThemAllInItsWindow();

 private:
  // A 4x4 maze window holding `walls`, the goal at (2,3).
  TMDIChild* Maze(const WallMap& walls);
  // Answers the run settings dialog with these settings and OK.
  void Confirm(const RunSettings& settings);
  static RunSettings Settings(int algorithm, int speed = 10, int showStepMap = 0) {
    RunSettings s;
    s.SearchAlgorithm = algorithm;
    s.Speed = speed;
    s.ShowStepMap = showStepMap;
    return s;
  }
  void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  int MouseViews() const {
    int n = 0;
    for (TMDIChild* c : Windows(*main_).Children()) n += c->windowTitle() == kMouseView;
    return n;
  }

  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
  int quits_ = 0;
};

void RunCommandTest::init() {
  quits_ = 0;
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 900,
                             [this] { ++quits_; }));
  SetGoalAndSize(*forms_, 2, 3, 4);
  QVERIFY(dialogs_->messages.isEmpty());
}

void RunCommandTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
}

TMDIChild* RunCommandTest::Maze(const WallMap& walls) { return NewMazeWindow(*main_, walls); }

void RunCommandTest::Confirm(const RunSettings& s) { AnswerRunDialog(*dialogs_, s); }

void RunCommandTest::fullRunDrawsTheRouteAndReports() {
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();

  TAdachForm reference;
  const RunResult expected = Headless(Corridor(), Settings(2), reference);
  const QList<QStringList> report = {
      {QStringLiteral("探索終了"),
       QStringLiteral("探索歩数 %1歩\n\n最短経路 5歩1折").arg(expected.steps)}};
  QCOMPARE(dialogs_->reports, report);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("%1歩").arg(expected.steps));
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);

  // The shortest route in blue: up column 0 to row 3, then east to (2,3).
  const QImage& picture = maze->Picture();
  const QPoint start = CellCentre(0, 0), corner = CellCentre(0, 3), end = CellCentre(2, 3);
  for (int y = corner.y(); y <= start.y(); y += 7)
    QCOMPARE(picture.pixelColor(start.x(), y), kBlue);
  for (int x = corner.x(); x <= end.x(); x += 7) QCOMPARE(picture.pixelColor(x, corner.y()), kBlue);
  QVERIFY(picture.pixelColor(CellCentre(3, 0)) != kBlue);

  // The mouse view stands right of the maze window and shows what the mouse learnt.
  TMDIChild* view = Windows(*main_).MouseView();
  QVERIFY(view);
  QCOMPARE(view->windowTitle(), kMouseView);
  QCOMPARE(view->geometry().topLeft(), maze->geometry().topLeft() + QPoint(maze->width(), 0));
  QCOMPARE(view->Document.VisitedMarks, reference.Visited);
}

void RunCommandTest::runsLikeTheHeadlessLoop_data() {
  QTest::addColumn<int>("algorithm");
  QTest::addColumn<int>("turnCost");
  for (int a = 0; a <= 3; ++a)
    for (int k : {-1, 1, 5}) QTest::addRow("algorithm %d, mode %d", a, k) << a << k;
}

// Blocked routes and re-plans in the real windows end exactly as the headless loop does.
void RunCommandTest::runsLikeTheHeadlessLoop() {
  QFETCH(int, algorithm);
  QFETCH(int, turnCost);
  RunSettings s = Settings(algorithm);
  s.RunMode = turnCost;
  Maze(Pockets());
  Confirm(s);
  Control(*main_, "Run")->trigger();
  TAdachForm reference;
  const RunResult expected = Headless(Pockets(), s, reference);
  QVERIFY(expected.plans > 2);
  QCOMPARE(dialogs_->reports, (QList<QStringList>{ExpectedReport(expected)}));
  QCOMPARE(forms_->AdachForm->KnownWalls, reference.KnownWalls);
}

void RunCommandTest::typedAlgorithmReportsNoRouteAtOnce() {
  Maze(Corridor());
  dialogs_->whileShown = [](QDialog& dialog) {
    auto& run = static_cast<TFRun&>(dialog);
    QTest::keyClicks(run.ComboBox2->lineEdit(), "typed");
    run.Button1Click();
    return dialog.result();
  };
  Control(*main_, "Run")->trigger();
  QCOMPARE(Windows(*main_).RunChoices().SearchAlgorithm, -1);
  const QList<QStringList> report = {{QStringLiteral("探索不能"), QStringLiteral("探索歩数 0歩")}};
  QCOMPARE(dialogs_->reports, report);
}

void RunCommandTest::stepMapShownOnlyWhenAsked_data() {
  QTest::addColumn<int>("show");
  QTest::newRow("shown") << 1;
  QTest::newRow("not shown") << 0;
}

void RunCommandTest::stepMapShownOnlyWhenAsked() {
  QFETCH(int, show);
  TMDIChild* maze = Maze(Pockets());
  Confirm(Settings(2, 10, show));
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  if (show) {
    QCOMPARE(maze->Document.StepCounts, forms_->AdachForm->StepMap);
    QCOMPARE(maze->Document.StepCounts[0], 0);
  } else {
    QCOMPARE(maze->Document.StepCounts, IntMap{});
  }
  // A step number is white text on black, printed over the start cell's "S" when shown.
  QImage expected = maze->Picture().copy();
  MazeDocument numbers;
  numbers.StepCounts.fill(kUnreached);
  numbers.StepCounts[0] = 0;
  DrawStepMap(expected, numbers);
  QCOMPARE(maze->Picture() == expected, show == 1);
}

void RunCommandTest::speedNineWaitsATickPerCell() {
  Maze(Corridor());
  Confirm(Settings(2, 9));
  QSignalSpy ticks((&Windows(*main_).Ticks()), &QTimer::timeout);
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(Windows(*main_).RunFlags().WaitTicks, 0);
  TAdachForm reference;
  QVERIFY2(ticks.count() >= Headless(Corridor(), Settings(2), reference).steps,
           qPrintable(QString::number(ticks.count())));
}

void RunCommandTest::closingAWindowDuringAWaitEndsTheRunSilently_data() {
  QTest::addColumn<bool>("mouseView");
  QTest::newRow("mouse view") << true;
  QTest::newRow("maze being explored") << false;
}

void RunCommandTest::closingAWindowDuringAWaitEndsTheRunSilently() {
  QFETCH(bool, mouseView);
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2, 9));
  int steps = -1;
  QTimer::singleShot(0, main_, [&] {
    steps = main_->statusBar()->currentMessage().isEmpty() ? 0 : 1;
    (mouseView ? Windows(*main_).MouseView() : Windows(*main_).ExploredMaze())->close();
  });
  Control(*main_, "Run")->trigger();
  QCOMPARE(steps, 0);  // closed during the first wait
  QVERIFY(dialogs_->reports.isEmpty());
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("1歩"));
  DeleteClosedWindows();
  QCOMPARE(mouseView ? Windows(*main_).MouseView() == nullptr
                     : Windows(*main_).ExploredMaze() == nullptr,
           true);
  if (mouseView) QVERIFY(Windows(*main_).Children().contains(maze));

  // The next run closes the earlier mouse view if it is still open, and only then.
  if (!mouseView) Maze(Corridor());
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(MouseViews(), 1);
}

// One run at a time: during a run the run commands are disabled, and choosing Run anyway neither
// asks again nor restarts the run.
void RunCommandTest::runChosenAgainDuringARunDoesNothing() {
  Maze(Corridor());
  Confirm(Settings(2));
  QPointer<TMDIChild> firstView;
  bool enabledDuringRun = true;
  QTimer::singleShot(0, main_, [&] {
    firstView = Windows(*main_).MouseView();
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    enabledDuringRun =
        Control(*main_, "Run")->isEnabled() || Control(*main_, "MouseProgram")->isEnabled();
    Control(*main_, "Run")->trigger();
    Control(*main_, "Run")->activate(QAction::Trigger);
    ExecuteRun(*main_);  // even called directly, nothing starts
  });
  Control(*main_, "Run")->trigger();
  QVERIFY(!enabledDuringRun);
  QCOMPARE(dialogs_->shown, QList<QDialog*>{forms_->FRun});
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports.first().first(), QStringLiteral("探索終了"));
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);
  DeleteClosedWindows();
  QVERIFY(firstView);
  QCOMPARE(Windows(*main_).MouseView(), firstView.data());
  QCOMPARE(MouseViews(), 1);
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QVERIFY(Control(*main_, "Run")->isEnabled());
  QVERIFY(Control(*main_, "MouseProgram")->isEnabled());
}

void RunCommandTest::pausedOrSteppedRunEndsAsOneStraightThrough_data() {
  QTest::addColumn<bool>("pockets");
  QTest::addColumn<int>("speed");
  QTest::addColumn<bool>("stepToEnd");
  for (const bool pockets : {false, true})
    for (const int speed : {10, 9, 8})
      for (const bool stepToEnd : {false, true})
        QTest::addRow("%s, speed %d, %s", pockets ? "pockets" : "corridor", speed,
                      stepToEnd ? "stepped to the end" : "paused, two steps, resumed")
            << pockets << speed << stepToEnd;
}

// Pausing holds the run where it is, each Step takes exactly one cell, and however the run is
// taken to its end, the report, the mouse's knowledge and the saved record are those of a run
// straight through.
void RunCommandTest::pausedOrSteppedRunEndsAsOneStraightThrough() {
  QFETCH(bool, pockets);
  QFETCH(int, speed);
  QFETCH(bool, stepToEnd);
  const WallMap walls = pockets ? Pockets() : Corridor();
  RunController& runs = Windows(*main_).Runs();
  const auto saveRecord = [&](const QString& name) {
    const QString path = dir_.filePath(name);
    dialogs_->saveAnswers << FileChoice{path, 0};
    SaveRunRecordExecute(*main_);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };

  Maze(walls);
  Confirm(Settings(2, speed));
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  const QByteArray straight = saveRecord("straight.jsonl");
  QVERIFY(!straight.isEmpty());
  const WallMap knowledge = Windows(*main_).MouseView()->Document.Walls;
  // Closed now, so that the next run starts without handling events before its first cell.
  Windows(*main_).MouseView()->close();
  DeleteClosedWindows();

  QStringList shown;  // the step counts after pausing, one per look
  bool heldWhilePaused = false;
  bool disabledMeanwhile = false;
  int steps = 0;
  QTimer::singleShot(0, main_, [&] {
    runs.PauseAction->trigger();
    const QString before = main_->statusBar()->currentMessage();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    heldWhilePaused = runs.state() == RunController::State::kPaused &&
                      main_->statusBar()->currentMessage() == before;
    for (int i = 0; i < 2; ++i) {
      runs.StepAction->trigger();
      shown << main_->statusBar()->currentMessage();
    }
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    disabledMeanwhile = !Control(*main_, "Run")->isEnabled() &&
                        !Control(*main_, "MouseProgram")->isEnabled() &&
                        runs.StopAction->isEnabled();
    if (!stepToEnd) {
      runs.PauseAction->trigger();
      return;
    }
    for (steps = 2; steps < 1000 && !runs.Idle(); ++steps) {
      if (runs.state() != RunController::State::kPaused) return;
      runs.StepAction->trigger();
    }
  });
  Control(*main_, "Run")->trigger();
  QVERIFY(heldWhilePaused);
  QVERIFY(disabledMeanwhile);
  QCOMPARE(shown, (QStringList{QStringLiteral("1歩"), QStringLiteral("2歩")}));
  QVERIFY(runs.Idle());
  QCOMPARE(dialogs_->reports.size(), 2);
  QCOMPARE(dialogs_->reports[1], dialogs_->reports[0]);
  QCOMPARE(Windows(*main_).MouseView()->Document.Walls, knowledge);
  QCOMPARE(saveRecord("paused.jsonl"), straight);
  if (stepToEnd) {
    // One Step per cell; the one that takes the last cell ends the run.
    TAdachForm reference;
    QCOMPARE(steps, Headless(walls, Settings(2), reference).steps);
  }
}

void RunCommandTest::stepwiseLoopMatchesTheStraightLoop_data() {
  QTest::addColumn<bool>("pockets");
  QTest::addColumn<int>("algorithm");
  for (const bool pockets : {false, true})
    for (const int algorithm : {0, 2, 3})
      QTest::addRow("%s, algorithm %d", pockets ? "pockets" : "corridor", algorithm)
          << pockets << algorithm;
}

// Advanced wait by wait, the loop takes one cell per Advance and ends as the straight loop does;
// given up halfway, it makes no further call on its host.
void RunCommandTest::stepwiseLoopMatchesTheStraightLoop() {
  QFETCH(bool, pockets);
  QFETCH(int, algorithm);
  const WallMap walls = pockets ? Pockets() : Corridor();
  TAdachForm reference;
  const RunResult expected = Headless(walls, Settings(algorithm), reference);
  TrackingHost straight(walls);
  {
    TAdachForm engine;
    engine.MazeWidth = engine.MazeHeight = 4;
    engine.Goal.assign(kMaxGoals, CellIndex(2, 3));
    ResetEngineForRun(engine, Settings(algorithm));
    RunExploration(engine, straight);
  }

  TAdachForm engine;
  engine.MazeWidth = engine.MazeHeight = 4;
  engine.Goal.assign(kMaxGoals, CellIndex(2, 3));
  ResetEngineForRun(engine, Settings(algorithm));
  TrackingHost stepped(walls);
  StepwiseExploration loop(engine, stepped);
  int advances = 0;
  while (loop.Advance()) {
    ++advances;
    QCOMPARE(static_cast<int>(stepped.Track().size()), advances);
  }
  QCOMPARE(advances, expected.steps);
  QCOMPARE(ExpectedReport(loop.Result()), ExpectedReport(expected));
  QCOMPARE(loop.Result().routeCode, expected.routeCode);
  QCOMPARE(stepped.Track(), straight.Track());
  QCOMPARE(engine.KnownWalls, reference.KnownWalls);

  TAdachForm halfway;
  halfway.MazeWidth = halfway.MazeHeight = 4;
  halfway.Goal.assign(kMaxGoals, CellIndex(2, 3));
  ResetEngineForRun(halfway, Settings(algorithm));
  TrackingHost givenUp(walls);
  {
    StepwiseExploration partial(halfway, givenUp);
    for (int i = 0; i < 3; ++i) QVERIFY(partial.Advance());
  }
  QCOMPARE(static_cast<int>(givenUp.Track().size()), 3);
}

void RunCommandTest::stopEndsTheRunSilently_data() {
  QTest::addColumn<bool>("paused");
  QTest::newRow("running") << false;
  QTest::newRow("paused") << true;
}

// 中止 ends the run at once, without a report or a record, as a closed window does; the next run
// is an ordinary one.
void RunCommandTest::stopEndsTheRunSilently() {
  QFETCH(bool, paused);
  Maze(Pockets());
  Confirm(Settings(2, 9));
  RunController& runs = Windows(*main_).Runs();
  QTimer::singleShot(0, main_, [&] {
    if (paused) runs.PauseAction->trigger();
    runs.StepAction->trigger();
    runs.StopAction->trigger();
  });
  Control(*main_, "Run")->trigger();
  QVERIFY(runs.Idle());
  QVERIFY(dialogs_->reports.isEmpty());
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("2歩"));
  QVERIFY(Windows(*main_).MouseView());
  QVERIFY(!Windows(*main_).MouseView()->Timeline());
  for (QAction* control : {runs.PauseAction, runs.StepAction, runs.StopAction})
    QVERIFY(!control->isEnabled());

  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  TAdachForm reference;
  const RunResult expected = Headless(Pockets(), Settings(2), reference);
  QCOMPARE(dialogs_->reports, (QList<QStringList>{ExpectedReport(expected)}));
  QCOMPARE(MouseViews(), 1);
}

void RunCommandTest::newDuringARunRedirectsIt() {
  TMDIChild* first = Maze(Corridor());
  Confirm(Settings(2));
  QPointer<TMDIChild> fresh;
  QTimer::singleShot(0, main_, [&] {
    Control(*main_, "FileNew1")->trigger();
    fresh = Windows(*main_).ExploredMaze();
  });
  Control(*main_, "Run")->trigger();
  QVERIFY(fresh && fresh != first);
  QCOMPARE(dialogs_->reports.size(), 1);
  // The result is drawn where the run ended up sensing: the open new maze, not the corridor.
  QCOMPARE(fresh->Picture().pixelColor(CellCentre(0, 0) - QPoint(0, 8)), kBlue);
  QVERIFY(first->Picture().pixelColor(CellCentre(0, 0) - QPoint(0, 8)) != kBlue);
}

void RunCommandTest::wallEditingChangesWhatTheMouseSenses() {
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2));
  // A press on the line between (1,3) and (2,3) walls the goal in before the mouse gets there.
  const QPoint line(GridPos(2) + 2, CellCentre(0, 3).y());
  QTimer::singleShot(0, main_, [&] { maze->Image1MouseDown(line.x(), line.y()); });
  Control(*main_, "Run")->trigger();
  QVERIFY(maze->Document.Walls[CellIndex(2, 3)] & kWest);
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports.first().first(), QStringLiteral("探索不能"));
}

void RunCommandTest::closingTheMainWindowLetsTheRunReportFirst() {
  Maze(Corridor());
  Confirm(Settings(2));
  int quitsAtReport = -1;
  dialogs_->whileReporting = [&] { quitsAtReport = quits_; };
  QTimer::singleShot(0, main_, [&] { main_->close(); });
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports.first().first(), QStringLiteral("探索終了"));
  QCOMPARE(quitsAtReport, 0);
  QCOMPARE(quits_, 1);
}

// The second Run closes the first run's mouse view; the maze used before it becomes active again,
// not the first-opened one, and is the one explored.
void RunCommandTest::secondRunExploresTheMazeUsedLast() {
  WallMap blocked = Corridor();
  AddWall(blocked, CellIndex(0, 1), kNorth);
  Maze(blocked);
  TMDIChild* corridor = Maze(Corridor());
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  QCOMPARE(Windows(*main_).ActiveChild(), Windows(*main_).MouseView());
  Control(*main_, "Run")->trigger();
  QCOMPARE(Windows(*main_).ExploredMaze(), corridor);
  QCOMPARE(dialogs_->reports.size(), 2);
  QCOMPARE(dialogs_->reports[1], dialogs_->reports[0]);
  QCOMPARE(dialogs_->reports[1].first(), QStringLiteral("探索終了"));
}

void RunCommandTest::runFromAMouseViewExploresAMazeWindow_data() {
  QTest::addColumn<bool>("recordView");
  QTest::newRow("the run's own mouse view") << false;
  QTest::newRow("an opened record view") << true;
}

// A run never explores a mouse view: chosen in the run's own view it explores the maze that view
// belongs to, even when another maze was used in between; chosen in an opened record's view, the
// maze window active last.
void RunCommandTest::runFromAMouseViewExploresAMazeWindow() {
  QFETCH(bool, recordView);
  WallMap blocked = Corridor();
  AddWall(blocked, CellIndex(0, 1), kNorth);
  TMDIChild* other = Maze(blocked);
  TMDIChild* corridor = Maze(Corridor());
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  TMDIChild* active = Windows(*main_).MouseView();
  if (recordView) {
    const QString path = dir_.filePath("run.jsonl");
    dialogs_->saveAnswers << FileChoice{path, 0};
    SaveRunRecordExecute(*main_);
    active = OpenRecordFromMenu(*main_, *dialogs_, path);
    QVERIFY(active);
    QVERIFY(ShowTimelineStep(*active->Timeline(), active->Timeline()->LastStep()));
  }
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(other);
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(active);
  QCOMPARE(Windows(*main_).ActiveChild(), active);
  const QImage recordPicture = active->Picture();
  Control(*main_, "Run")->trigger();

  TMDIChild* explored = recordView ? other : corridor;
  QCOMPARE(Windows(*main_).ExploredMaze(), explored);
  QCOMPARE(Windows(*main_).MouseView()->ViewOf.data(), explored);
  QCOMPARE(dialogs_->reports.size(), 2);
  QCOMPARE(dialogs_->reports[1].first(),
           recordView ? QStringLiteral("探索不能") : QStringLiteral("探索終了"));
  QCOMPARE(dialogs_->messages, QStringList());
  if (recordView) {
    QVERIFY(Windows(*main_).Children().contains(active));
    QCOMPARE(active->Picture(), recordPicture);
  }
}

// With only a record view open there is no maze to run on: the user is told, nothing is asked.
void RunCommandTest::runWithoutAMazeWindowSaysSo() {
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  const QString path = dir_.filePath("alone.jsonl");
  dialogs_->saveAnswers << FileChoice{path, 0};
  SaveRunRecordExecute(*main_);
  QVERIFY(OpenRecordFromMenu(*main_, *dialogs_, path));
  Windows(*main_).MouseView()->close();
  maze->close();
  DeleteClosedWindows();
  QCOMPARE(Windows(*main_).Children().size(), 1);
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QVERIFY(Control(*main_, "Run")->isEnabled());
  dialogs_->shown.clear();
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->shown, QList<QDialog*>());
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].contains(QStringLiteral("迷路ウインドがありません")),
           qPrintable(dialogs_->messages[0]));
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(Windows(*main_).Children().size(), 1);
}

// The mouse view holds the mouse's own knowledge: saving it during a run writes that knowledge,
// while the run goes on sensing the maze it explores.
void RunCommandTest::savingTheMouseViewDuringARunKeepsWhatItSenses() {
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2, 9));
  const QString path = dir_.filePath("knowledge.maz");
  dialogs_->saveAnswers << FileChoice{path, 0};
  QTimer::singleShot(0, main_, [&] {
    Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(Windows(*main_).MouseView());
    Control(*main_, "FileSave1")->trigger();
  });
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
  QVERIFY(QFile::exists(path));
  QCOMPARE(Windows(*main_).ExploredMaze(), maze);
  TAdachForm reference;
  const RunResult expected = Headless(Corridor(), Settings(2), reference);
  QCOMPARE(dialogs_->reports, (QList<QStringList>{ExpectedReport(expected)}));
}

void RunCommandTest::cancelledSaveAsDuringARunRedirectsNothing() {
  TMDIChild* other = Maze(NewMazeWalls(4, 4));
  TMDIChild* maze = Maze(Corridor());
  Confirm(Settings(2, 9));
  QTimer::singleShot(0, main_, [&] {
    Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(other);
    Control(*main_, "FileSaveAs1")->trigger();  // no answer: the user cancels
  });
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
  QCOMPARE(Windows(*main_).ExploredMaze(), maze);
  QCOMPARE(maze->Picture().pixelColor(CellCentre(0, 0) - QPoint(0, 8)), kBlue);
  QVERIFY(other->Picture().pixelColor(CellCentre(0, 0) - QPoint(0, 8)) != kBlue);
}

// At a small screen's size the client area scrolls: the bottom rows of a maze window and a mouse
// view placed right of a lower maze can both be brought into sight.
void RunCommandTest::mouseViewBesideALowerMazeCanBeScrolledTo() {
  main_->resize(1366, 768);
  Maze(Corridor());
  TMDIChild* lower = Maze(Corridor());
  lower->move(400, 300);
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  QCoreApplication::processEvents();
  TMDIChild* view = Windows(*main_).MouseView();
  QVERIFY(view);
  QCOMPARE(view->geometry().topLeft(), lower->geometry().topLeft() + QPoint(lower->width(), 0));

  QMdiArea* area = Control<QMdiArea>(*main_, "ClientArea");
  const QRect space = area->viewport()->rect();
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  QVERIFY2(space.contains(view->geometry().bottomRight()),
           qPrintable(QStringLiteral("%1,%2 in %3x%4")
                          .arg(view->geometry().right())
                          .arg(view->geometry().bottom())
                          .arg(space.width())
                          .arg(space.height())));
  QVERIFY(lower->geometry().bottom() <= space.bottom());
}

// A 5x4 drawing with nine goal cells, all boxed in but the fifth, (2,2). Its window runs on all
// nine (the settings take the first four, which no run could reach); a new maze keeps to the
// settings.
void RunCommandTest::aFileWithMoreGoalsThanTheSettingsKeepsThemAllInItsWindow() {
  WallMap walls = NewMazeWalls(5, 4);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 4; ++y) {
      if (x + 1 < 5) AddWall(walls, CellIndex(x, y), kEast);
      if (y + 1 < 4) AddWall(walls, CellIndex(x, y), kNorth);
    }
  }
  for (int y = 0; y + 1 < 4; ++y) RemoveWall(walls, CellIndex(0, y), kNorth);
  for (int x = 0; x + 1 < 5; ++x) RemoveWall(walls, CellIndex(x, 3), kEast);
  RemoveWall(walls, CellIndex(2, 2), kNorth);
  const std::vector<int> nine = {CellIndex(1, 0), CellIndex(1, 1), CellIndex(1, 2),
                                 CellIndex(2, 0), CellIndex(2, 2), CellIndex(3, 0),
                                 CellIndex(3, 1), CellIndex(3, 2), CellIndex(4, 1)};
  const QString path = dir_.filePath("nine.txt");
  WriteAll(path, QByteArray::fromStdString(EncodeAsciiArt(walls, 5, 4, nine)));
  dialogs_->answers << QMessageBox::Yes;
  main_->OpenMazeFile(path);
  QCOMPARE(dialogs_->questions.size(), 1);
  QVERIFY2(dialogs_->questions.first().contains(QStringLiteral("ゴールは 9 区画です")),
           qPrintable(dialogs_->questions.first()));
  TMDIChild* maze = Windows(*main_).ExploredMaze();
  const std::vector<int32_t> all(nine.begin(), nine.end());
  QCOMPARE(maze->Setup().Goal, all);
  QCOMPARE(forms_->AdachForm->Values().Goal,
           (std::array<int32_t, kMaxGoals>{nine[0], nine[1], nine[2], nine[3]}));
  // Every goal labelled in the window.
  QImage labelled = NewMazePicture();
  MazeDocument document = maze->Document;
  DrawMaze(labelled, document, all);
  QCOMPARE(maze->Picture(), labelled);

  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  Confirm(Settings(2));
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports[0].first(), QStringLiteral("探索終了"));
  QVERIFY2(dialogs_->reports[0][1].contains(QStringLiteral("最短経路 6歩")),
           qPrintable(dialogs_->reports[0][1]));

  TMDIChild* fresh = Maze(NewMazeWalls(5, 4));
  QCOMPARE(fresh->Setup().Goal, std::vector<int32_t>(nine.begin(), nine.begin() + kMaxGoals));
}

QTEST_MAIN(RunCommandTest)
#include "run_command_test.moc"
