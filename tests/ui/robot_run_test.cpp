// The robot run command end to end with the project's own test firmwares: the dialog and the
// firmware kept in the settings file, a run to its end with the report of its facts and the
// timeline over its ticks, pacing by single ticks and 10 ms steps, firmwares that crash or hang,
// and the robot's view never taken for a maze.
#include "robot/firmware/robot_run.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "fake_dialogs.h"
#include "picture/picture_geometry.h"
#include "picture/robot_picture.h"
#include "program_windows.h"
#include "robot/firmware/robot_sheet.h"
#include "robot/robot_figure.h"
#include "robot/robot_file.h"
#include "test_files.h"
#include "ui/child_win.h"
#include "ui/fast_run_view.h"
#include "ui/languages.h"
#include "ui/picture_view.h"
#include "ui/robot_plot.h"
#include "ui/robot_run_command.h"
#include "ui/robot_run_dialog.h"
#include "ui/robot_run_dock.h"
#include "ui/robot_run_session.h"
#include "ui/run_controller.h"
#include "ui/run_timeline.h"

using namespace kelvaro;

namespace {

const QString kFirmwares = QStringLiteral(KELVARO_TEST_FIRMWARE_DIR);
const QString kRunner = QStringLiteral(KELVARO_FIRMWARE_RUNNER_PATH);
constexpr int kFastest = 5;  // the speed box's last item

QString Firmware(const char* name) { return kFirmwares + '/' + name + ".so"; }

bool HasJapanese(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) return true;
  return false;
}

// Column 0 of a 4x4 maze is a straight corridor north; the goal is its third cell.
WallMap Corridor() {
  WallMap w = NewMazeWalls(4, 4);
  for (int y = 0; y < 4; ++y) AddWall(w, CellIndex(0, y), kEast);
  return w;
}

}  // namespace

class RobotRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();
  void runReachesItsEndAndReportsItsFacts();
  void pauseAndStepsAdvanceExactlyTheirTicks_data();
  void pauseAndStepsAdvanceExactlyTheirTicks();
  void pauseHoldsAtTheFastestSpeed();
  void failingFirmwareEndsWithItsMessageAndTheWindowStaysUsable_data();
  void failingFirmwareEndsWithItsMessageAndTheWindowStaysUsable();
  void failureIsWordedInEnglishUnderEnglish();
  void firmwareThatCannotStartIsSaidAndNoRunIsMade();
  void robotViewIsNeverAMazeForOtherRuns();

 private:
  // Answers the next robot run dialog with this firmware, the classic robot, seed 3 and a time
  // limit of `seconds`.
  void Confirm(const QString& firmware, double seconds);
  void Start(const QString& firmware, int speedItem, double seconds = 5);
  RobotRunCommand& Command() { return *Control<RobotRunCommand>(*main_, "RobotRunCmd"); }
  RobotRunSession& Session() { return *Command().Current(); }
  void WaitForEnd() {
    QTRY_VERIFY_WITH_TIMEOUT(
        Command().Current() && Session().Finished() && Windows(*main_).Runs().Idle(), 30000);
  }
  // The core's own run of the same firmware on the same maze.
  robot::RobotRunFacts Expected(const QString& firmware);

  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
  TMDIChild* maze_ = nullptr;
};

void RobotRunTest::init() {
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 1000));
  SetGoalAndSize(*forms_, 0, 2, 4);
  maze_ = NewMazeWindow(*main_, Corridor());
  Command().Runner = kRunner;
}

void RobotRunTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
  QFile::remove(dir_.filePath("kelvaro.ini"));
}

void RobotRunTest::Confirm(const QString& firmware, double seconds) {
  dialogs_->whileShown = [firmware, seconds](QDialog& dialog) {
    auto& d = static_cast<RobotRunDialog&>(dialog);
    d.FirmwareEdit->setText(firmware);
    d.RobotBox->setCurrentIndex(0);
    d.SeedEdit->setText(QStringLiteral("3"));
    d.TimeLimitBox->setValue(seconds);
    d.RunButton->click();
    return dialog.result();
  };
}

void RobotRunTest::Start(const QString& firmware, int speedItem, double seconds) {
  Command().Dock->SpeedBox->setCurrentIndex(speedItem);
  Confirm(firmware, seconds);
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QVERIFY(Control(*main_, "RobotRun")->isEnabled());
  Control(*main_, "RobotRun")->trigger();
  QVERIFY(Command().Current());
}

