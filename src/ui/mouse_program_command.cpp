// The mouse program command and the windows of its run.
#include "ui/mouse_program_command.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <memory>
#include <optional>

#include "picture/maze_layers.h"
#include "picture/mouse_layers.h"
#include "ui/child_win.h"
#include "ui/error_text.h"
#include "ui/fast_run_view.h"
#include "ui/main_windows.h"
#include "ui/mouse_log_dock.h"
#include "ui/mouse_program_dialog.h"
#include "ui/mouse_record_view.h"
#include "ui/picture_view.h"
#include "ui/platform_dialogs.h"
#include "ui/run_controller.h"
#include "ui/run_timeline.h"

namespace kelvaro {

namespace {

QString OutcomeText(const MouseProgramRun& run) {
  using mouse::Outcome;
  switch (run.interpreter().outcome()) {
    case Outcome::kExited:
      return MouseProgramCommand::tr("プログラムが終了しました (終了コード %1)")
          .arg(run.ExitCode().value_or(-1));
    case Outcome::kInvalidCommand:
      return MouseProgramCommand::tr("不正なコマンドで終了しました");
    case Outcome::kMoveLimit:
      return MouseProgramCommand::tr("移動の上限に達しました");
    case Outcome::kCommandLimit:
      return MouseProgramCommand::tr("コマンド数の上限に達しました");
    case Outcome::kTimeout:
      return MouseProgramCommand::tr("制限時間を超えました");
    case Outcome::kCrashStop:
      return MouseProgramCommand::tr("衝突で停止しました");
    case Outcome::kStopped:
      return MouseProgramCommand::tr("停止しました");
    case Outcome::kLogLimit:
      return MouseProgramCommand::tr("ログの大きさの上限に達しました");
    case Outcome::kRecordLimit:
      return MouseProgramCommand::tr("走行記録の大きさの上限に達しました");
    case Outcome::kRunning:
      break;
  }
  return {};
}

// The interpreter's reason, told in the user's words.
QString InvalidCommandText(const Error& error) {
  return MouseProgramCommand::tr(
             "マウスプログラムが%1行目で不正なコマンドを送ったため、走行を終えました。\n理由: %2")
      .arg(QString::number(error.line), ErrorText(error));
}

// A program run under the run controller: it paces itself on its program, so the controller
// pauses, steps and stops it and learns its end from the command.
class ProgramRunControl : public ControlledRun {
 public:
  ProgramRunControl(MouseProgramRun& run, MouseLogDock& log) : run_(&run), log_(log) {}
  bool Advance() override {
    if (run_) run_->StepOnce();
    return run_ && !run_->Finished();
  }
  std::optional<int> TicksToNextStep() const override { return std::nullopt; }
  bool EndRequested() const override { return !run_ || run_->Finished(); }
  void RequestEnd() override {
    if (run_) run_->Stop();
  }
  // Through the log window's own control, which stays in step with the run.
  void SetPaused(bool paused) override { log_.PauseAction->setChecked(paused); }

