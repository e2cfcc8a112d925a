// The run controller: states, pacing on the timer, and the enabling of the run commands.
#include "ui/run_controller.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QStyle>
#include <QTimer>

#include "ui/action_binding.h"

namespace kelvaro {

RunController::RunController(QTimer& ticks, QObject* parent) : QObject(parent) {
  PauseAction = new QAction(tr("一時停止"), this);
  PauseAction->setCheckable(true);
  SetHint(*PauseAction, tr("一時停止|走行を一時停止する、もう一度選ぶと再開する"));
  StepAction = new QAction(tr("1歩進める"), this);
  SetHint(*StepAction, tr("1歩進める|走行を1歩だけ進めて一時停止する"));
  StopAction = new QAction(tr("中止"), this);
  SetHint(*StopAction, tr("中止|走行を中止する"));
  QStyle* style = QApplication::style();
  PauseAction->setIcon(style->standardIcon(QStyle::SP_MediaPause));
  StepAction->setIcon(style->standardIcon(QStyle::SP_MediaSeekForward));
  StopAction->setIcon(style->standardIcon(QStyle::SP_MediaStop));
  connect(PauseAction, &QAction::triggered, this, &RunController::SetPaused);
  connect(StepAction, &QAction::triggered, this, &RunController::Step);
  connect(StopAction, &QAction::triggered, this, &RunController::Stop);
  // Connected after the timer's own countdown, so a tick sees the wait it has just shortened.
  connect(&ticks, &QTimer::timeout, this, &RunController::Tick);
  SetState(State::kIdle);
}

RunController::~RunController() = default;

bool RunController::Start(std::unique_ptr<ControlledRun> run) {
  if (!Idle() || !run) return false;
  run_ = std::move(run);
  SetState(State::kRunning);
  // The first step is taken at once, so the run has begun, up to its first wait, when this returns.
  if (run_->TicksToNextStep()) AdvanceNow();
  return true;
}

void RunController::Ended() {
  if (!Idle()) Finish();
}

void RunController::SetState(State state) {
  state_ = state;
  const bool active = state == State::kRunning || state == State::kPaused;
  PauseAction->setEnabled(active);
  PauseAction->setChecked(state == State::kPaused);
  StepAction->setEnabled(active);
  StopAction->setEnabled(active);
  UpdateActions(canStart_);
}

void RunController::UpdateActions(bool canStart) {
  canStart_ = canStart;
  const bool enabled = canStart && Idle();
  for (QAction* action : startActions_)
    if (action->isEnabled() != enabled) action->setEnabled(enabled);
}

void RunController::ScheduleNext() {
  if (state_ != State::kRunning || scheduled_ || !run_) return;
  const std::optional<int> ticks = run_->TicksToNextStep();
  if (!ticks || *ticks != 0) return;  // the timer or the run itself brings the next step
  // At the next turn of the event loop, so that windows repaint and commands are answered between
  // steps even at the fastest speed.
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    if (run_ && state_ == State::kRunning) AdvanceNow();
  });
}

void RunController::Tick() {
  if (!run_ || advancing_ || !run_->TicksToNextStep()) return;
  // A closed window ends a run at once, even a paused one.
  if (run_->EndRequested() || (state_ == State::kRunning && *run_->TicksToNextStep() == 0))
    AdvanceNow();
}

void RunController::AdvanceNow() {
  // The end of a run shows a report box whose event loop ticks on; no step comes from there.
  if (advancing_ || !run_) return;
  advancing_ = true;
  const bool more = run_->Advance();
  advancing_ = false;
  if (!run_) return;  // a run that paces itself has already said it is over
  if (!more) {
    Finish();
    return;
  }
  if (run_->EndRequested()) SetState(State::kStopping);
  ScheduleNext();
}

void RunController::Finish() {
  // Not deleted here: a run that paces itself reports its end from inside its own calls.
  QTimer::singleShot(0, this, [run = std::shared_ptr<ControlledRun>(std::move(run_))] {});
  SetState(State::kIdle);
  emit idle();
}

void RunController::SetPaused(bool paused) {
  if (state_ != State::kRunning && state_ != State::kPaused) return;
  if (paused == (state_ == State::kPaused)) {
    PauseAction->setChecked(paused);
    return;
  }
  SetState(paused ? State::kPaused : State::kRunning);
  run_->SetPaused(paused);
  if (!paused) ScheduleNext();
}

void RunController::Step() {
  if (state_ != State::kRunning && state_ != State::kPaused) return;
  SetPaused(true);
  AdvanceNow();
}

void RunController::Stop() {
  if (state_ != State::kRunning && state_ != State::kPaused) return;
  SetState(State::kStopping);
  run_->RequestEnd();
  // A stepped run ends at its next step, taken now; one that paces itself says when it is over.
  if (run_ && run_->TicksToNextStep()) AdvanceNow();
}

void RunController::WaitUntilIdle() {
  if (Idle()) return;
  QEventLoop loop;
  connect(this, &RunController::idle, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace kelvaro
