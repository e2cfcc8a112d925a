// The one controller of the desktop program's runs. A run of any kind is started through it and
// advances from the event loop: a stepped run one step whenever its pacing wait has passed on the
// main window's timer (at the fastest speed at every turn of the event loop), a run that paces
// itself (a user's program, which waits on its process) on its own events. The controller knows
// whether a run is idle, running, paused or stopping, answers Pause, Step and Stop, and owns the
// enabling of the commands that start runs and of its own controls.
#pragma once

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class QAction;
class QTimer;

namespace kelvaro {

// What the controller needs of a run. A new kind of run implements this and nothing else.
class ControlledRun {
 public:
  virtual ~ControlledRun() = default;
  // One step now, paused or not; false once the run is over, its end shown.
  virtual bool Advance() = 0;
  // Timer ticks still to pass before the next step is due (0: due now); nothing for a run that
  // paces itself and tells the controller when it is over.
  virtual std::optional<int> TicksToNextStep() const = 0;
  // The run's windows have gone or it was told to end: the next step ends it at once.
  virtual bool EndRequested() const = 0;
  // Asks the run to end early; it ends at its next step.
  virtual void RequestEnd() = 0;
  // For a run that paces itself; a stepped run is simply not advanced while paused.
  virtual void SetPaused(bool /*paused*/) {}
};

class RunController : public QObject {
  Q_OBJECT

 public:
  enum class State { kIdle, kRunning, kPaused, kStopping };

  // `ticks` is the main window's pacing timer.
  RunController(QTimer& ticks, QObject* parent);
  ~RunController() override;

  QAction* PauseAction;  // checked while paused
  QAction* StepAction;   // one step, then paused
  QAction* StopAction;   // 中止

  // Takes the run and lets it go; a run already in progress keeps the controller (nothing starts).
  bool Start(std::unique_ptr<ControlledRun> run);
  // A run that paces itself tells the controller here that it is over.
  void Ended();
  State state() const { return state_; }
  bool Idle() const { return state_ == State::kIdle; }

  void SetPaused(bool paused);
  void Step();
  void Stop();
  // Returns once no run is in progress, the event loop going on meanwhile.
  void WaitUntilIdle();

  // The commands that start a run: enabled when `canStart` and no run is in progress.
  void AddStartAction(QAction* action) { startActions_ << action; }
  void UpdateActions(bool canStart);

 signals:
  // The run in progress is over (reported, or ended silently).
  void idle();

 private:
  void Tick();
  void AdvanceNow();
  void ScheduleNext();
  void Finish();
  void SetState(State state);

  std::unique_ptr<ControlledRun> run_;
  State state_ = State::kIdle;
  QList<QAction*> startActions_;
  bool canStart_ = false;
  bool advancing_ = false;
  bool scheduled_ = false;
};

}  // namespace kelvaro
