// The mouse program command end to end with the project's own test programs: the dialog and its
// history in the settings file, the picture of the program's marks in the mouse view, the log, the
// report and the path, the controls, and every way a run can be ended early without leaving a
// process behind.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <cerrno>
#include <csignal>

#include "contest/program_contest.h"
#include "fake_dialogs.h"
#include "motion/motion_profile.h"
#include "mouse/half_grid.h"
#include "mouse/program_words.h"
#include "mouse/record_file.h"
#include "picture/maze_layers.h"
#include "picture/mouse_layers.h"
#include "picture/picture_canvas.h"
#include "program_windows.h"
#include "test_files.h"
#include "ui/child_win.h"
#include "ui/fast_run_view.h"
#include "ui/mouse_log_dock.h"
#include "ui/mouse_program_command.h"
#include "ui/mouse_program_dialog.h"
#include "ui/picture_view.h"
#include "ui/program_forms.h"
#include "ui/run_controller.h"
#include "ui/run_record_commands.h"
#include "ui/run_timeline.h"

using namespace kelvaro;

namespace {

const QString kPrograms = QStringLiteral(KELVARO_MOUSE_PROGRAMS_DIR);
const QString kLeftHand = QStringLiteral(KELVARO_LEFT_HAND_MOUSE_PATH);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreenDot(0, 128, 0);
const QColor kBlue(0, 0, 255);

QString Quoted(const QString& path) { return '\'' + path + '\''; }

QString Python(const QString& script) {
  return QStringLiteral("python3 ") + Quoted(kPrograms + '/' + script);
}

// The 4x4 maze of the tests: a true wall north of (1,1) that the painter marks too, and one east
// of (2,2) that it does not; it also marks a wall east of (2,1) where the maze has none.
WallMap TestMaze() {
  WallMap w = NewMazeWalls(4, 4);
  AddWall(w, CellIndex(1, 1), kNorth);
  AddWall(w, CellIndex(2, 2), kEast);
  return w;
}

bool ProcessGone(qint64 pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

QPoint Lattice(int u, int v) { return ToQPoint(LatticePoint(u, v)); }

// The sheet a finished run's record gives under the default rules and the 4x4 maze's profile.
motion::ContestSheet SheetOf(const mouse::MouseRunRecord& record) {
  return contest::RecordSheet(record, motion::DefaultProfileFor(4, 4), motion::AllJapanRules());
}

}  // namespace

class MouseProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void programButtonPutsTheChosenFileOnTheCommandLine_data();
  void programButtonPutsTheChosenFileOnTheCommandLine();
  void marksColoursAndTextsAppearWhereTheProgramPutThem();
  void mouseStandsOnHalfCellPointsAtEightHeadings_data();
  void mouseStandsOnHalfCellPointsAtEightHeadings();
  void textsFitTheCellOrAreCut();
  void pauseStopsMovesAndResumeGoesOn();
  void runControllerPausesAndStopsAProgramRun();
  void pacingWaitsForTheTimer();
  void endingARunEarlyLeavesNoProcess_data();
  void endingARunEarlyLeavesNoProcess();
  void resetAnswersWasResetUntilAckReset();
  void slowProgramLeavesTheEventLoopResponsive();
  void programThatCannotStartChangesNothing_data();
  void programThatCannotStartChangesNothing();
  void invalidCommandEndsWithAJapaneseMessage();
  void ignoredMarkIsLoggedInJapanese();
  void historyRoundTripsAndKeepsOtherSections();
  void timelineShowsTheRecordedMomentAtEachStep();
  void mouseRecordsAreSavedAndOpenedAgain();
  void runChosenInAMouseViewRunsOnAMaze_data();
  void runChosenInAMouseViewRunsOnAMaze();
  void commandLineHistoryIsOfferedNeverFilledIn();
  void contestClockRunsWithTheProgramAndTheReportHoldsItsSheet();
  void chosenRulesLiftTheMouseAfterACrash_data();
  void chosenRulesLiftTheMouseAfterACrash();

 private:
  TMDIChild* Maze(const WallMap& walls);
  // Answers the dialog with this command line, speed and working folder, and OK.
  // Answers the next mouse program dialog; `maxMoves` 0 leaves the move limit as it is.
  void Confirm(const QString& commandLine, int speed = 10, const QString& folder = {},
               int maxMoves = 0);
  MouseProgramCommand& Command() {
    return (*Control<MouseProgramCommand>(*main_, "MouseProgramCmd"));
  }
  MouseProgramRun* Run() { return Command().Current(); }
  void WaitForEnd() { QTRY_VERIFY_WITH_TIMEOUT(Run() && Run()->Finished(), 20000); }

  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
};

void MouseProgramTest::initTestCase() {
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
    QSKIP("python3 is not installed: the test mouse programs need it");
}

void MouseProgramTest::init() {
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 1000));
  SetGoalAndSize(*forms_, 3, 0, 4);
}

void MouseProgramTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
}

TMDIChild* MouseProgramTest::Maze(const WallMap& walls) { return NewMazeWindow(*main_, walls); }

