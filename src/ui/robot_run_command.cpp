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

#include "picture/maze_picture.h"
#include "robot/robot_figure.h"
#include "robot/robot_file.h"
#include "ui/child_win.h"
#include "ui/error_text.h"
#include "ui/main_windows.h"
#include "ui/picture_view.h"
#include "ui/platform_dialogs.h"
#include "ui/robot_plot.h"
#include "ui/robot_run_dock.h"
#include "ui/robot_run_session.h"
#include "ui/run_controller.h"
#include "ui/run_timeline.h"

namespace kelvaro {

// What every picture of one run is drawn from: the robot, the maze's geometry its rays meet, and
// the view's maze picture without the robot.
struct RobotScene {
  robot::RobotDescription robot;
  robot::MazeGeometry geometry;
  QImage base;

  // Paints tick `index` over the maze: the trail up to it and the robot's figure; the figure.
  robot::RobotFigure Paint(QImage& picture, std::span<const robot::RobotRecordTick> ticks,
                           std::size_t index, RobotTrail& trail) const {
    trail.Follow(ticks, index);
    picture = base;
    const double cell = geometry.dimensions().cell_mm;
    const robot::TraceRecord& t = ticks[index].trace;
    std::vector<RobotPose> poses = trail.poses;
    poses.push_back({t.x_mm, t.y_mm, t.heading_rad});
    DrawRobotTrack(picture, poses, cell);
    robot::RobotFigure figure = robot::FigureAt(robot, geometry, {t.x_mm, t.y_mm, t.heading_rad});
    DrawRobotFigure(picture, figure, cell);
    return figure;
  }
};

namespace {

// A point of the trail per this many millimetres: finer than a pixel of the picture.
constexpr double kTrailStepMm = 1.0;

QString Seconds(double seconds, int decimals = 3) {
  return QString::number(seconds, 'f', decimals);
}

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
  bool Advance() override {
    if (session_ && !session_->Finished()) session_->StepTicks(1);
    return session_ && !session_->Finished();
  }
  std::optional<int> TicksToNextStep() const override { return std::nullopt; }
  bool EndRequested() const override { return !session_ || session_->Finished() || ended_; }
  void RequestEnd() override {
    ended_ = true;
    if (session_) session_->Stop();
  }
  void SetPaused(bool paused) override {
    if (session_) session_->SetPaused(paused);
  }

 private:
  QPointer<RobotRunSession> session_;
  bool ended_ = false;
};

// A finished run on its view's timeline: a step is a tick.
class RobotRecordSource : public TimelineSource {
 public:
  RobotRecordSource(std::vector<robot::RobotRecordTick> ticks, std::shared_ptr<RobotScene> scene,
                    TMDIChild& view, RobotRunDock* dock, QStatusBar* status)
      : ticks_(std::move(ticks)),
        scene_(std::move(scene)),
        view_(view),
        dock_(dock),
        status_(status) {}

  int LastStep() const override { return static_cast<int>(ticks_.size()) - 1; }
  void Show(int step, const RunPictureLayers&) override {
    const auto index = static_cast<std::size_t>(std::clamp(step, 0, LastStep()));
    // Back in time the trail starts again from the first tick.
    if (trail_.next > index + 1) trail_ = {};
    view_.Paint([&](QImage& picture) { scene_->Paint(picture, ticks_, index, trail_); });
    if (dock_) {
      dock_->Plot->Show(ticks_, static_cast<std::int64_t>(index));
      dock_->ShowTime(ticks_[index].trace.tick);
    }
    if (status_)
      status_->showMessage(RobotRunCommand::tr("%1 秒 (%2 ティック)")
                               .arg(Seconds(static_cast<double>(ticks_[index].trace.tick) / 1000))
                               .arg(ticks_[index].trace.tick));
  }

 private:
  const std::vector<robot::RobotRecordTick> ticks_;
  std::shared_ptr<RobotScene> scene_;
  TMDIChild& view_;
  QPointer<RobotRunDock> dock_;
  QPointer<QStatusBar> status_;
  RobotTrail trail_;
};

}  // namespace

void RobotTrail::Follow(std::span<const robot::RobotRecordTick> ticks, std::size_t upTo) {
  for (; next <= upTo && next < ticks.size(); ++next) {
    const robot::TraceRecord& t = ticks[next].trace;
    if (!poses.empty() &&
        std::hypot(t.x_mm - poses.back().x_mm, t.y_mm - poses.back().y_mm) < kTrailStepMm)
      continue;
    poses.push_back({t.x_mm, t.y_mm, t.heading_rad});
  }
}

RobotRunCommand::RobotRunCommand(MainWindows& main)
    : QObject(&main.Frame()),
      Dialog(new RobotRunDialog(&main.Frame())),
      Dock(new RobotRunDock(*main.Runs().PauseAction, *main.Runs().StepAction,
                            *main.Runs().StopAction, &main.Frame())),
      main_(main) {
  setObjectName(QStringLiteral("RobotRunCmd"));
  main.Frame().addDockWidget(Qt::BottomDockWidgetArea, Dock);
  Dock->hide();
  main.Frame().installEventFilter(this);
  connect(Dock, &RobotRunDock::speedChosen, this, [this](double speed) {
    if (session_) session_->SetSpeed(speed);
  });
  connect(Dock->Step10Action, &QAction::triggered, this, [this] {
    if (!session_ || session_->Finished()) return;
    main_.Runs().SetPaused(true);
    session_->StepTicks(10);
  });
}

