// One run of a user's mouse program: the process and the interpreter joined line by line, with
// the wall-clock limit and a way to stop it from outside. Advance() does one line at a time for
// an event loop (the desktop program); Run() goes to the end (the command line, batch).
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "mouse/interpreter.h"
#include "mouse/program_process.h"

namespace kelvaro::mouse {

struct SessionOptions {
  std::chrono::milliseconds timeout{30000};
  std::chrono::milliseconds grace = ProgramProcess::kDefaultGrace;
  // Readable when the run is to be stopped from outside (outcome kStopped); -1 for none.
  int wakeFd = -1;
  // Each step, in order, right after its reply was written (transcript, record, pictures).
  std::function<void(const Step&)> onStep = nullptr;
};

class MouseSession {
 public:
  // The clock starts here; both must outlive the session.
  MouseSession(Interpreter& interpreter, ProgramProcess& process, SessionOptions options);

  // Takes one line, waiting for it up to `timeoutMs` (0: only what is there already). True when
  // `step` holds it; false when nothing came or the run is over (then the program has been
  // stopped and reaped).
  bool Advance(int timeoutMs, Step& step);
  // Advances until the run is over.
  void Run();
  // Ends the run from outside and the program with it (the desktop program's Stop).
  void Stop(Outcome outcome = Outcome::kStopped);

  bool Finished() const { return finished_; }
  // The program's own exit status, for the outcome kExited only.
  std::optional<int> ExitCode() const { return exitCode_; }
  std::chrono::milliseconds Elapsed() const;

 private:
  void Finish();

  Interpreter& interpreter_;
  ProgramProcess& process_;
  SessionOptions options_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point ended_;
  bool finished_ = false;
  std::optional<int> exitCode_;
};

}  // namespace kelvaro::mouse
