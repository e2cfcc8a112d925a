// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT sent to Kelvaro end the mouse programs
// it runs: the handler notes the signal and makes a pipe readable that every running session
// watches (SessionOptions::wakeFd); Kelvaro keeps what it wrote, then ends by that signal.
#pragma once

namespace kelvaro::mouse {

class InterruptWatch {
 public:
  // Installs the handlers once; returns the descriptor that becomes readable on a signal.
  static int Install();
  // The signal received, 0 while none.
  static int Received();
  // Ends Kelvaro as the signal would have, once its programs are stopped.
  [[noreturn]] static void ExitAsSignalled();
};

}  // namespace kelvaro::mouse
