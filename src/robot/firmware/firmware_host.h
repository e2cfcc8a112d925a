// A robot's firmware (a shared library built against kelvaro/robot_hal.h) run in lockstep with the
// simulated world: Start it, then per tick take its Actuators with Next() and hand it the tick's
// SensorReadings with Give(). It runs in kelvaro-firmware-runner, a process of its own group, so a
// crash, an abort, an endless loop or a process it starts ends the run, never Kelvaro; Stop (and
// the destructor) leave nothing of it behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "maze/error.h"
#include "mouse/program_process.h"
#include "robot/robot_io.h"

namespace kelvaro::robot {

struct FirmwareLink;

// The simulated time limit a run may be given, in seconds: a tick up to a day.
inline constexpr double kLeastTimeLimitSeconds = 0.001;
inline constexpr double kLongestTimeLimitSeconds = 24 * 60 * 60;

struct FirmwareLimits {
  std::int64_t timeLimitTicks = 10 * 60 * 1000;  // simulated time the firmware may run
  // Wall-clock time the firmware may take between two waits for a tick.
  std::chrono::milliseconds noTickAfter{2000};
  std::string runner;  // kelvaro-firmware-runner; empty: FindFirmwareRunner()
};

// How a firmware's run ended; kRunning only while it runs.
enum class FirmwareOutcome {
  kRunning,
  kTimeLimit,  // it ran for the whole simulated time limit
  kReturned,   // kelvaro_robot_main returned
  kExited,     // it ended its process: `code`
  kCrashed,    // a fatal signal other than SIGABRT: `signal`
  kAborted,    // abort(), a failed assert
  kNoTick,     // it did not wait for the next tick within noTickAfter
  kStopped,    // Stop() ended it while it ran
};

struct FirmwareEnd {
  FirmwareOutcome outcome = FirmwareOutcome::kRunning;
  int code = 0;            // kExited
  int signal = 0;          // kCrashed, kAborted
  std::int64_t tick = 0;   // the ticks it was given before it ended
  long long waitedMs = 0;  // kNoTick: how long Kelvaro waited
};

// The outcome as the command line says it ("crashed (signal 11, Segmentation fault)").
std::string DescribeEnd(const FirmwareEnd& end);
// A word for the outcome in reports and JSON: "time limit", "returned", "exited", "crashed",
// "aborted", "no tick", "stopped".
const char* OutcomeName(FirmwareOutcome outcome);

// kelvaro-firmware-runner next to the running program (in ../libexec/kelvaro, as installed and
// as built), or its own folder; empty when there is none.
std::string FindFirmwareRunner();

class FirmwareHost {
 public:
  using Sink = mouse::ProgramProcess::Sink;

  // Loads `firmware` in a runner and gives it `first` (tick 0's readings) and `maze`; an error
  // naming the file when it is no shared library, cannot be loaded or has no kelvaro_robot_main.
  // `output` gets what the firmware prints.
  static std::variant<std::unique_ptr<FirmwareHost>, Error> Start(const std::string& firmware,
                                                                  const SensorReadings& first,
                                                                  const MazeFacts& maze,
                                                                  const FirmwareLimits& limits,
                                                                  Sink output);
  ~FirmwareHost();  // Stop()
  FirmwareHost(const FirmwareHost&) = delete;
  FirmwareHost& operator=(const FirmwareHost&) = delete;

  // Waits until the firmware waits for the next tick and returns what it set for the tick just
  // given, or how its run ended (then it has been stopped, and stays ended).
  std::variant<Actuators, FirmwareEnd> Next();
  // Hands the firmware the readings at the end of the tick; call once after each Next() that
  // gave Actuators.
  void Give(const SensorReadings& readings);
  // Ends the firmware and all it started; safe to call more than once.
  void Stop();

  std::int64_t TicksGiven() const { return ticks_; }

 private:
  FirmwareHost() = default;
  FirmwareEnd EndOfProcess();
  FirmwareEnd Finish(FirmwareEnd end);

  std::unique_ptr<mouse::ProgramProcess> process_;
  FirmwareLink* link_ = nullptr;
  FirmwareLimits limits_;
  std::int64_t ticks_ = 0;
  std::int64_t sincePump_ = 0;
  FirmwareEnd end_;
  std::chrono::steady_clock::time_point waitStart_;
};

}  // namespace kelvaro::robot