void MouseProgramTest::Confirm(const QString& commandLine, int speed, const QString& folder,
                               int maxMoves) {
  dialogs_->whileShown = [=](QDialog& dialog) {
    auto& d = static_cast<MouseProgramDialog&>(dialog);
    if (maxMoves) d.MaxMovesBox->setValue(maxMoves);
    d.CommandBox->setEditText(commandLine);
    d.FolderBox->setEditText(folder);
    d.SpeedBox->setValue(speed);
    return int(QDialog::Accepted);
  };
}

void MouseProgramTest::marksColoursAndTextsAppearWhereTheProgramPutThem() {
  TMDIChild* maze = Maze(TestMaze());
  QVERIFY(Control(*main_, "MouseProgram")->isEnabled());
  Confirm(Python("painter.py"));
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();

  TMDIChild* view = Command().View();
  QVERIFY(view);
  QCOMPARE(view->windowTitle(), MouseViewTitle());
  QCOMPARE(view->geometry().topLeft(), maze->geometry().topLeft() + QPoint(maze->width(), 0));
  const QImage& p = view->Picture();
  // Fills under the walls; a marked true wall red, a mark without a wall magenta, an unmarked
  // true wall faint.
  QCOMPARE(p.pixelColor(GridLineX(2) + 4, GridLineY(3) - 4), kRed);
  QCOMPARE(p.pixelColor(GridLineX(3) + 4, GridLineY(3) - 4), kYellow);
  QCOMPARE(p.pixelColor((GridLineX(1) + GridLineX(2)) / 2, GridLineY(2)), kRed);
  QCOMPARE(p.pixelColor(GridLineX(3), GridLineY(1) - 11), kWrongWallColour);
  QCOMPARE(p.pixelColor(GridLineX(3), GridLineY(2) - 11), kTrueWallColour);
  QCOMPARE(p.pixelColor(GridLineX(3) + 1, GridLineY(2) - 11), QColor(0, 0, 0));
  // The "7" in dark ink on the yellow fill; the visited cell (0,1); the mouse on the east side of
  // (0,1), facing east.
  bool ink = false;
  for (int x = GridLineX(3) + 3; x < GridLineX(4) - 2; ++x)
    for (int y = GridLineY(4) + 3; y < GridLineY(3) - 2; ++y)
      ink = ink || p.pixelColor(x, y) == Qt::black;
  QVERIFY(ink);
  QCOMPARE(p.pixelColor(Lattice(1, 3)), kGreenDot);
  QCOMPARE(p.pixelColor(Lattice(2, 3) + QPoint(8, 0)), kYellow);
  QCOMPARE(Run()->shownPose(), (mouse::HalfPose{{2, 3}, mouse::kE}));

  // The long text is cut in the picture and shown whole in the cell's tool tip.
  // Asked where the window shows that picture point, whatever its scrolling.
  const QPoint inLong = view->Image1->ToView({Lattice(3, 7).x(), Lattice(3, 7).y()});
  QHelpEvent help(QEvent::ToolTip, inLong, view->Image1->mapToGlobal(inLong));
  QCoreApplication::sendEvent(view->Image1, &help);
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("a text far too long for one cell"));

  // The log: stderr, the ignored bad colour with its line number, the end.
  const QString log = Command().Log->Text->toPlainText();
  QVERIFY2(log.contains("painter: started") && log.contains("painter: done"), qPrintable(log));
  QVERIFY2(log.contains(QStringLiteral("8行目")), qPrintable(log));
  QVERIFY2(log.contains(QStringLiteral("終了コード 0")), qPrintable(log));

  // The report and the path on the maze window: north one cell, then half a cell east.
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports[0][0], QStringLiteral("走行終了"));
  QCOMPARE(dialogs_->reports[0][1],
           QStringLiteral("ゴール未到達\n\n走行 1.5区画\nターン 1回\n衝突 0回\nスコア 2000\n\n") +
               ContestSheetText(SheetOf(Run()->record()), false) +
               QStringLiteral("\n\nプログラムが終了しました (終了コード 0)"));
  const QImage& m = maze->Picture();
  QCOMPARE(m.pixelColor(Lattice(1, 2)), kBlue);
  QCOMPARE(m.pixelColor((Lattice(1, 3) + Lattice(2, 3)) / 2), kBlue);
  QVERIFY(m.pixelColor(Lattice(3, 1)) != kBlue);
  QVERIFY(ProcessGone(Run()->ProcessId()));
}

void MouseProgramTest::mouseStandsOnHalfCellPointsAtEightHeadings_data() {
  QTest::addColumn<int>("u");
  QTest::addColumn<int>("v");
  QTest::addColumn<int>("heading");
  QTest::addColumn<QPoint>("tip");
  // The tip lies eight pixels from the point along the heading (rounded on the diagonals).
  const QPoint tips[] = {{0, -8}, {6, -6}, {8, 0}, {6, 6}, {0, 8}, {-6, 6}, {-8, 0}, {-6, -6}};
  for (int h = 0; h < kHeadings; ++h) {
    QTest::addRow("centre %s", mouse::kHeadingNames[h]) << 5 << 5 << h << tips[h];
    QTest::addRow("side %s", mouse::kHeadingNames[h]) << 6 << 9 << h << tips[h];
  }
}

