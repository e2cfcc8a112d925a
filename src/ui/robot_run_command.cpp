// The robot run command, its view and its timeline.
#include "ui/robot_run_command.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <cstring>

#include "robot/firmware/robot_sheet.h"
#include "robot/robot_file.h"
#include "ui/child_win.h"
#include "ui/error_text.h"
#include "ui/fast_run_view.h"
#include "ui/main_windows.h"
#include "ui/picture_view.h"
#include "ui/platform_dialogs.h"
#include "ui/robot_plot.h"
#include "ui/robot_run_dock.h"
#include "ui/robot_run_session.h"
#include "ui/run_controller.h"
#include "ui/run_timeline.h"

namespace kelvaro {

namespace {

// Runs a firmware in a simulated robot from the dialog to the final report. Execute collects the
// choice, opens a view beside the maze, builds the scene and starts a session, whose signals then
// drive Repaint for new ticks and Finished for the end. The run controller reaches the same
// session through an adapter that pauses, steps and stops it. Closing a watched window goes
// through eventFilter to Abandon, which sets a flag that Finished reads to stay silent. The
// session, windows and scene are members shared by these steps, so Execute sets them all before
// the session begins.
QString Fixed(double value, int decimals = 3) { return QString::number(value, 'f', decimals); }

// Gives the number with the system's name for it, such as "11, Segmentation fault" on Linux, or
// the number alone when strsignal has no name.
QString SignalText(int signal) {
  const char* name = ::strsignal(signal);
  return name ? QStringLiteral("%1, %2").arg(signal).arg(QString::fromLocal8Bit(name))
              : QString::number(signal);
}

// A robot run under the run controller: the session paces itself on its frame timer; the
// controller pauses it, steps it one tick and stops it, and learns its end from the command.
class RobotRunControl : public ControlledRun {
 public:
  explicit RobotRunControl(RobotRunSession& session) : session_(&session) {}
  // Takes one tick if the session still runs, then tells whether more can follow; a session that
  // has been deleted counts as ended.
  bool Advance() override {
    if (session_ && !session_->Finished()) session_->StepTicks(1);
    return session_ && !session_->Finished();
  }
  std::optional<int> TicksToNextStep() const override { return std::nullopt; }
  bool EndRequested() const override { return !session_ || session_->Finished() || ended_; }
  // The flag makes EndRequested true at once, whether or not the session has already finished
  // stopping.
  void RequestEnd() override {
    ended_ = true;
    if (session_) session_->Stop();
  }
  void SetPaused(bool paused) override {
    if (session_) session_->SetPaused(paused);
  }

