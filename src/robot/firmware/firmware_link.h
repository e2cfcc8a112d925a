// The page Kelvaro shares with the firmware runner, and the handshake over it. One side at a time
// holds the turn: the runner from the moment it is given a tick's readings until the firmware's
// next wait, Kelvaro while the world runs that tick. A waiter spins briefly (a firmware that
// answers at once costs no system call), then sleeps on a futex that the other side wakes only
// when it has said it sleeps. A pipe round trip per tick would cost several times more.
#pragma once

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "robot/robot_io.h"

namespace kelvaro::robot {

inline constexpr std::uint32_t kHostTurn = 1;
inline constexpr std::uint32_t kFirmwareTurn = 2;

enum class LinkState : std::uint32_t {
  kLoading = 0,
  kLoaded,        // the entry point was found; the runner waits for its first turn
  kNotLoaded,     // the loader refused: `message` says why
  kNoEntryPoint,  // loaded, but without kelvaro_robot_main
  kReturned,      // kelvaro_robot_main returned
};

struct FirmwareLink {
  std::atomic<std::uint32_t> turn;
  std::atomic<std::uint32_t> hostSleeps;
  std::atomic<std::uint32_t> firmwareSleeps;
  std::atomic<LinkState> state;
  std::atomic<std::int32_t> fatalSignal;  // the signal the runner caught on its way down, or 0
  Actuators actuators;
  SensorReadings readings;
  MazeFacts maze;  // written once, before the runner starts
  char message[1024];
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

// How many times a waiter looks at the turn before it sleeps: enough to catch a firmware that
// answers within a few microseconds on another core; none with one core, where the other side
// cannot run while we spin (measured: spinning there costs more than the futex saves).
inline int Spins() {
  static const int spins = [] {
    cpu_set_t cpus;
    return ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1 ? 200 : 0;
  }();
  return spins;
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Waits until `turn` is `mine`; false when `timeout` (nullptr: none) ran out first.
inline bool AwaitTurn(std::atomic<std::uint32_t>& turn, std::uint32_t mine,
                      std::atomic<std::uint32_t>& sleeps, const timespec* timeout) {
  for (int i = Spins(); i > 0; --i) {
    if (turn.load(std::memory_order_acquire) == mine) return true;
    CpuRelax();
  }
  // Said before the last look, so a pass after that look sees it and wakes us.
  sleeps.store(1);
  const std::uint32_t seen = turn.load();
  if (seen != mine)
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&turn), FUTEX_WAIT, seen, timeout,
              nullptr, 0);
  sleeps.store(0);
  return turn.load(std::memory_order_acquire) == mine;
}

// Gives the turn to the other side, waking it when it sleeps.
inline void PassTurn(std::atomic<std::uint32_t>& turn, std::uint32_t theirs,
                     std::atomic<std::uint32_t>& theySleep) {
  turn.store(theirs);
  if (theySleep.load())
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&turn), FUTEX_WAKE, 1, nullptr, nullptr,
              0);
}

}  // namespace kelvaro::robot