void MouseProgramTest::mouseStandsOnHalfCellPointsAtEightHeadings() {
  QFETCH(int, u);
  QFETCH(int, v);
  QFETCH(int, heading);
  QFETCH(QPoint, tip);
  QImage picture = NewMazePicture();
  picture.fill(Qt::black);
  PaintHalfCellMouse(picture, {{u, v}, heading});
  const QPoint at = Lattice(u, v);
  // A side midpoint lies on its grid line: the mouse stands on the side.
  if (u % 2 == 0) QCOMPARE(at.x(), GridLineX(u / 2));
  QCOMPARE(picture.pixelColor(at + tip), kYellow);
  QCOMPARE(picture.pixelColor(at - tip / 2), QColor(Qt::black));
  QCOMPARE(picture.pixelColor(at), QColor(Qt::black));
}

void MouseProgramTest::textsFitTheCellOrAreCut() {
  const FittedText small = FitCellText(QStringLiteral("7"));
  QCOMPARE(small.shown, QStringLiteral("7"));
  QCOMPARE(small.pixelSize, 12);
  const FittedText four = FitCellText(QStringLiteral("1234"));
  QVERIFY(four.pixelSize < 12);
  QCOMPARE(four.shown, QStringLiteral("1234"));
  const FittedText cut = FitCellText(QStringLiteral("a text far too long for one cell"));
  QVERIFY(cut.shown.endsWith(QChar(0x2026)));
  QVERIFY(cut.shown.size() < 10);
}

void MouseProgramTest::pauseStopsMovesAndResumeGoesOn() {
  Maze(TestMaze());
  Confirm(Quoted(kLeftHand));
  Control(*main_, "MouseProgram")->trigger();
  QTRY_VERIFY(Run() && Run()->interpreter().halfSteps() > 10);
  Command().Log->PauseAction->trigger();
  QVERIFY(Run()->Paused());
  const int64_t paused = Run()->interpreter().halfSteps();
  QTest::qWait(300);
  QCOMPARE(Run()->interpreter().halfSteps(), paused);
  Command().Log->PauseAction->trigger();
  QTRY_VERIFY(Run()->interpreter().halfSteps() > paused + 10);
  QVERIFY(!Run()->Finished());
  Command().Log->StopAction->trigger();
  QVERIFY(Run()->Finished());
  QVERIFY(ProcessGone(Run()->ProcessId()));
  QCOMPARE(dialogs_->reports.size(), 1);
  QVERIFY(dialogs_->reports[0][1].endsWith(QStringLiteral("停止しました")));
}

// The main window's run controls pause, step and stop a program run and stay in step with the log
// window's; no other run can start meanwhile.
void MouseProgramTest::runControllerPausesAndStopsAProgramRun() {
  Maze(TestMaze());
  Confirm(Quoted(kLeftHand));
  Control(*main_, "MouseProgram")->trigger();
  QTRY_VERIFY(Run() && Run()->interpreter().halfSteps() > 4);
  RunController& runs = Windows(*main_).Runs();
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QVERIFY(!Control(*main_, "Run")->isEnabled());
  QVERIFY(!Control(*main_, "MouseProgram")->isEnabled());
  runs.PauseAction->trigger();
  QVERIFY(Run()->Paused());
  QVERIFY(Command().Log->PauseAction->isChecked());
  // Each Step takes one line of the program, and the run stays paused after it.
  for (int i = 0; i < 3; ++i) {
    const int64_t before = Run()->interpreter().commands();
    runs.StepAction->trigger();
    QTRY_COMPARE(Run()->interpreter().commands(), before + 1);
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    QCOMPARE(Run()->interpreter().commands(), before + 1);
    QCOMPARE(runs.state(), RunController::State::kPaused);
  }
  Command().Log->PauseAction->trigger();
  QVERIFY(!Run()->Paused());
  QCOMPARE(runs.state(), RunController::State::kRunning);
  QVERIFY(!runs.PauseAction->isChecked());
  runs.StopAction->trigger();
  QVERIFY(Run()->Finished());
  QVERIFY(runs.Idle());
  QCOMPARE(dialogs_->reports.size(), 1);
  QVERIFY(dialogs_->reports[0][1].endsWith(QStringLiteral("停止しました")));
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QVERIFY(Control(*main_, "Run")->isEnabled());
  QVERIFY(!runs.StopAction->isEnabled());
}

// Below speed 10 every cell waits for the main window's timer, as the Run command does.
void MouseProgramTest::pacingWaitsForTheTimer() {
  Maze(TestMaze());
  (&Windows(*main_).Ticks())->stop();
  Confirm(Quoted(kLeftHand), 9);
  Control(*main_, "MouseProgram")->trigger();
  QTRY_VERIFY(Run()->shownPose().at != mouse::kStartCentre);
  QTest::qWait(300);
  const mouse::HalfPose held = Run()->shownPose();
  const int64_t steps = Run()->interpreter().halfSteps();
  QVERIFY(steps <= 2);
  (&Windows(*main_).Ticks())->start();
  QTRY_VERIFY(Run()->interpreter().halfSteps() > steps + 4);
  QVERIFY(Run()->shownPose() != held);
  Run()->Stop();
}

