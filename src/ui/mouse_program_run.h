// One run of a user's mouse program in the desktop program. The program runs as its own process;
// this object joins it to the Qt event loop without ever blocking on it: socket notifiers on its
// pipes wake the run when the program has written something, the main window's 50 ms timer paces
// the animation as the Run command's does, and a timer ends it when its thinking time is used up.
// While the program thinks the event loop goes on: windows repaint, the user can pause, stop or
// reset it, or close the windows.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contest/program_contest.h"
#include "mouse/interpreter.h"
#include "mouse/mouse_marks.h"
#include "mouse/mouse_session.h"
#include "mouse/program_process.h"
#include "mouse/run_record.h"
#include "ui/mouse_program_settings.h"

class QSocketNotifier;
class QTimer;

namespace kelvaro {

class MouseProgramRun : public QObject {
  Q_OBJECT

 public:
  // How the run ended, for the report.
  enum class Ending { kRunning, kByItself, kStopped, kAbandoned };

  MouseProgramRun(const MouseProgramChoice& choice, mouse::MouseMaze maze, QTimer& ticks,
                  QObject* parent = nullptr);
  ~MouseProgramRun() override;  // ends the program if it still runs

  // Starts the program; why not, in words for the user, when it cannot be started.
  std::optional<QString> Start(const std::vector<std::string>& argv, const QString& folder);
  // Lets the started program run.
  void Begin();
  // Before Begin: times the run as a contest under `rules`, its moves priced by `profile`.
  // `crashLifts`: a crash lifts the mouse (wasReset answers true), as rules the user chose may say.
  void TimeAsContest(const motion::MotionProfile& profile, const motion::ContestRules& rules,
                     bool crashLifts);
  // The contest clock, fed every step the program takes; none when the run is not timed.
  const contest::ProgramClock* Clock() const { return clock_ ? &*clock_ : nullptr; }

  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // While paused: takes the next step (one line of the program, or one cell of a move being
  // shown) as soon as it is there, and stays paused.
  void StepOnce();
  // Ends the program now; the run then reports as stopped.
  void Stop();
  // The program's wasReset answers true until it acknowledges with ackReset.
  void Reset();
  // Ends the program without a report, for a window the run uses that is closing.
  void Abandon(const QString& why);

  Ending ending() const { return ending_; }
  bool Finished() const { return ending_ != Ending::kRunning; }
  const mouse::Interpreter& interpreter() const { return interpreter_; }
  const mouse::MouseMarks& marks() const { return marks_; }
  // Where the mouse is shown, which lags behind the interpreter while a move is animated.
  const mouse::HalfPose& shownPose() const { return shown_; }
  std::optional<int> ExitCode() const;
  qint64 ProcessId() const;
  const MouseProgramChoice& choice() const { return choice_; }
  // Every line the program sent with its effect, and its log; complete once the run is over.
  const mouse::MouseRunRecord& record() const { return record_; }

 signals:
  // A line for the log window: what the program wrote to stderr, or Kelvaro's own note.
  void logged(const QString& text, bool ownNote);
  // The picture changed: the view should be repainted.
  void changed();
  // The run is over; the program has been ended and reaped.
  void finished();

 private:
  void Pump();
  void Tick();
  void Handle(const mouse::Step& step);
  bool AnimateFrame();
  void WaitForProgram();
  void StopWaiting();
  void SyncNotifiers(bool enabled);
  void EndRun(Ending ending);
  void TakeStderr(std::string_view bytes);
  void FlushStderr();

  MouseProgramChoice choice_;
  mouse::Interpreter interpreter_;
  std::unique_ptr<mouse::ProgramProcess> process_;
  std::unique_ptr<mouse::MouseSession> session_;
  mouse::MouseMarks marks_;
  mouse::HalfPose shown_;
  mouse::Step step_;
  std::deque<mouse::HalfPoint> animation_;  // points of a move still to be shown
  QList<QSocketNotifier*> notifiers_;
  QTimer* deadline_;
  QTimer* watchdog_;
  Ending ending_ = Ending::kRunning;
  bool paused_ = false;
  bool stepOnce_ = false;
  bool pumping_ = false;
  bool continuation_ = false;
  int waitTicks_ = 0;
  // The program's thinking time: only while the run waits for it.
  qint64 thinkingMs_ = 0;
  bool waiting_ = false;
  QElapsedTimer waitingSince_;
  std::string stderrLine_;
  mouse::MouseRunRecord record_;
  std::optional<mouse::RecordKeeper> keeper_;  // from the start on
  std::optional<contest::ProgramClock> clock_;
};

}  // namespace kelvaro