RobotRunCommand::~RobotRunCommand() = default;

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
  lines << tr("結果: %1 (%2)")
               .arg(QString::fromUtf8(robot::OutcomeName(facts.end.outcome)), EndText(facts.end));
  lines << tr("シミュレーション時間: %1 秒 (%2 ティック)")
               .arg(Seconds(facts.seconds()))
               .arg(facts.ticks);
  lines
      << (facts.goalTick
              ? tr("ゴール: %1 秒で到達").arg(Seconds(static_cast<double>(*facts.goalTick) / 1000))
              : tr("ゴール: 未到達"));
  QString collisions = tr("衝突: %1 回").arg(facts.collisions.size());
  if (!facts.collisions.empty()) {
    const robot::Collision& c = facts.collisions.front();
    collisions +=
        tr("、最初は %1 秒に (%2, %3) mm で")
            .arg(Seconds(c.time_s, 4), Seconds(c.where.x_mm, 1), Seconds(c.where.y_mm, 1));
  }
  lines << collisions;
  lines << tr("走行距離: %1 mm").arg(Seconds(facts.distance_mm, 1));
  lines << tr("トレースのハッシュ: %1")
               .arg(QString::fromStdString(robot::TraceHashText(facts.traceHash)));
  return lines.join('\n');
}

void RobotRunCommand::Execute() {
  if (!main_.Runs().Idle()) return;
  const QPointer<TMDIChild> maze = main_.MazeWindowOrSay();
  if (!maze) return;
  Dialog->Load(ReadRobotRunChoice(main_.SettingsPath()));
  if (Dialogs().execDialog(*Dialog) != QDialog::Accepted) return;
  const RobotRunChoice choice = Dialog->Choice();
  if (const auto why = WriteRobotRunChoice(main_.SettingsPath(), choice))
    ShowMessage(&main_.Frame(), tr("%1 に書き込めません").arg(main_.SettingsPath()));
  if (!maze || !maze->IsMaze()) return;

  Result<robot::RobotDescription> described = robot::LoadRobot(choice.robot.toStdString());
  if (!described) {
    ShowMessage(&main_.Frame(), ErrorText(described.error()));
    return;
  }
  const robot::RobotMaze world = robot::RobotMazeOf(maze->Document.Walls, main_.Engine().Values());

  // As the other runs: an earlier mouse view goes.
  if (TMDIChild* old = main_.MouseView(); old && main_.Children().contains(old)) {
    old->close();
    QCoreApplication::processEvents();
  }
  if (!maze || maze->IsClosed()) return;
  for (QObject* w : {static_cast<QObject*>(maze_.data()), static_cast<QObject*>(view_.data())})
    if (w) w->removeEventFilter(this);
  if (session_) session_->deleteLater();

  TMDIChild* view = main_.OpenMouseViewBeside(*maze);
  view->Document.Walls = maze->Document.Walls;
  view->DrawMaze();
  // The robot runs in the maze as it was at the start: the view's walls are not for editing.
  disconnect(view->Image1, &PictureView::pressed, view, &TMDIChild::Image1MouseDown);
  maze_ = maze;
  view_ = view;
  maze->installEventFilter(this);
  view->installEventFilter(this);
  scene_ = std::make_shared<RobotScene>(
      RobotScene{*described,
                 robot::MazeGeometry(world.walls, world.width, world.height,
                                     robot::DimensionsOf(*described, world.width, world.height)),
                 view->Picture()});
  trail_ = {};
  abandoned_ = false;

  robot::RobotRunOptions options;
  options.seed = choice.seed;
  options.limits.timeLimitTicks = std::llround(choice.timeLimitSeconds * 1000);
  options.limits.runner = Runner.toStdString();
  auto* session = new RobotRunSession(
      world, *described, QFile::encodeName(choice.firmware).toStdString(), options, this);
  session_ = session;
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
  Dock->Plot->Show({}, -1);
  Dock->Output->clear();
  session->SetSpeed(Dock->Speed());
  main_.Runs().Start(std::make_unique<RobotRunControl>(*session));
  session->Begin();
}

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
  Repaint();
  if (view_ && !view_->IsClosed() && !session.Ticks().empty())
    view_->ShowTimeline(std::make_unique<RobotRecordSource>(session.TakeTicks(), scene_, *view_,
                                                            Dock, &main_.Status()));
  Dialogs().report(tr("ロボット走行終了"), ReportText(facts));
}

void RobotRunCommand::Abandon() {
  if (!session_ || session_->Finished()) return;
  abandoned_ = true;
  session_->Stop();
}

bool RobotRunCommand::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close &&
      (watched == &main_.Frame() || watched == maze_ || watched == view_))
    Abandon();
  return QObject::eventFilter(watched, event);
}

}  // namespace kelvaro