void MouseProgramTest::endingARunEarlyLeavesNoProcess_data() {
  QTest::addColumn<int>("how");
  QTest::addRow("stop") << 0;
  QTest::addRow("maze window closed") << 1;
  QTest::addRow("mouse view closed") << 2;
  QTest::addRow("main window closed") << 3;
}

void MouseProgramTest::endingARunEarlyLeavesNoProcess() {
  QFETCH(int, how);
  TMDIChild* maze = Maze(TestMaze());
  Confirm(Quoted(kLeftHand));
  Control(*main_, "MouseProgram")->trigger();
  QTRY_VERIFY(Run() && Run()->interpreter().halfSteps() > 4);
  const qint64 pid = Run()->ProcessId();
  QVERIFY(!ProcessGone(pid));
  switch (how) {
    case 0:
      Command().Log->StopAction->trigger();
      break;
    case 1:
      maze->close();
      break;
    case 2:
      Command().View()->close();
      break;
    case 3:
      main_->close();
      break;
  }
  QVERIFY(Run()->Finished());
  QVERIFY(ProcessGone(pid));
  // Only Stop reports; a close ends the run silently.
  QCOMPARE(dialogs_->reports.size(), how == 0 ? 1 : 0);
  QVERIFY(!Command().Log->StopAction->isEnabled());
}

void MouseProgramTest::resetAnswersWasResetUntilAckReset() {
  Maze(TestMaze());
  Confirm(Python("reset_waiter.py"));
  Control(*main_, "MouseProgram")->trigger();
  QTRY_VERIFY(Run() && Run()->interpreter().halfSteps() >= 6);
  QVERIFY(!Run()->Finished());
  Command().Log->ResetAction->trigger();
  WaitForEnd();
  QCOMPARE(Run()->interpreter().outcome(), mouse::Outcome::kExited);
  QCOMPARE(Run()->interpreter().pose(), mouse::HalfPose{});
  QCOMPARE(Run()->shownPose(), mouse::HalfPose{});
  // The path starts again at the start cell.
  QCOMPARE(Run()->marks().path().size(), size_t(2));
  QVERIFY(Command().Log->Text->toPlainText().contains("reset_waiter: acknowledged"));
}

void MouseProgramTest::slowProgramLeavesTheEventLoopResponsive() {
  Maze(TestMaze());
  Confirm(Python("slow_start.py"));
  QElapsedTimer clock;
  clock.start();
  Control(*main_, "MouseProgram")->trigger();
  QVERIFY(clock.elapsed() < 1000);
  QVERIFY(Run() && !Run()->Finished());
  // While the program sleeps, timers fire and the view repaints.
  int ticks = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  QTest::qWait(800);
  QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
  QVERIFY(!Run()->Finished());
  WaitForEnd();
  QCOMPARE(Run()->interpreter().halfSteps(), int64_t(2));
  QCOMPARE(Run()->interpreter().outcome(), mouse::Outcome::kExited);
}

void MouseProgramTest::programThatCannotStartChangesNothing_data() {
  QTest::addColumn<QString>("commandLine");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<bool>("remembered");  // offered again the next time
  QTest::addRow("missing") << "/no/such/mouse"
                           << "" << QStringLiteral("見つかりません") << true;
  const QString plain = dir_.filePath("not_executable");
  WriteAll(plain, "#!/bin/sh\n");
  QTest::addRow("not executable") << Quoted(plain) << "" << QStringLiteral("実行の許可") << true;
  QTest::addRow("no folder") << "python3 x.py"
                             << "/no/such/folder" << QStringLiteral("作業フォルダ") << true;
  QTest::addRow("unclosed quote") << "python3 'x.py"
                                  << "" << QStringLiteral("コマンドライン") << false;
  QTest::addRow("not in PATH") << "no-such-mouse-program"
                               << "" << QStringLiteral("PATH") << true;
  QTest::addRow("unclosed double quote")
      << "python3 \"x.py"
      << "" << QStringLiteral("コマンドラインを読めません: 二重引用符 \" が閉じていません")
      << false;
  // Scripts that look fine until exec: their #! line is what is wrong.
  const auto script = [this](const char* name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    WriteAll(path, text);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  };
  const QString bad = script("bad_interpreter", "#!/no/such/interpreter\n");
  QTest::addRow("missing interpreter")
      << Quoted(bad) << ""
      << QStringLiteral(
             "プログラム「%1」を起動できません: #! 行のインタプリタ "
             "/no/such/interpreter を使えません（見つかりません）")
             .arg(bad)
      << true;
  const QString none = script("no_interpreter", "#!\nexit 0\n");
  QTest::addRow("no interpreter")
      << Quoted(none) << ""
      << QStringLiteral("プログラム「%1」を起動できません: #! 行にインタプリタがありません")
             .arg(none)
      << true;
}

void MouseProgramTest::programThatCannotStartChangesNothing() {
  QFETCH(QString, commandLine);
  QFETCH(QString, folder);
  QFETCH(QString, reason);
  QFETCH(bool, remembered);
  Maze(TestMaze());
  const int windows = Windows(*main_).Children().size();
  Confirm(commandLine, 10, folder);
  Control(*main_, "MouseProgram")->trigger();
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].contains(reason), qPrintable(dialogs_->messages[0]));
  // Worded in Japanese throughout, not with the system's or the core's English.
  for (const char* english : {"No such file", "quote", "interpreter on", "working folder"})
    QVERIFY2(!dialogs_->messages[0].contains(QLatin1String(english)),
             qPrintable(dialogs_->messages[0]));
  QCOMPARE(Windows(*main_).Children().size(), windows);
  QVERIFY(!Command().Log->isVisible());
  QVERIFY(!Run());
  QCOMPARE(
      ReadMouseProgramHistory(Windows(*main_).SettingsPath()).commandLines.contains(commandLine),
      remembered);
}

// An ignored mark's reason is worded like every other message, not in the interpreter's English.
void MouseProgramTest::ignoredMarkIsLoggedInJapanese() {
  Maze(TestMaze());
  Confirm(Python("bad_colour.py"));
  Control(*main_, "MouseProgram")->trigger();
  QVERIFY(Run());
  QSignalSpy logged(Run(), &MouseProgramRun::logged);
  WaitForEnd();
  QStringList lines;
  for (const QList<QVariant>& args : logged) lines << args[0].toString();
  QVERIFY2(lines.contains(QStringLiteral(
               "不正なコマンド (1行目): setColor: 知らない色の記号 'Q' です（無視しました）")),
           qPrintable(lines.join('\n')));
}

void MouseProgramTest::invalidCommandEndsWithAJapaneseMessage() {
  TMDIChild* maze = Maze(TestMaze());
  const QImage before = maze->Picture();
  Confirm(Python("invalid_query.py"));
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  QCOMPARE(Run()->interpreter().outcome(), mouse::Outcome::kInvalidCommand);
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].contains(QStringLiteral("2行目")),
           qPrintable(dialogs_->messages[0]));
  // The reason too, not the interpreter's English.
  QVERIFY2(
      dialogs_->messages[0].endsWith(QStringLiteral("理由: 'two' は 10 進の整数ではありません")),
      qPrintable(dialogs_->messages[0]));
  QVERIFY(dialogs_->reports.isEmpty());
  QCOMPARE(maze->Picture(), before);
}

void MouseProgramTest::historyRoundTripsAndKeepsOtherSections() {
  const QString path = dir_.filePath("history.ini");
  WriteAll(path, "[Set]\r\nEdit1=7\r\n[Other]\r\nkey=value\r\n");
  MouseProgramHistory history;
  for (int i = 0; i < 12; ++i)
    MouseProgramHistory::Remember(history.commandLines, QStringLiteral("./mouse %1").arg(i));
  MouseProgramHistory::Remember(history.commandLines, QStringLiteral("./mouse 5"));
  MouseProgramHistory::Remember(history.folders, QStringLiteral("/tmp/a b"));
  QCOMPARE(history.commandLines.size(), kMouseHistorySize);
  QCOMPARE(history.commandLines.first(), QStringLiteral("./mouse 5"));
  QCOMPARE(history.commandLines.count(QStringLiteral("./mouse 5")), 1);
  QVERIFY(!WriteMouseProgramHistory(path, history));
  const MouseProgramHistory back = ReadMouseProgramHistory(path);
  QCOMPARE(back.commandLines, history.commandLines);
  QCOMPARE(back.folders, history.folders);
  const QByteArray bytes = ReadAll(path);
  QVERIFY(bytes.startsWith("[Set]\r\nEdit1=7\r\n[Other]\r\nkey=value\r\n[MouseProgram]\r\n"));

  // The command keeps what was chosen, first in the lists the next time.
  main_->SetSettingsPath(path);
  Maze(TestMaze());
  Confirm(Python("painter.py"), 10, dir_.path());
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  const MouseProgramHistory after = ReadMouseProgramHistory(path);
  QCOMPARE(after.commandLines.first(), Python("painter.py"));
  QCOMPARE(after.commandLines.size(), kMouseHistorySize);
  QCOMPARE(after.folders, QStringList({dir_.path(), QStringLiteral("/tmp/a b")}));
  QStringList offered;
  dialogs_->whileShown = [&](QDialog& dialog) {
    auto& d = static_cast<MouseProgramDialog&>(dialog);
    offered = {d.CommandBox->currentText(), d.CommandBox->itemText(0), d.FolderBox->itemText(0),
               QString::number(d.CommandBox->count())};
    return int(QDialog::Rejected);
  };
  Control(*main_, "MouseProgram")->trigger();
  QCOMPARE(offered, QStringList({Python("painter.py"), Python("painter.py"), dir_.path(), "10"}));
  QVERIFY(ReadAll(path).startsWith("[Set]\r\nEdit1=7\r\n[Other]\r\nkey=value\r\n["));
}

