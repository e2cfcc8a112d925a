// The loop between a mouse program's output, the interpreter and the program's input.
#include "mouse/mouse_session.h"

#include <algorithm>
#include <utility>

namespace kelvaro::mouse {

using Clock = std::chrono::steady_clock;

// Drives one run, a line at a time: Advance takes a line from the process, feeds it to the
// interpreter, writes back the reply and then reports the step. A run ends through Finish, whether
// the interpreter ended it, the time ran out, the program exited or the wake descriptor fired. The
// interpreter holds the outcome, and finished_ makes later calls do nothing.
MouseSession::MouseSession(Interpreter& interpreter, ProgramProcess& process,
                           SessionOptions options)
    : interpreter_(interpreter),
      process_(process),
      options_(std::move(options)),
      started_(Clock::now()) {}

std::chrono::milliseconds MouseSession::Elapsed() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>((finished_ ? ended_ : Clock::now()) -
                                                               started_);
}

void MouseSession::Finish() {
  if (finished_) return;
  // The end time is taken before the process is stopped, so Elapsed leaves out the grace period.
  ended_ = Clock::now();
  finished_ = true;
  process_.Stop(options_.grace);
}

void MouseSession::Stop(Outcome outcome) {
  interpreter_.End(outcome);
  Finish();
}

bool MouseSession::Advance(int timeoutMs, Step& step) {
  if (finished_) return false;
  if (interpreter_.Ended()) {
    Finish();
    return false;
  }
  // Checked before every line: a program that never pauses still meets its limit.
  const auto left = options_.timeout - (Clock::now() - started_);
  if (left <= Clock::duration::zero()) {
    Stop(Outcome::kTimeout);
    return false;
  }
  std::string_view line;
  auto kind = process_.NextLine(line);
  if (kind == ProgramProcess::LineKind::kNone) {
    if (process_.Exited()) {
      // All it wrote before exiting is read now; what is left without an LF is not a line.
      kind = process_.NextLine(line);
      if (kind == ProgramProcess::LineKind::kNone) {
        exitCode_ = process_.ExitCode();
        Stop(Outcome::kExited);
        return false;
      }
    } else {
      // The cast rounds down, so one is added: with 0.4 ms left the wait is 1 ms, not a busy loop
      // of zero waits.
      const long long leftMs =
          std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
      // A negative timeoutMs waits in slices of at most a second, and less when the limit is
      // nearer: 250 ms left gives 251 at most.
      const int wait = timeoutMs < 0 ? static_cast<int>(std::min<long long>(leftMs, 1000))
                                     : static_cast<int>(std::min<long long>(leftMs, timeoutMs));
      if (process_.Pump(wait, options_.wakeFd)) {
        Stop(Outcome::kStopped);
        return false;
      }
      kind = process_.NextLine(line);
      // False here does not mean the run is over, which is why Run loops on finished_ and not on
      // this result.
      if (kind == ProgramProcess::LineKind::kNone) return false;
    }
  }
  if (kind == ProgramProcess::LineKind::kTooLong) {
    interpreter_.FeedTooLong(step);
  } else {
    interpreter_.Feed(line, step);
  }
  if (step.reply) process_.Reply(*step.reply);
  if (options_.onStep) options_.onStep(step);
  // Comes after the reply and onStep, so the step that ends the run is still answered and
  // reported.
  if (interpreter_.Ended()) Finish();
  return true;
}

void MouseSession::Run() {
  Step step;
  while (!finished_) Advance(-1, step);
}

}  // namespace kelvaro::mouse