robot::RobotRunFacts RobotRunTest::Expected(const QString& firmware) {
  robot::RobotRunOptions options;
  options.seed = 3;
  options.limits.timeLimitTicks = 5000;
  options.limits.runner = kRunner.toStdString();
  auto ran = robot::RunRobot(robot::RobotMazeOf(Corridor(), Windows(*main_).Engine().Values()),
                             *robot::PresetRobot("classic"), firmware.toStdString(), options);
  if (std::holds_alternative<Error>(ran)) qFatal("the test firmware did not start");
  return std::get<robot::RobotRunFacts>(ran);
}

void RobotRunTest::runReachesItsEndAndReportsItsFacts() {
  const QString firmware = Firmware("drive_north");
  const robot::RobotRunFacts facts = Expected(firmware);
  // The firmware is one that shows every fact of the report.
  QVERIFY(facts.goalTick);
  QVERIFY(!facts.collisions.empty());
  QCOMPARE(facts.end.outcome, robot::FirmwareOutcome::kReturned);

  Start(firmware, kFastest);
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 1);
  QCOMPARE(dialogs_->reports[0][0], QStringLiteral("ロボット走行終了"));
  const QString report = dialogs_->reports[0][1];
  // The facts, then the contest sheet as the command line gives it (alljapan by default).
  const robot::RobotMaze world = robot::RobotMazeOf(Corridor(), Windows(*main_).Engine().Values());
  QCOMPARE(report,
           RobotRunCommand::ReportText(facts) + "\n\n" +
               ContestSheetText(robot::RobotSheet(facts, world, motion::AllJapanRules()), false));
  QVERIFY2(report.contains(QStringLiteral("競技 alljapan\n走行 1 探索")), qPrintable(report));
  for (const QString& line :
       {QStringLiteral("結果: ファームウェアが kelvaro_robot_main から戻りました"),
        QStringLiteral("シミュレーション時間: %1 秒").arg(facts.seconds(), 0, 'f', 3),
        QStringLiteral("ゴール: %1 秒で到達").arg(*facts.goalTick / 1000.0, 0, 'f', 3),
        QStringLiteral("衝突: %1 回").arg(facts.collisions.size()),
        QStringLiteral("走行距離: %1 mm").arg(facts.distance_mm, 0, 'f', 1)})
    QVERIFY2(report.contains(line), qPrintable(report + "\nlacks: " + line));

  // What the firmware printed, in the dock.
  QVERIFY2(Command().Dock->Output->toPlainText().startsWith(QStringLiteral("encoders ")),
           qPrintable(Command().Dock->Output->toPlainText()));

  // The view drew the robot's figure where the run ended.
  const robot::RobotDescription classic = *robot::PresetRobot("classic");
  const robot::MazeGeometry geometry(world.walls, world.width, world.height,
                                     robot::DimensionsOf(classic, world.width, world.height));
  const robot::RobotFigure end = robot::FigureAt(classic, geometry, facts.finalPose);
  QCOMPARE(Command().ShownFigure().body.size(), end.body.size());
  for (std::size_t i = 0; i < end.body.size(); ++i) {
    QCOMPARE(Command().ShownFigure().body[i].x, end.body[i].x);
    QCOMPARE(Command().ShownFigure().body[i].y, end.body[i].y);
  }

  // A click on the view edits no wall: the robot ran in the maze as it was.
  const WallMap walls = Command().View()->Document.Walls;
  emit Command().View()->Image1->pressed(GridLineX(1), (GridLineY(0) + GridLineY(1)) / 2);
  QVERIFY(Command().View()->Document.Walls == walls);
  QVERIFY(!Command().View()->Modified);

  // The timeline scrubs every tick: at tick 0 the robot stands at the start, not where it ended.
  TMDIChild* view = Command().View();
  QVERIFY(view && view->Timeline());
  RunTimeline& timeline = *view->Timeline();
  QCOMPARE(timeline.LastStep(), static_cast<int>(facts.ticks));
  const QPoint ended =
      RobotPicturePoint(facts.finalPose.x_mm, facts.finalPose.y_mm, geometry.dimensions().cell_mm)
          .toPoint();
  QVERIFY(view->Picture().pixelColor(ended) != maze_->Picture().pixelColor(ended));
  QVERIFY(ShowTimelineStep(timeline, 0));
  QCOMPARE(view->Picture().pixelColor(ended), maze_->Picture().pixelColor(ended));
  QCOMPARE(Command().Dock->TimeLabel->text(), QStringLiteral("0.000 秒 (0 ティック)"));
  QCOMPARE(Command().Dock->Plot->Window(), (std::pair<std::int64_t, std::int64_t>(0, 0)));
  const int last = timeline.LastStep();
  QVERIFY(ShowTimelineStep(timeline, last));
  QCOMPARE(Command().Dock->Plot->Window(),
           (std::pair<std::int64_t, std::int64_t>(std::max(0, last - RobotPlot::kWindowTicks + 1),
                                                  last)));
  QVERIFY(view->Picture().pixelColor(ended) != maze_->Picture().pixelColor(ended));

  // The firmware is offered again next time.
  QCOMPARE(ReadRobotRunChoice(dir_.filePath("kelvaro.ini")),
           (RobotRunChoice{firmware, QStringLiteral("classic"), 3, 5}));
  QString offered;
  dialogs_->whileShown = [&](QDialog& dialog) {
    offered = static_cast<RobotRunDialog&>(dialog).FirmwareEdit->text();
    return int(QDialog::Rejected);
  };
  Control(*main_, "RobotRun")->trigger();
  QCOMPARE(dialogs_->shown.size(), 2);
  QCOMPARE(offered, firmware);
}