void MouseProgramTest::timelineShowsTheRecordedMomentAtEachStep() {
  Maze(TestMaze());
  Confirm(Quoted(kLeftHand), 10, {}, 400);  // a program that runs until the move limit
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  TMDIChild* view = Command().View();
  QVERIFY(view && view->Timeline());
  RunTimeline* timeline = view->Timeline();
  const mouse::MouseRunRecord& record = Run()->record();
  // The record agrees with the run it was taken from.
  QCOMPARE(record.end.halfSteps, Run()->interpreter().halfSteps());
  const int last = static_cast<int>(mouse::RecordSteps(record));
  QVERIFY(last > 4);
  QCOMPARE(timeline->LastStep(), last);
  QCOMPARE(mouse::RecordMomentAt(record, last).pose, Run()->interpreter().pose());
  // A mouse program's record is not the built-in kind: no overlays.
  QVERIFY(!timeline->BuiltInRecord() && timeline->MouseRecord());
  // The step map belongs to the built-in planner; the heat map to any run.
  QVERIFY(timeline->StepMapBox->isHidden() && !timeline->HeatMapBox->isHidden());

  const QPoint tips[] = {{0, -8}, {6, -6}, {8, 0}, {6, 6}, {0, 8}, {-6, 6}, {-8, 0}, {-6, -6}};
  const auto expected = [&](int step, bool heat = false) {
    const mouse::RecordMoment moment = mouse::RecordMomentAt(record, step);
    QImage picture = NewMazePicture();
    DrawMouseProgramView(picture, moment.marks.walls(), record.walls, moment.marks,
                         forms_->AdachForm->Goal, moment.pose, heat);
    return picture;
  };
  QSignalSpy shown(timeline, &RunTimeline::stepShown);
  for (const int step : {0, 1, last / 2, last - 1, last}) {
    timeline->SetStep(step);
    QTRY_VERIFY(!shown.isEmpty() && shown.last().at(0).toInt() == step);
    const mouse::HalfPose pose = mouse::RecordMomentAt(record, step).pose;
    const QImage& p = view->Picture();
    QVERIFY2(p.pixelColor(Lattice(pose.at.u, pose.at.v) + tips[pose.heading]) == kYellow,
             qPrintable(QString::number(step)));
    QVERIFY2(p == expected(step), qPrintable(QString::number(step)));
    QCOMPARE(main_->statusBar()->currentMessage(),
             TravelledText(mouse::RecordMomentAt(record, step).halfSteps));
  }
  // Earlier steps really look different from the end, so the comparison above can tell them.
  QVERIFY(expected(0) != expected(last));
  // The heat map at once over the step shown, and while stepping.
  timeline->HeatMapBox->setChecked(true);
  QTRY_VERIFY(view->Picture() == expected(last, true));
  QVERIFY(expected(last, true) != expected(last));
  timeline->SetStep(last / 2);
  QTRY_VERIFY(view->Picture() == expected(last / 2, true));
  timeline->HeatMapBox->setChecked(false);

  // The keys step through the run from wherever the focus is in the window.
  timeline->SetStep(2);
  QTRY_COMPARE(shown.last().at(0).toInt(), 2);
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(view);
  view->widget()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTRY_COMPARE(shown.last().at(0).toInt(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTRY_COMPARE(shown.last().at(0).toInt(), last);
  QVERIFY(view->Picture() == expected(last));

  // A click on a wall of the view does not bring back the end of the run over the chosen step.
  timeline->SetStep(1);
  QTRY_COMPARE(shown.last().at(0).toInt(), 1);
  QTest::mouseClick(view->Image1, Qt::LeftButton, {},
                    view->Image1->ToView({GridLineX(2), GridLineY(1) - 11}));
  QTRY_VERIFY(view->Picture() == expected(1));
}

void MouseProgramTest::mouseRecordsAreSavedAndOpenedAgain() {
  Maze(TestMaze());
  Confirm(Python("painter.py"));
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  TMDIChild* view = Command().View();
  QVERIFY(view && view->Timeline());
  const mouse::MouseRunRecord record = Run()->record();
  const QString path = dir_.filePath("mouse.jsonl");
  dialogs_->saveAnswers << FileChoice{path, 0};
  SaveRunRecordExecute(*main_);
  QCOMPARE(dialogs_->messages, QStringList());
  const mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(path.toStdString());
  QVERIFY2(read.record, read.error.c_str());
  QVERIFY(*read.record == record);

  TMDIChild* opened = OpenRecordFromMenu(*main_, *dialogs_, path);
  QVERIFY2(opened, qPrintable(dialogs_->messages.join('\n')));
  const int windows = Windows(*main_).Children().size();
  RunTimeline* timeline = opened->Timeline();
  QVERIFY(timeline && timeline->MouseRecord() && *timeline->MouseRecord() == record);
  QCOMPARE(timeline->LastStep(), 3);  // a move, a turn, half a step
  // Each step as the run's own timeline shows it, with that moment's texts and distance.
  const QPoint leftCell = Lattice(1, 1);
  const struct {
    int step;
    QString travelled;
    QString tip;  // the text of the cell the mouse left
  } moments[] = {{1, "1区画", "moved"}, {0, "0区画", ""}, {3, "1.5区画", "moved"}};
  for (const auto& m : moments) {
    QVERIFY(ShowTimelineStep(*timeline, m.step));
    QVERIFY(ShowTimelineStep(*view->Timeline(), m.step));
    QVERIFY2(opened->Picture() == view->Picture(), qPrintable(QString::number(m.step)));
    QCOMPARE(main_->statusBar()->currentMessage(), m.travelled);
    const QPoint at = opened->Image1->ToView({leftCell.x(), leftCell.y()});
    QHelpEvent help(QEvent::ToolTip, at, opened->Image1->mapToGlobal(at));
    QCoreApplication::sendEvent(opened->Image1, &help);
    QTRY_COMPARE(QToolTip::text(), m.tip);
  }

  // A record cut short is refused with its file and line.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  bytes.truncate(bytes.lastIndexOf("\n{\"type\":\"end\"") + 1);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  QVERIFY(!OpenRunRecordFile(*main_, path));
  QCOMPARE(Windows(*main_).Children().size(), windows);
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].contains(path), qPrintable(dialogs_->messages[0]));
  // In Japanese, with the line it stops on.
  QVERIFY2(QRegularExpression(QStringLiteral("^走行記録を読めません: .*: \\d+ 行目: "
                                             "終わりの行がないまま終わっています"))
               .match(dialogs_->messages[0])
               .hasMatch(),
           qPrintable(dialogs_->messages[0]));
}