 private:
  // Not owned: the session is a child of the command, and this pointer turns null when it is
  // deleted.
  QPointer<RobotRunSession> session_;
  bool ended_ = false;
};

}  // namespace

RobotRunCommand::RobotRunCommand(MainWindows& main)
    : QObject(&main.Frame()),
      Dialog(new RobotRunDialog(&main.Frame())),
      Dock(new RobotRunDock(*main.Runs().PauseAction, *main.Runs().StepAction,
                            *main.Runs().StopAction, &main.Frame())),
      main_(main) {
  setObjectName(QStringLiteral("RobotRunCmd"));
  main.Frame().addDockWidget(Qt::BottomDockWidgetArea, Dock);
  Dock->hide();
  // The main window is watched for the command's whole life; the maze window and the view are
  // added for each run in Execute.
  main.Frame().installEventFilter(this);
  connect(Dock, &RobotRunDock::speedChosen, this, [this](double speed) {
    if (session_) session_->SetSpeed(speed);
  });
  // Pauses first, so the session's own pacing does not run on past the ten ticks asked for.
  connect(Dock->Step10Action, &QAction::triggered, this, [this] {
    if (!session_ || session_->Finished()) return;
    main_.Runs().SetPaused(true);
    session_->StepTicks(10);
  });
}

RobotRunCommand::~RobotRunCommand() = default;

// Has no default case, so the compiler can warn about an outcome left out; kRunning falls through
// to the text after the switch.
QString RobotRunCommand::EndText(const robot::FirmwareEnd& end) {
  using robot::FirmwareOutcome;
  switch (end.outcome) {
    case FirmwareOutcome::kTimeLimit:
      return tr("ファームウェアは制限時間まで走行しました");
    case FirmwareOutcome::kReturned:
      return tr("ファームウェアが kelvaro_robot_main から戻りました");
    case FirmwareOutcome::kExited:
      return tr("ファームウェアが終了コード %1 で終了しました").arg(end.code);
    case FirmwareOutcome::kCrashed:
      return tr("ファームウェアがクラッシュしました (シグナル %1)").arg(SignalText(end.signal));
    case FirmwareOutcome::kAborted:
      return tr("ファームウェアが異常終了しました (シグナル %1)").arg(SignalText(end.signal));
    case FirmwareOutcome::kNoTick:
      return tr("ファームウェアが %1 ms 以内に次のティックを待ちませんでした (無限ループ?)")
          .arg(end.waitedMs);
    case FirmwareOutcome::kStopped:
      return tr("ファームウェアを中止しました");
    case FirmwareOutcome::kRunning:
      break;
  }
  return tr("ファームウェアは走行中です");
}

QString RobotRunCommand::ReportText(const robot::RobotRunFacts& facts) {
  QStringList lines;
  lines << tr("結果: %1").arg(EndText(facts.end));
  lines << tr("シミュレーション時間: %1 秒 (%2 ティック)")
               .arg(Fixed(facts.seconds()))
               .arg(facts.ticks);
  // A tick is a millisecond of simulated time: goal tick 12345 is reported as 12.345 seconds.
  lines << (facts.goalTick
                ? tr("ゴール: %1 秒で到達").arg(Fixed(static_cast<double>(*facts.goalTick) / 1000))
                : tr("ゴール: 未到達"));
  QString collisions = tr("衝突: %1 回").arg(facts.collisions.size());
  if (!facts.collisions.empty()) {
    // The text calls this the first collision, so it relies on the list being in order of time.
    const robot::Collision& c = facts.collisions.front();
    collisions += tr("、最初は %1 秒に (%2, %3) mm で")
                      .arg(Fixed(c.time_s, 4), Fixed(c.where.x_mm, 1), Fixed(c.where.y_mm, 1));
  }
  lines << collisions;
  lines << tr("走行距離: %1 mm").arg(Fixed(facts.distance_mm, 1));
  lines << tr("トレースのハッシュ: %1")
               .arg(QString::fromStdString(robot::TraceHashText(facts.traceHash)));
  return lines.join('\n');
}

void RobotRunCommand::Execute() {
  if (!main_.Runs().Idle()) return;
  // Held weakly because the window can be closed while the dialog is open or events are processed
  // below; it is tested again after each.
  const QPointer<TMDIChild> maze = main_.MazeWindowOrSay();
  if (!maze) return;
  Dialog->Load(ReadRobotRunChoice(main_.SettingsPath()));
  if (Dialogs().execDialog(*Dialog) != QDialog::Accepted) return;
  const RobotRunChoice choice = Dialog->Choice();
  // A failed write is only reported: the choice is still used for this run.
  if (const auto why = WriteRobotRunChoice(main_.SettingsPath(), choice))
    ShowMessage(&main_.Frame(), tr("%1 に書き込めません").arg(main_.SettingsPath()));
  if (!maze || !maze->IsMaze()) return;

  // The robot is loaded before any window is touched, so a bad robot file leaves the earlier run's
  // view as it was.
  Result<robot::RobotDescription> described = robot::LoadRobot(choice.robot.toStdString());
  if (!described) {
    ShowMessage(&main_.Frame(), ErrorText(described.error()));
    return;
  }
  const robot::RobotMaze world = robot::RobotMazeOf(maze->Document.Walls, maze->Setup());

  // As the other runs: an earlier mouse view goes.
  if (TMDIChild* old = main_.MouseView(); old && main_.Children().contains(old)) {
    old->close();
    // Lets events queued by the close run before a new view is opened. They can also close the
    // maze window, hence the test that follows.
    QCoreApplication::processEvents();
  }
  if (!maze || maze->IsClosed()) return;
  // The previous run's windows, where they still exist, stop reporting to this command.
  for (QObject* w : {static_cast<QObject*>(maze_.data()), static_cast<QObject*>(view_.data())})
    if (w) w->removeEventFilter(this);
  // Deletion waits for the event loop, so a session with calls still on the stack is not destroyed
  // under them.
  if (session_) session_->deleteLater();

  TMDIChild* view = main_.OpenMouseViewBeside(*maze);
  view->setWindowTitle(tr("ロボット走行"));
  view->Document.Walls = maze->Document.Walls;
  view->DrawMaze();
  // The robot runs in the maze as it was at the start: the view's walls are not for editing.
  disconnect(view->Image1, &PictureView::pressed, view, &TMDIChild::Image1MouseDown);
  maze_ = maze;
  view_ = view;
  maze->installEventFilter(this);
  view->installEventFilter(this);
  // A new scene for each run, because an earlier timeline may still share the old one. It has to
  // come after DrawMaze, as the view's picture becomes the background that every frame starts
  // from.
  scene_ = std::make_shared<RobotScene>(
      RobotScene{*described,
                 robot::MazeGeometry(world.walls, world.width, world.height,
                                     robot::DimensionsOf(*described, world.width, world.height)),
                 view->Picture()});
  // Without this reset the old `next` would skip the first ticks of the new run.
  trail_ = {};
  abandoned_ = false;

  robot::RobotRunOptions options;
  options.seed = choice.seed;
  // Seconds to ticks of a millisecond: 600 becomes 600000. Rounding keeps a product just below a
  // whole number from losing a tick.
  options.limits.timeLimitTicks = std::llround(choice.timeLimitSeconds * 1000);
  options.limits.runner = Runner.toStdString();
  auto* session = new RobotRunSession(
      world, *described, QFile::encodeName(choice.firmware).toStdString(), options, this);
  session_ = session;
  // Connected before Begin, so no tick, end or output of the session is missed.
  connect(session, &RobotRunSession::advanced, this, &RobotRunCommand::Repaint);
  connect(session, &RobotRunSession::finished, this, &RobotRunCommand::Finished);
  connect(session, &RobotRunSession::printed, Dock, &RobotRunDock::AppendOutput);
  if (Dock->isHidden()) {
    Dock->show();
    // As small as its plot allows, so the maze windows keep their room; once it is laid out.
    QTimer::singleShot(0, Dock, [this] {
      main_.Frame().resizeDocks({Dock}, {Dock->sizeHint().height()}, Qt::Vertical);
    });
  }
  Dock->SetRunning(true);
  // Empties the plot of the previous run.
  Dock->Plot->Show({}, -1);
  Dock->Output->clear();
  session->SetSpeed(Dock->Speed());
  // The controller must know the run before it begins, since Finished reports the end back to it.
  main_.Runs().Start(std::make_unique<RobotRunControl>(*session));
  session->Begin();
}

// Draws the newest tick. `trail_` lives across calls, so only ticks added since the last one are
// searched for new poses.
void RobotRunCommand::Repaint() {
  if (!session_ || !view_ || view_->IsClosed() || session_->Ticks().empty()) return;
  const auto& ticks = session_->Ticks();
  const std::size_t last = ticks.size() - 1;
  view_->Paint(
      [&](QImage& picture) { shownFigure_ = scene_->Paint(picture, ticks, last, trail_); });
  Dock->Plot->Show(ticks, static_cast<std::int64_t>(last));
  Dock->ShowTime(ticks[last].trace.tick);
}

void RobotRunCommand::Finished() {
  // The controller and the dock are released before any early return, so an abandoned or failed
  // run also leaves them ready for the next.
  main_.Runs().Ended();
  Dock->SetRunning(false);
  if (!session_) return;
  RobotRunSession& session = *session_;
  if (abandoned_) return;
  if (const auto* error = std::get_if<Error>(&session.Result())) {
    ShowMessage(&main_.Frame(), tr("ファームウェアを起動できません。\n%1").arg(ErrorText(*error)));
    return;
  }
  const auto& facts = std::get<robot::RobotRunFacts>(session.Result());
  // Draws the final pose while the session still has its ticks; TakeTicks below hands them to the
  // timeline.
  Repaint();
  if (view_ && !view_->IsClosed() && !session.Ticks().empty())
    view_->ShowTimeline(std::make_unique<RobotRecordSource>(session.TakeTicks(), scene_, *view_,
                                                            Dock, &main_.Status()));
  // The sheet under the rules the other runs' sheets use, as the command line gives it.
  QString report = ReportText(facts);
  QString why;
  // Without contest rules the report still appears, with the reason in place of the sheet.
  if (const auto rules = main_.Contest().Rules(why))
    report += QStringLiteral("\n\n") +
              ContestSheetText(robot::RobotSheet(facts, session.Maze(), *rules), false);
  else
    report += QStringLiteral("\n\n") + tr("競技の記録はありません: %1").arg(why);
  Dialogs().report(tr("ロボット走行終了"), report);
}

void RobotRunCommand::Abandon() {
  if (!session_ || session_->Finished()) return;
  // Set before Stop, so Finished sees it even if stopping ends the run within the call. A run
  // already finished is left alone by the test above.
  abandoned_ = true;
  session_->Stop();
}

// Only notes the close and passes the event on, so the window closes as usual.
bool RobotRunCommand::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close &&
      (watched == &main_.Frame() || watched == maze_ || watched == view_))
    Abandon();
  return QObject::eventFilter(watched, event);
}

}  // namespace kelvaro