void RobotRunTest::pauseAndStepsAdvanceExactlyTheirTicks_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("ticks");
  QTest::newRow("one tick") << "Step" << 1;
  QTest::newRow("10 ms") << "RobotStep10" << 10;
}

void RobotRunTest::pauseAndStepsAdvanceExactlyTheirTicks() {
  QFETCH(QString, control);
  QFETCH(int, ticks);
  Start(Firmware("drive_north"), 0);  // real time: the run lasts seconds
  RunController& runs = Windows(*main_).Runs();
  runs.PauseAction->trigger();
  QVERIFY(runs.state() == RunController::State::kPaused);
  QTRY_VERIFY(Session().Settled());
  const auto before = static_cast<int>(Session().Ticks().size());
  QVERIFY(before < 1000);
  // The run controller's one-tick step, or the dock's 10 ms one.
  QAction* step =
      control == "Step" ? runs.StepAction : Control(*main_, control.toLatin1().constData());
  for (int round = 1; round <= 3; ++round) {
    step->trigger();
    QTRY_VERIFY(Session().Settled());
    // Paused, nothing more comes.
    QTest::qWait(100);
    QCOMPARE(static_cast<int>(Session().Ticks().size()), before + round * ticks);
    QCOMPARE(Session().Ticks().back().trace.tick, before - 1 + round * ticks);
    QVERIFY(runs.state() == RunController::State::kPaused);
  }
  QCOMPARE(Command().Dock->TimeLabel->text(), QStringLiteral("%1 秒 (%2 ティック)")
                                                  .arg((before - 1 + 3 * ticks) / 1000.0, 0, 'f', 3)
                                                  .arg(before - 1 + 3 * ticks));
  runs.StopAction->trigger();
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 1);
  QVERIFY2(dialogs_->reports[0][1].startsWith(QStringLiteral("結果: ファームウェアを中止しました")),
           qPrintable(dialogs_->reports[0][1]));
}

void RobotRunTest::pauseHoldsAtTheFastestSpeed() {
  Start(Firmware("stand_still"), 0, 600);
  // Let go as fast as it runs, then paused well before its ten minutes are over.
  Command().Dock->SpeedBox->setCurrentIndex(kFastest);
  QTRY_VERIFY(Session().Ticks().size() > 200);
  RunController& runs = Windows(*main_).Runs();
  runs.PauseAction->trigger();
  QTRY_VERIFY(Session().Settled());
  const std::size_t paused = Session().Ticks().size();
  QTest::qWait(200);
  QCOMPARE(Session().Ticks().size(), paused);
  QVERIFY(!Session().Finished());
  // Back to real time from the fastest speed: no burst of the ticks it was allowed before.
  Command().Dock->SpeedBox->setCurrentIndex(0);
  runs.PauseAction->trigger();
  QVERIFY(runs.state() == RunController::State::kRunning);
  QTest::qWait(200);
  QVERIFY2(Session().Ticks().size() < paused + 1000,
           qPrintable(QString::number(Session().Ticks().size() - paused)));
  runs.StopAction->trigger();
  WaitForEnd();
}

void RobotRunTest::failingFirmwareEndsWithItsMessageAndTheWindowStaysUsable_data() {
  QTest::addColumn<QString>("firmware");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("hangs");
  QTest::newRow("crash") << Firmware("crash")
                         << QStringLiteral(
                                "結果: ファームウェアがクラッシュしました (シグナル 11, ")
                         << false;
  QTest::newRow("endless loop")
      << Firmware("busy")
      << QStringLiteral(
             "結果: ファームウェアが 2000 ms 以内に次のティックを待ちませんでした (無限ループ?)")
      << true;
}