void MouseProgramTest::programButtonPutsTheChosenFileOnTheCommandLine_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("line");
  QTest::newRow("plain") << "/opt/mice/flood"
                         << "/opt/mice/flood";
  QTest::newRow("a space") << "/tmp/my mouse/run.py"
                           << "\"/tmp/my mouse/run.py\"";
  QTest::newRow("quote and backslash") << "/tmp/a\"b\\c"
                                       << "\"/tmp/a\\\"b\\\\c\"";
  QTest::newRow("cancelled") << ""
                             << "old line";
}

// The program button asks for a file, starting in the working folder, and the command line
// becomes that file as one word of the command line.
void MouseProgramTest::programButtonPutsTheChosenFileOnTheCommandLine() {
  QFETCH(QString, chosen);
  QFETCH(QString, line);
  MouseProgramDialog dialog;
  dialog.CommandBox->setEditText("old line");
  dialog.FolderBox->setEditText("/opt/mice");
  QString start;
  dialog.ChooseProgram = [&](QWidget*, const QString& from) {
    start = from;
    return chosen;
  };
  QTest::mouseClick(dialog.ProgramButton, Qt::LeftButton);
  QCOMPARE(start, QStringLiteral("/opt/mice"));
  QCOMPARE(dialog.CommandBox->currentText(), line);
  if (chosen.isEmpty()) return;
  const auto words = mouse::SplitProgramWords(line.toStdString());
  QVERIFY(std::holds_alternative<std::vector<std::string>>(words));
  QCOMPARE(std::get<0>(words), std::vector<std::string>{chosen.toStdString()});
}

void MouseProgramTest::runChosenInAMouseViewRunsOnAMaze_data() {
  QTest::addColumn<bool>("recordView");
  QTest::newRow("the run's own mouse view") << false;
  QTest::newRow("an opened record view") << true;
}

// After a run its mouse view is the active window; chosen again from there (or from an opened
// record's view) the command runs on the maze, as the Run command does.
void MouseProgramTest::runChosenInAMouseViewRunsOnAMaze() {
  QFETCH(bool, recordView);
  TMDIChild* maze = Maze(TestMaze());
  Confirm(Python("painter.py"));
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  QCOMPARE(Windows(*main_).ActiveChild(), Command().View());
  if (recordView) {
    const QString path = dir_.filePath("again.jsonl");
    dialogs_->saveAnswers << FileChoice{path, 0};
    SaveRunRecordExecute(*main_);
    TMDIChild* opened = OpenRecordFromMenu(*main_, *dialogs_, path);
    QVERIFY(opened);
    Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(opened);
  }
  const MouseProgramRun* first = Run();
  Control(*main_, "MouseProgram")->trigger();
  QVERIFY(Run() != first);
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 2);
  QCOMPARE(dialogs_->reports[1], dialogs_->reports[0]);
  QCOMPARE(Command().Maze(), maze);
  QCOMPARE(Windows(*main_).ExploredMaze(), maze);
  QCOMPARE(dialogs_->messages, QStringList());
  QVERIFY2(!Command().Log->Text->toPlainText().contains(QStringLiteral("閉じられ")),
           qPrintable(Command().Log->Text->toPlainText()));
}

// Typing the start of a longer line in the history leaves the field as typed: the longer line is
// offered in a list below it and taken only when picked.
void MouseProgramTest::commandLineHistoryIsOfferedNeverFilledIn() {
  const QString typed = Python("painter.py");
  const QString longer = typed + QStringLiteral(" --unwanted");
  MouseProgramHistory history;
  MouseProgramHistory::Remember(history.commandLines, longer);
  QVERIFY(!WriteMouseProgramHistory(Windows(*main_).SettingsPath(), history));
  Maze(TestMaze());
  QString offered;
  dialogs_->whileShown = [&](QDialog& dialog) {
    auto& d = static_cast<MouseProgramDialog&>(dialog);
    d.show();
    // Completion follows typing only in the window with the keyboard focus.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(&d);
#else
    d.activateWindow();
#endif
    if (!QTest::qWaitForWindowActive(&d)) return int(QDialog::Rejected);
    d.CommandBox->setEditText({});
    d.CommandBox->setFocus();
    QTest::keyClicks(d.CommandBox->lineEdit(), typed);
    // An inline completer has no list to show.
    QCompleter* completer = d.CommandBox->completer();
    QAbstractItemView* list = completer ? completer->popup() : nullptr;
    if (list && list->isVisible()) offered = completer->currentCompletion();
    if (list) list->hide();
    QTest::keyClick(d.CommandBox->lineEdit(), Qt::Key_Tab);
    d.hide();
    return int(QDialog::Accepted);
  };
  Control(*main_, "MouseProgram")->trigger();
  QCOMPARE(offered, longer);
  QCOMPARE(Command().Dialog->Choice().commandLine, typed);
  WaitForEnd();
  QCOMPARE(ReadMouseProgramHistory(Windows(*main_).SettingsPath()).commandLines,
           QStringList({typed, longer}));
  // A line that could never be run is not offered again, though the file still holds it.
  WriteAll(Windows(*main_).SettingsPath(),
           "[MouseProgram]\nCommand1=python3 'x.py\nCommand2=./mouse\n");
  QCOMPARE(ReadMouseProgramHistory(Windows(*main_).SettingsPath()).commandLines,
           QStringList{QStringLiteral("./mouse")});
}