 private:
  QPointer<MouseProgramRun> run_;
  MouseLogDock& log_;
};

}  // namespace

QString TravelledText(int64_t halfSteps) {
  return MouseProgramCommand::tr("%1区画").arg(CellsText(halfSteps));
}

QString CellsText(int64_t halfSteps) {
  return halfSteps % 2 == 0 ? QString::number(halfSteps / 2)
                            : QStringLiteral("%1.5").arg(halfSteps / 2);
}

MouseProgramCommand::MouseProgramCommand(MainWindows& main)
    : QObject(&main.Frame()),
      Dialog(new MouseProgramDialog(&main.Frame())),
      Log(new MouseLogDock(&main.Frame())),
      main_(main) {
  setObjectName(QStringLiteral("MouseProgramCmd"));
  main.Frame().addDockWidget(Qt::BottomDockWidgetArea, Log);
  Log->hide();
  main.Frame().installEventFilter(this);
  ClockLine = new QLabel(&main.Status());
  ClockLine->setObjectName(QStringLiteral("ContestClock"));
  main.Status().addPermanentWidget(ClockLine);
  ClockLine->hide();
  connect(Log->PauseAction, &QAction::toggled, this, [this](bool paused) {
    if (run_) run_->SetPaused(paused);
    main_.Runs().SetPaused(paused);
  });
  connect(Log->StopAction, &QAction::triggered, this, [this] {
    if (run_) run_->Stop();
  });
  connect(Log->ResetAction, &QAction::triggered, this, [this] {
    if (run_) run_->Reset();
  });
}

MouseProgramCommand::~MouseProgramCommand() {
  if (run_ && !run_->Finished()) run_->Abandon({});
}

void MouseProgramCommand::Execute() {
  // One run at a time: the command is disabled meanwhile, and a call that slips through does
  // nothing.
  if (!main_.Runs().Idle()) return;
  // Chosen before the old mouse view closes, which may be the active window and belong to it.
  const QPointer<TMDIChild> maze = main_.MazeWindowOrSay();
  if (!maze) return;
  MouseProgramHistory history = ReadMouseProgramHistory(main_.SettingsPath());
  Dialog->Load(history, last_);
  if (Dialogs().execDialog(*Dialog) != QDialog::Accepted) return;
  const MouseProgramChoice choice = Dialog->Choice();
  last_ = choice;
  const auto words = SplitCommandLine(choice.commandLine);
  // A line that cannot be read is not offered again.
  if (words) MouseProgramHistory::Remember(history.commandLines, choice.commandLine);
  MouseProgramHistory::Remember(history.folders, choice.folder);
  if (const auto error = WriteMouseProgramHistory(main_.SettingsPath(), history))
    ShowMessage(&main_.Frame(), tr("%1 に書き込めません").arg(main_.SettingsPath()));

  if (run_ && !run_->Finished()) run_->Abandon(tr("次のマウスプログラム走行のため終了しました"));
  // The earlier run's windows are no longer this command's to watch.
  for (QObject* w : {static_cast<QObject*>(maze_.data()), static_cast<QObject*>(view_.data())})
    if (w) w->removeEventFilter(this);
  maze_ = nullptr;
  view_ = nullptr;
  if (!maze || !maze->IsMaze()) return;

  if (!words) {
    ShowMessage(&main_.Frame(), tr("コマンドラインを読めません: %1").arg(ErrorText(words.error())));
    return;
  }
  auto* run = new MouseProgramRun(choice, mouse::MakeMouseMaze(maze->Document.Walls, maze->Setup()),
                                  main_.Ticks(), this);
  if (const auto why = run->Start(*words, choice.folder)) {
    delete run;
    ShowMessage(&main_.Frame(), tr("マウスプログラムを起動できません。\n%1").arg(*why));
    return;
  }
  if (run_) run_->deleteLater();
  run_ = run;
  TimeAsContest(*run);

  // As the Run command: an earlier mouse view goes, the maze loses an earlier run's path.
  if (TMDIChild* old = main_.MouseView(); old && main_.Children().contains(old)) {
    old->close();
    QCoreApplication::processEvents();
  }
  if (!maze || maze->IsClosed()) {
    run->Abandon(tr("迷路ウインドが閉じられました"));
    return;
  }
  main_.SetExploredMaze(maze);
  maze->DrawMaze();
  TMDIChild* view = main_.OpenMouseViewBeside(*maze);
  view->Document.Walls = {};
  maze_ = maze;
  view_ = view;
  maze->installEventFilter(this);
  view->installEventFilter(this);
  view->Image1->installEventFilter(this);
  // Wall editing in the view repaints it plainly; the program's layers come back at once.
  connect(view->Image1, &PictureView::pressed, this, [this] { Repaint(); });

  Log->show();
  Log->SetRunning(true);
  connect(run, &MouseProgramRun::logged, Log, &MouseLogDock::Append);
  connect(run, &MouseProgramRun::changed, this, &MouseProgramCommand::Repaint);
  connect(run, &MouseProgramRun::finished, this, &MouseProgramCommand::Finished);
  main_.Runs().Start(std::make_unique<ProgramRunControl>(*run, *Log));
  run->Begin();
}

void MouseProgramCommand::Repaint() {
  if (!run_ || !view_ || view_->IsClosed()) return;
  // After the run the timeline owns the picture: it shows its chosen step again.
  if (view_->Timeline() && run_->Finished()) {
    view_->Timeline()->ShowStep();
    return;
  }
  const MouseProgramRun& run = *run_;
  const auto& interpreter = run.interpreter();
  // The view's document holds the program's picture of the maze, so Save keeps what it believed.
  view_->Document.Walls = run.marks().walls();
  view_->Document.VisitedMarks = run.marks().visited();
  view_->Paint([&](QImage& picture) {
    DrawMouseProgramView(picture, view_->Document.Walls, interpreter.maze().walls, run.marks(),
                         interpreter.maze().goals, run.shownPose());
  });
  main_.Status().showMessage(TravelledText(interpreter.halfSteps()));
  ShowClock();
}

void MouseProgramCommand::TimeAsContest(MouseProgramRun& run) {
  // Under the profile and rules the times line uses; a file that cannot be read leaves the run
  // untimed, and says so in the log.
  const FastRunView& contest = main_.Contest();
  const mouse::MouseMaze& maze = run.interpreter().maze();
  QString why;
  const auto profile = contest.ProfileFor(maze.width, maze.height, why);
  const auto rules = profile ? contest.Rules(why) : std::nullopt;
  if (!rules) {
    ClockLine->hide();
    Log->Append(tr("競技時間は計りません: %1").arg(why), true);
    return;
  }
  run.TimeAsContest(*profile, *rules, contest.RulesGiven() && rules->crashIsTouch);
  ClockLine->show();
  ShowClock();
}

void MouseProgramCommand::ShowClock() {
  const contest::ProgramClock* clock = run_ ? run_->Clock() : nullptr;
  if (!clock) return;
  const QString time = QString::fromStdString(motion::FormatSeconds(clock->Clock()));
  const std::optional<int> current = clock->CurrentRun();
  ClockLine->setText(current ? tr("競技時間 %1 s　走行 %2").arg(time).arg(*current)
                             : tr("競技時間 %1 s").arg(time));
}

QString MouseProgramCommand::ReportText() const {
  const auto& in = run_->interpreter();
  const QString goal = in.firstGoalHalfSteps()
                           ? tr("ゴール到達 %1区画").arg(CellsText(*in.firstGoalHalfSteps()))
                           : tr("ゴール未到達");
  // The sheet before the outcome, which closes the report.
  QString ending = OutcomeText(*run_);
  if (const contest::ProgramClock* clock = run_->Clock())
    ending = ContestSheetText(clock->Sheet(), false) + QStringLiteral("\n\n") + ending;
  return tr("%1\n\n走行 %2区画\nターン %3回\n衝突 %4回\nスコア %5\n\n%6")
      .arg(goal, CellsText(in.halfSteps()))
      .arg(in.turns())
      .arg(in.crashes())
      .arg(QString::fromStdString(in.stats().Format(mouse::Stat::kScore)), ending);
}

void MouseProgramCommand::Finished() {
  main_.Runs().Ended();
  Log->SetRunning(false);
  if (!run_) return;
  MouseProgramRun& run = *run_;
  ShowClock();
  Log->Append(tr("終了: %1").arg(OutcomeText(run)), true);
  if (run.ending() == MouseProgramRun::Ending::kAbandoned) return;
  const auto& in = run.interpreter();
  if (in.outcome() == mouse::Outcome::kInvalidCommand) {
    ShowMessage(&main_.Frame(), InvalidCommandText(in.invalidCommand()));
    return;
  }
  if (maze_ && !maze_->IsClosed()) {
    const auto path = run.marks().path();
    maze_->Paint([&](QImage& picture) { PaintHalfCellPath(picture, path, kHighlightColour); });
  }
  // The timeline starts at the last step, which is what the view already shows.
  if (view_ && !view_->IsClosed())
    view_->ShowTimeline(std::make_unique<MouseRecordSource>(run.record(), *view_, &main_.Status()));
  Dialogs().report(tr("走行終了"), ReportText());
}

bool MouseProgramCommand::eventFilter(QObject* watched, QEvent* event) {
  // The clock belongs to the run's view: a later run (which closes it) does not wear it.
  if (event->type() == QEvent::Close && watched == view_) ClockLine->hide();
  if (event->type() == QEvent::Close && run_ && !run_->Finished()) {
    if (watched == &main_.Frame())
      run_->Abandon(tr("メインウィンドウが閉じられたため終了しました"));
    if (watched == maze_) run_->Abandon(tr("迷路ウインドが閉じられたため終了しました"));
    if (watched == view_) run_->Abandon(tr("マウス内部情報のウインドが閉じられたため終了しました"));
  }
  if (event->type() == QEvent::ToolTip && view_ && watched == view_->Image1 && run_) {
    ShowCellTextTip(*static_cast<QHelpEvent*>(event), run_->marks(), *view_->Image1);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelvaro
