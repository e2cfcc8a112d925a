// The mouse program run on the event loop.
#include "ui/mouse_program_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <type_traits>
#include <utility>

#include "run/run_settings.h"
#include "ui/error_text.h"

namespace kelvaro {

namespace {

// At speed 10 the run takes lines for this long before it lets the event loop repaint.
constexpr qint64 kBatchMs = 8;
// Exit and stray states are looked at this often while the run waits, whatever the pipes say.
constexpr int kWatchdogMs = 250;
// The session's own clock would count pacing and pauses; the run keeps the thinking time itself.
constexpr std::chrono::hours kNoSessionTimeout{24 * 365};

QString Local(const std::string& text) { return QString::fromLocal8Bit(text); }

// Why a program cannot be started, found before trying, in the user's words.
std::optional<QString> CheckProgram(const QString& program, const QString& folder) {
  // The folder is checked first because a relative program path is resolved against it below.
  if (!folder.isEmpty() && !QFileInfo(folder).isDir())
    return MouseProgramRun::tr("作業フォルダ「%1」がありません。").arg(folder);
  // A name without a slash is looked up in PATH alone, not in the working folder: "mouse" is
  // searched for, "./mouse" is taken from the folder.
  if (!program.contains('/')) {
    if (QStandardPaths::findExecutable(program).isEmpty())
      return MouseProgramRun::tr("プログラム「%1」が PATH の中に見つかりません。").arg(program);
    return std::nullopt;
  }
  // An absolute program path passes through filePath unchanged, so the folder matters only for
  // relative ones.
  const QFileInfo file(QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(program));
  if (!file.exists()) return MouseProgramRun::tr("プログラム「%1」が見つかりません。").arg(program);
  if (file.isDir()) return MouseProgramRun::tr("「%1」はフォルダです。").arg(program);
  if (!file.isExecutable())
    return MouseProgramRun::tr("プログラム「%1」には実行の許可がありません。").arg(program);
  return std::nullopt;
}

}  // namespace

// Everything runs on the event loop through Pump, which takes steps from the session until it must
// wait. Three things call it again: pipe notifiers and the two timers while the program thinks,
// the shared ticks while a move is paced, and a zero timer after a full batch at top speed. The
// expected order of calls is Start, optionally TimeAsContest, then Begin.
MouseProgramRun::MouseProgramRun(const MouseProgramChoice& choice, mouse::MouseMaze maze,
                                 QTimer& ticks, QObject* parent)
    : QObject(parent),
      choice_(choice),
      interpreter_(std::move(maze), mouse::MouseLimits{choice.maxMoves, 2000000, false}),
      deadline_(new QTimer(this)),
      watchdog_(new QTimer(this)) {
  deadline_->setSingleShot(true);
  connect(deadline_, &QTimer::timeout, this, &MouseProgramRun::Pump);
  watchdog_->setInterval(kWatchdogMs);
  connect(watchdog_, &QTimer::timeout, this, &MouseProgramRun::Pump);
  connect(&ticks, &QTimer::timeout, this, &MouseProgramRun::Tick);
}

MouseProgramRun::~MouseProgramRun() {
  // The program's last words may arrive while it is ended; nobody is listening any more.
  blockSignals(true);
  // Notifiers go before the session is stopped, since stopping it may close the pipes they watch.
  SyncNotifiers(false);
  qDeleteAll(notifiers_);
  notifiers_.clear();
  if (session_ && !session_->Finished()) session_->Stop();
}

// Returns the reason when nothing was started, and nothing on success. No step is taken yet: that
// waits for Begin, so the caller can connect to the signals first.
std::optional<QString> MouseProgramRun::Start(const std::vector<std::string>& argv,
                                              const QString& folder) {
  if (argv.empty()) return tr("コマンドラインが空です。");
  if (auto why = CheckProgram(Local(argv.front()), folder)) return why;
  mouse::ProgramSpec launch{argv, QFile::encodeName(folder).toStdString()};
  // The callback may bring bytes before keeper_ exists, which is why TakeStderr tests for it.
  auto started = mouse::ProgramProcess::TryStart(
      launch, [this](std::string_view bytes) { TakeStderr(bytes); });
  if (auto* why = std::get_if<mouse::ProgramProcess::StartFailure>(&started))
    return ErrorText(why->error);
  process_ = std::move(std::get<std::unique_ptr<mouse::ProgramProcess>>(started));
  keeper_.emplace(record_, interpreter_.maze(), argv);
  mouse::SessionOptions options;
  options.timeout = kNoSessionTimeout;
  // clock_ is looked up at each step, not captured, so TimeAsContest may follow Start as long as
  // it comes before the first step.
  options.onStep = [this](const mouse::Step& step) {
    keeper_->TakeStep(step);
    if (clock_) clock_->Take(step.effect);
  };
  session_ = std::make_unique<mouse::MouseSession>(interpreter_, *process_, options);
  return std::nullopt;
}

void MouseProgramRun::Begin() {
  if (!session_) return;
  emit logged(tr("開始: %1").arg(choice_.commandLine), true);
  emit changed();
  Pump();
}

// Call before Begin: the clock sees only the steps taken after it exists.
void MouseProgramRun::TimeAsContest(const motion::MotionProfile& profile,
                                    const motion::ContestRules& rules, bool crashLifts) {
  clock_.emplace(profile, rules, interpreter_.maze());
  interpreter_.SetResetAfterCrash(crashLifts);
}

std::optional<int> MouseProgramRun::ExitCode() const {
  return session_ ? session_->ExitCode() : std::nullopt;
}

qint64 MouseProgramRun::ProcessId() const { return process_ ? process_->Pid() : -1; }

// Brings the notifiers in line with the descriptors open now: stale ones are deleted, new ones
// added, and all of them switched on or off together.
void MouseProgramRun::SyncNotifiers(bool enabled) {
  // The runner closes a pipe as soon as it ends; a notifier must never outlive its descriptor
  // into the next wait of the event loop.
  const std::vector<int> fds = process_ && !Finished() ? process_->ReadFds() : std::vector<int>{};
  // Counting down keeps the indices still to be visited valid when an entry is removed.
  for (qsizetype i = notifiers_.size(); i-- > 0;) {
    QSocketNotifier* n = notifiers_[i];
    if (std::find(fds.begin(), fds.end(), n->socket()) == fds.end()) {
      n->setEnabled(false);
      delete n;
      notifiers_.removeAt(i);
    }
  }
  for (const int fd : fds) {
    const bool known = std::any_of(notifiers_.begin(), notifiers_.end(),
                                   [fd](const QSocketNotifier* n) { return n->socket() == fd; });
    if (known) continue;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(n, &QSocketNotifier::activated, this, &MouseProgramRun::Pump);
    notifiers_ << n;
  }
  for (QSocketNotifier* n : notifiers_) n->setEnabled(enabled);
}

void MouseProgramRun::WaitForProgram() {
  SyncNotifiers(true);
  watchdog_->start();
  // A second call during the same wait must not restart the measurement, or the time already
  // waited would be lost.
  if (!waiting_) {
    waiting_ = true;
    waitingSince_.start();
  }
  // What is left of the thinking time, not the full limit: with a limit of 10 s and 9400 ms used,
  // the timer is set to 600 ms. If it fires a little early, Pump finds the limit not yet reached
  // and waits again for the rest.
  const qint64 left = qint64(choice_.timeLimitSeconds) * 1000 - thinkingMs_;
  deadline_->start(static_cast<int>(std::clamp<qint64>(left, 0, 24 * 3600 * 1000)));
}

// Adds the wait just ended to thinkingMs_. Calling it when nothing waits adds nothing, so every
// path that leaves the waiting state may call it.
void MouseProgramRun::StopWaiting() {
  SyncNotifiers(false);
  watchdog_->stop();
  deadline_->stop();
  if (waiting_) {
    thinkingMs_ += waitingSince_.elapsed();
    waiting_ = false;
  }
}

// Advances the run as far as it can go without blocking, then leaves something armed to call it
// again, unless the run is paused or over.
void MouseProgramRun::Pump() {
  // A notifier may fire inside a box shown from a handler below; the run goes on after it.
  if (pumping_ || Finished() || !session_) return;
  pumping_ = true;
  continuation_ = false;
  // Must come before the limit is tested, because it books the wait that has just ended.
  StopWaiting();
  if (thinkingMs_ >= qint64(choice_.timeLimitSeconds) * 1000) {
    session_->Stop(mouse::Outcome::kTimeout);
    pumping_ = false;
    EndRun(Ending::kByItself);
    return;
  }
  bool changed = false;
  QElapsedTimer batch;
  batch.start();
  // A paused run passes only for a single step, and a pacing wait holds back even the next
  // command.
  while ((!paused_ || stepOnce_) && waitTicks_ == 0) {
    // A move is shown to its end before the next command is taken, so the picture does not fall
    // behind by more than one move.
    if (!animation_.empty()) {
      changed = AnimateFrame() || changed;
      // The request is used up by one frame or one session step, whichever comes first. If the
      // program has sent nothing yet, it stays set and the next step to arrive uses it.
      if (std::exchange(stepOnce_, false)) break;
      continue;
    }
    // The zero keeps the call from blocking the event loop. False means either that the session is
    // over or that the program has nothing complete to offer yet.
    if (!session_->Advance(0, step_)) {
      if (session_->Finished()) {
        // Cleared before any signal of the end goes out, and nothing is touched after EndRun,
        // whose handlers may show a box.
        pumping_ = false;
        // The local flag hides the signal of the same name, hence this->.
        if (changed) emit this->changed();
        EndRun(Ending::kByItself);
        return;
      }
      WaitForProgram();
      break;
    }
    Handle(step_);
    changed = true;
    if (std::exchange(stepOnce_, false)) break;
    // A program that never pauses still lets the windows repaint now and then.
    if (batch.elapsed() >= kBatchMs) {
      continuation_ = true;
      QTimer::singleShot(0, this, &MouseProgramRun::Pump);
      break;
    }
  }
  pumping_ = false;
  if (changed) emit this->changed();
}

// Shows the next cell of a move (two half steps, or the last one) and starts the pacing wait.
bool MouseProgramRun::AnimateFrame() {
  // A move of 3 half steps takes two frames, first 2 half steps and then 1.
  for (int i = 0; i < 2 && !animation_.empty(); ++i) {
    shown_.at = animation_.front();
    animation_.pop_front();
    marks_.MoveTo(shown_.at);
  }
  // The slower the speed, the more ticks between frames: speed 3 waits 7 ticks, speed 9 waits 1.
  if (choice_.speed < kMaxSpeed) waitTicks_ = kMaxSpeed - std::max(choice_.speed, kMinSpeed);
  return true;
}

void MouseProgramRun::Handle(const mouse::Step& step) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, mouse::MoveEffect>) {
          shown_.heading = e.from.heading;
          // At top speed the marks take the whole move at once. Otherwise each half step is queued
          // and AnimateFrame moves mouse and marks together, so the view never marks cells the
          // mouse has not visibly reached.
          if (choice_.speed >= kMaxSpeed) {
            marks_.Apply(e);
            shown_.at = e.to;
          } else {
            for (int64_t i = 1; i <= e.halfSteps; ++i)
              animation_.push_back(mouse::Advanced(e.from.at, e.from.heading, static_cast<int>(i)));
          }
        } else if constexpr (std::is_same_v<E, mouse::TurnEffect>) {
          shown_.heading = e.to;
        } else if constexpr (std::is_same_v<E, mouse::ResetEffect>) {
          marks_.Apply(e);
          shown_ = mouse::HalfPose{};
          emit logged(tr("ackReset: スタート区画に戻りました"), true);
        } else if constexpr (std::is_same_v<E, mouse::MarkEffect>) {
          marks_.Apply(e);
        } else if constexpr (std::is_same_v<E, mouse::LogEffect>) {
          // A record read back keeps only the message.
          const QString reason =
              e.reason.line > 0 ? ErrorText(e.reason) : QString::fromStdString(e.message);
          emit logged(tr("不正なコマンド (%1行目): %2").arg(e.line).arg(reason), true);
        }
      },
      step.effect);
}

// Counts down the pacing wait. The count is kept during a pause and goes on after it.
void MouseProgramRun::Tick() {
  if (paused_ || Finished() || waitTicks_ == 0) return;
  if (--waitTicks_ == 0) Pump();
}

void MouseProgramRun::SetPaused(bool paused) {
  if (paused == paused_ || Finished()) return;
  paused_ = paused;
  stepOnce_ = false;
  if (paused) {
    // Books the thinking time so far, so the pause itself does not count against the limit.
    StopWaiting();
    emit logged(tr("一時停止"), true);
  } else {
    emit logged(tr("再開"), true);
    Pump();
  }
}

void MouseProgramRun::StepOnce() {
  if (!paused_ || Finished()) return;
  stepOnce_ = true;
  waitTicks_ = 0;  // a step does not wait for the pacing
  Pump();
}

void MouseProgramRun::Stop() {
  if (Finished() || !session_) return;
  StopWaiting();
  session_->Stop(mouse::Outcome::kStopped);
  EndRun(Ending::kStopped);
}

// Only raises the request; the mouse goes back to the start when the program acknowledges it and
// Handle receives the ResetEffect.
void MouseProgramRun::Reset() {
  if (Finished()) return;
  interpreter_.RequestReset();
  emit logged(tr("リセット要求: wasReset は ackReset まで true を返します"), true);
}

// Like Stop, but logs the reason and ends as kAbandoned, which listeners can tell apart from a
// stop by the user.
void MouseProgramRun::Abandon(const QString& why) {
  if (Finished() || !session_) return;
  StopWaiting();
  session_->Stop(mouse::Outcome::kStopped);
  emit logged(why, true);
  EndRun(Ending::kAbandoned);
}

void MouseProgramRun::EndRun(Ending ending) {
  ending_ = ending;
  // Whatever the move still to be shown, the picture ends where the mouse is.
  while (!animation_.empty()) {
    // The queued half steps still go into the marks, so that the path has no gap up to the final
    // pose.
    marks_.MoveTo(animation_.front());
    animation_.pop_front();
  }
  shown_ = interpreter_.pose();
  waitTicks_ = 0;
  StopWaiting();
  SyncNotifiers(false);
  qDeleteAll(notifiers_);
  notifiers_.clear();
  // The program may have ended without a final newline; its last line is logged before finished
  // goes out.
  FlushStderr();
  if (keeper_) keeper_->Finish(interpreter_, ExitCode());
  if (clock_) clock_->End();
  // The final picture is announced before the end, so that handlers of finished find the view up
  // to date.
  emit changed();
  emit finished();
}

// The record gets the raw bytes as they come, the log only whole lines. Of "ab\ncd", "ab" is
// logged and "cd" kept for the next call. Decoding whole lines also keeps a UTF-8 character that
// arrives in two pieces intact.
void MouseProgramRun::TakeStderr(std::string_view bytes) {
  if (keeper_) keeper_->TakeStderr(bytes);
  stderrLine_.append(bytes);
  size_t from = 0;
  for (size_t lf; (lf = stderrLine_.find('\n', from)) != std::string::npos; from = lf + 1) {
    std::string_view line(stderrLine_.data() + from, lf - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    emit logged(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), false);
  }
  // Erased once after the loop, which leaves just the unfinished line.
  stderrLine_.erase(0, from);
}

void MouseProgramRun::FlushStderr() {
  if (stderrLine_.empty()) return;
  emit logged(QString::fromUtf8(stderrLine_), false);
  stderrLine_.clear();
}

}  // namespace kelvaro
