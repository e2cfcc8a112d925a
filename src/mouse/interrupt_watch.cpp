// The self-pipe behind InterruptWatch.
#include "mouse/interrupt_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace kelvaro::mouse {

namespace {

std::atomic<int> received{0};
int pipeFds[2] = {-1, -1};

extern "C" void OnSignal(int signal) {
  if (received.exchange(signal) == 0) {
    // Never read: it stays readable for every session that polls it.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
  }
}

}  // namespace

int InterruptWatch::Install() {
  static const int fd = [] {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      // Under nohup SIGHUP stays ignored: the batch is meant to outlive the terminal.
      struct sigaction current {};
      ::sigaction(signal, nullptr, &current);
      if (signal == SIGHUP && current.sa_handler == SIG_IGN) continue;
      ::sigaction(signal, &action, nullptr);
    }
    return pipeFds[0];
  }();
  return fd;
}

int InterruptWatch::Received() { return received.load(); }

void InterruptWatch::ExitAsSignalled() {
  const int signal = received.load();
  if (signal != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }
  std::_Exit(128 + signal);
}

}  // namespace kelvaro::mouse