void RobotRunTest::failingFirmwareEndsWithItsMessageAndTheWindowStaysUsable() {
  QFETCH(QString, firmware);
  QFETCH(QString, message);
  QFETCH(bool, hangs);
  Start(firmware, kFastest);
  if (hangs) {
    // While the firmware hangs the window goes on: its first ticks are shown, the run not over.
    QTRY_COMPARE(Session().Ticks().size(), std::size_t{4});
    QVERIFY(!Session().Finished());
  }
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 1);
  QVERIFY2(dialogs_->reports[0][1].startsWith(message), qPrintable(dialogs_->reports[0][1]));
  // The firmware ran three ticks before it failed; the timeline shows them.
  QCOMPARE(Command().View()->Timeline()->LastStep(), 3);

  // The program goes on: another run starts and ends normally.
  Start(Firmware("drive_north"), kFastest);
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 2);
  QVERIFY(dialogs_->reports[1][1].startsWith(
      QStringLiteral("結果: ファームウェアが kelvaro_robot_main から戻りました")));
  QVERIFY(dialogs_->messages.isEmpty());
}

void RobotRunTest::failureIsWordedInEnglishUnderEnglish() {
  QVERIFY(InstallTranslations(Language::kEnglish));
  Start(Firmware("crash"), kFastest);
  WaitForEnd();
  // The dialog and the dock as the program makes them under English.
  QStringList texts;
  {
    RobotRunDialog dialog;
    texts << dialog.windowTitle();
    for (const QLabel* l : dialog.findChildren<QLabel*>()) texts << l->text();
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) texts << b->text();
    for (int i = 0; i < dialog.RobotBox->count(); ++i) texts << dialog.RobotBox->itemText(i);
    QAction pause, step, stop;
    RobotRunDock dock(pause, step, stop);
    texts << dock.windowTitle() << dock.Step10Action->text() << dock.Step10Action->statusTip()
          << dock.Output->placeholderText();
    for (int i = 0; i < dock.SpeedBox->count(); ++i) texts << dock.SpeedBox->itemText(i);
    dock.ShowTime(1234);
    texts << dock.TimeLabel->text();
  }
  qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
  for (const QString& text : texts) QVERIFY2(!HasJapanese(text), qPrintable(text));
  QVERIFY(texts.contains(QStringLiteral("1.234 s (1234 ticks)")));
  QCOMPARE(dialogs_->reports.size(), 1);
  const QString report = dialogs_->reports[0][1];
  QVERIFY2(report.startsWith(
               QStringLiteral("Outcome: the firmware crashed (signal 11, Segmentation fault)")),
           qPrintable(report));
  QVERIFY2(!HasJapanese(report + dialogs_->reports[0][0]), qPrintable(report));
}

void RobotRunTest::firmwareThatCannotStartIsSaidAndNoRunIsMade() {
  const QString notALibrary = dir_.filePath("notes.so");
  WriteAll(notALibrary, "not a library\n");
  Start(notALibrary, kFastest);
  WaitForEnd();
  QVERIFY(dialogs_->reports.isEmpty());
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].startsWith(QStringLiteral("ファームウェアを起動できません。\n")) &&
               dialogs_->messages[0].contains(notALibrary),
           qPrintable(dialogs_->messages[0]));
  QVERIFY(!Command().View()->Timeline());
  // Nothing is left running: the next run starts.
  Start(Firmware("drive_north"), kFastest);
  WaitForEnd();
  QCOMPARE(dialogs_->reports.size(), 1);
}

void RobotRunTest::robotViewIsNeverAMazeForOtherRuns() {
  Start(Firmware("drive_north"), kFastest);
  WaitForEnd();
  const QPointer<TMDIChild> view = Command().View();
  QVERIFY(view->IsMouseView);
  QCOMPARE(view->ViewOf.data(), maze_);
  // Titled as what it shows, beside the maze's name; saving its walls still asks for a name.
  QCOMPARE(view->ShownTitle(),
           QStringLiteral("ロボット走行 - ") + QFileInfo(maze_->windowTitle()).fileName());
  QVERIFY(view->NeedsName());
  // Chosen in the robot's view, every run takes the maze it belongs to.
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(view);
  QCOMPARE(Windows(*main_).MazeWindow(), maze_);
  Start(Firmware("drive_north"), kFastest);
  WaitForEnd();
  QVERIFY(!view || view->IsClosed());
  QCOMPARE(Command().View()->ViewOf.data(), maze_);
  QCOMPARE(dialogs_->reports.size(), 2);
  QCOMPARE(dialogs_->reports[1][1], dialogs_->reports[0][1]);
  // With only the view left, there is no maze to run on.
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(Command().View());
  maze_->close();
  QCoreApplication::processEvents();
  QCOMPARE(Windows(*main_).MazeWindow(), nullptr);
  dialogs_->shown.clear();
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  Control(*main_, "RobotRun")->trigger();
  QVERIFY(dialogs_->shown.isEmpty());
  QCOMPARE(dialogs_->messages.size(), 1);
}

QTEST_MAIN(RobotRunTest)
#include "robot_run_test.moc"