// The run is timed as a contest while it goes: the status bar shows the clock, never going back,
// and the run in progress; the report holds the sheet the run's record gives.
void MouseProgramTest::contestClockRunsWithTheProgramAndTheReportHoldsItsSheet() {
  Maze(TestMaze());
  // Round the border again and again: the goal on the first lap, a run over known cells after.
  Confirm(Quoted(kLeftHand), 9, {}, 40);
  Control(*main_, "MouseProgram")->trigger();
  QVERIFY(Run());
  QLabel& line = *Command().ClockLine;
  QStringList shown;
  connect(Run(), &MouseProgramRun::changed, this, [&] { shown << line.text(); });
  WaitForEnd();
  QVERIFY(line.isVisible() && main_->statusBar()->isAncestorOf(&line));
  QVERIFY(shown.size() > 10);

  const QRegularExpression pattern(
      QStringLiteral("^競技時間 ([0-9]+\\.[0-9]+) s(　走行 ([0-9]+))?$"));
  double last = -1;
  QSet<int> runs;
  for (const QString& text : shown) {
    const QRegularExpressionMatch m = pattern.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    const double clock = m.captured(1).toDouble();
    QVERIFY2(clock >= last, qPrintable(text));
    last = clock;
    if (m.hasCaptured(3)) runs << m.captured(3).toInt();
  }
  QVERIFY2(last > pattern.match(shown.first()).captured(1).toDouble(), qPrintable(shown.last()));
  QVERIFY2(runs.contains(1) && runs.contains(2), qPrintable(shown.join('\n')));

  const motion::ContestSheet sheet = SheetOf(Run()->record());
  QVERIFY(sheet.runs.size() >= 2);
  QVERIFY(sheet.runs[0].reachedGoal && sheet.runs[0].kind == motion::RunKind::kSearch);
  QCOMPARE(sheet.runs[1].kind, motion::RunKind::kFast);
  QVERIFY(sheet.bestScore);
  QCOMPARE(Run()->Clock()->Sheet().runs, sheet.runs);
  QCOMPARE(dialogs_->reports.size(), 1);
  const QString report = dialogs_->reports[0][1];
  QVERIFY2(report.contains(ContestSheetText(sheet, false)), qPrintable(report));
  for (const QString& part : {QStringLiteral("走行 1 探索"), QStringLiteral("走行 2 最短"),
                              QStringLiteral("ベストスコア")})
    QVERIFY2(report.contains(part), qPrintable(report));
  // The line ends on the clock the sheet closed at.
  QCOMPARE(line.text(), QStringLiteral("競技時間 %1 s")
                            .arg(QString::fromStdString(motion::FormatSeconds(sheet.clock))));
  // It goes with the run's view.
  Command().View()->close();
  QVERIFY(line.isHidden());
}

// Rules the user chose that count a crash as a touch lift the mouse (wasReset answers true); the
// default rules leave the protocol as it is.
void MouseProgramTest::chosenRulesLiftTheMouseAfterACrash_data() {
  QTest::addColumn<QString>("rules");  // the action chosen under 設定, none for the default
  QTest::addColumn<bool>("lifted");
  QTest::newRow("default") << QString() << false;
  QTest::newRow("apec chosen") << QStringLiteral("Rules_apec") << true;
}

void MouseProgramTest::chosenRulesLiftTheMouseAfterACrash() {
  QFETCH(QString, rules);
  QFETCH(bool, lifted);
  if (!rules.isEmpty()) Control(*main_, qPrintable(rules))->trigger();
  Maze(TestMaze());
  Confirm(Python("crash_then_run.py"));
  Control(*main_, "MouseProgram")->trigger();
  WaitForEnd();
  QCOMPARE(Run()->interpreter().crashes(), 1);
  const QString log = Command().Log->Text->toPlainText();
  QCOMPARE(log.contains(QStringLiteral("ackReset")), lifted);
  // Either way the crash is one touch on the sheet: both rules count it so.
  QCOMPARE(Run()->Clock()->Sheet().touches, 1);
  QCOMPARE(QString::fromStdString(Run()->Clock()->Sheet().rules.name),
           rules.isEmpty() ? QStringLiteral("alljapan") : QStringLiteral("apec"));
}

QTEST_MAIN(MouseProgramTest)
#include "mouse_program_test.moc"
