// The firmware's runner process and the per-tick exchange with it over a shared page (see
// firmware_link.h). Starting, output and the group's end are the mouse program runner's
// (ProgramProcess); what is new here is the page, the watchdog and telling the endings apart.
#include "robot/firmware/firmware_host.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "robot/firmware/firmware_link.h"

namespace kelvaro::robot {

namespace {

using Clock = std::chrono::steady_clock;

// How long the host sleeps between looks at the runner's health while it waits.
constexpr timespec kWatchSlice{0, 20 * 1000 * 1000};
// Output is read every so many ticks, so a firmware that prints much never blocks on the pipe.
constexpr std::int64_t kPumpEvery = 256;
constexpr std::chrono::milliseconds kStopGrace{100};
// A lower bound for loading only: a longer tick limit replaces it, a shorter one does not.
constexpr std::chrono::milliseconds kLoadTime{10000};
constexpr const char* kRunnerName = "kelvaro-firmware-runner";

Error FirmwareError(ErrorCode code, const std::string& path, int systemError = 0,
                    std::string value = {}) {
  Error e;
  e.code = code;
  e.path = path;
  e.systemError = systemError;
  e.value = std::move(value);
  return e;
}

// Why `path` is no shared library, from its ELF header; nothing when it looks like one.
std::optional<Error> CheckSharedLibrary(const std::string& path) {
  // Run before any process is started, so that a wrong path gets a precise reason. The tests go
  // from the file's kind to its contents, and stat follows symbolic links.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return FirmwareError(ErrorCode::kFirmwareNoSuchFile, path, errno);
  if (S_ISDIR(st.st_mode))
    return FirmwareError(ErrorCode::kFirmwareNotSharedLibrary, path, 0, "a folder");
  if (!S_ISREG(st.st_mode))
    return FirmwareError(ErrorCode::kFirmwareNotSharedLibrary, path, 0, "not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FirmwareError(ErrorCode::kFirmwareCannotLoad, path, errno);
  unsigned char header[18] = {};
  const ssize_t n = ::read(fd, header, sizeof header);
  ::close(fd);
  // A file shorter than the 18 bytes fails here too, before the type is read. The magic is split
  // in two literals because E is a hex digit and would otherwise join the \x7f escape.
  if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header,
                                                              "\x7f"
                                                              "ELF",
                                                              4) != 0)
    return FirmwareError(ErrorCode::kFirmwareNotSharedLibrary, path, 0, "not an ELF file");
  // e_type at offset 16, in the byte order EI_DATA (offset 5) names; ET_DYN is 3.
  const int type = header[5] == 2 ? header[16] << 8 | header[17] : header[17] << 8 | header[16];
  // A little-endian library holds 03 00 at offset 16, which gives 0 << 8 | 3 = 3.
  // Position-independent programs carry the same type, so passing here does not prove that the
  // entry point exists; the runner reports that.
  if (type != 3)
    return FirmwareError(ErrorCode::kFirmwareNotSharedLibrary, path, 0,
                         type == 2 ? "an ELF program" : "an ELF object file");
  return std::nullopt;
}

// Leaves off the slash, so callers add their own: "/usr/bin/app" gives "/usr/bin", and "/app"
// gives an empty string that still joins to a path from the root.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The regular file test matters because a folder can pass the execute check as well.
bool Runnable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindFirmwareRunner() {
  char self[PATH_MAX];
  // readlink writes no terminator, so one byte is held back for the zero set below.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  const std::string dir = FolderOf(self);
  // The installed layout is tried before the program's own folder, so an installed runner wins
  // when both exist.
  for (const std::string& candidate :
       {dir + "/../libexec/kelvaro/" + kRunnerName, dir + "/" + kRunnerName})
    if (Runnable(candidate)) return candidate;
  return "";
}

const char* OutcomeName(FirmwareOutcome outcome) {
  switch (outcome) {
    case FirmwareOutcome::kRunning:
      return "running";
    case FirmwareOutcome::kTimeLimit:
      return "time limit";
    case FirmwareOutcome::kReturned:
      return "returned";
    case FirmwareOutcome::kExited:
      return "exited";
    case FirmwareOutcome::kCrashed:
      return "crashed";
    case FirmwareOutcome::kAborted:
      return "aborted";
    case FirmwareOutcome::kNoTick:
      return "no tick";
    case FirmwareOutcome::kStopped:
      return "stopped";
  }
  return "";
}

std::string DescribeEnd(const FirmwareEnd& end) {
  const auto signal = [&] {
    // strsignal may return null, in which case the number stands alone.
    const char* name = ::strsignal(end.signal);
    return " (signal " + std::to_string(end.signal) + (name ? std::string(", ") + name : "") + ")";
  };
  switch (end.outcome) {
    case FirmwareOutcome::kRunning:
      return "still running";
    case FirmwareOutcome::kTimeLimit:
      return "ran until the time limit";
    case FirmwareOutcome::kReturned:
      return "returned from kelvaro_robot_main";
    case FirmwareOutcome::kExited:
      return "exited with code " + std::to_string(end.code);
    case FirmwareOutcome::kCrashed:
      return "crashed" + signal();
    case FirmwareOutcome::kAborted:
      return "aborted" + signal();
    case FirmwareOutcome::kNoTick:
      return "did not wait for the next tick within " + std::to_string(end.waitedMs) +
             " ms (an endless loop?)";
    case FirmwareOutcome::kStopped:
      return "stopped by Kelvaro";
  }
  return "";
}

std::variant<std::unique_ptr<FirmwareHost>, Error> FirmwareHost::Start(const std::string& firmware,
                                                                       const SensorReadings& first,
                                                                       const MazeFacts& maze,
                                                                       const FirmwareLimits& limits,
                                                                       Sink output) {
  if (auto problem = CheckSharedLibrary(firmware)) return *problem;
  // The loader searches its own folders for a name without a slash: give it the file itself.
  char* resolved = ::realpath(firmware.c_str(), nullptr);
  // With a null buffer realpath allocates the result, so it is copied into a string and freed.
  if (!resolved) return FirmwareError(ErrorCode::kFirmwareNoSuchFile, firmware, errno);
  const std::string absolute = resolved;
  std::free(resolved);
  const std::string runner = limits.runner.empty() ? FindFirmwareRunner() : limits.runner;
  if (runner.empty() || !Runnable(runner))
    return FirmwareError(ErrorCode::kFirmwareNoRunner, runner.empty() ? kRunnerName : runner);

  // Not close-on-exec: the runner inherits it and maps the same page.
  const int fd = ::memfd_create("kelvaro-firmware-link", 0);
  if (fd < 0) return FirmwareError(ErrorCode::kFirmwareCannotStart, runner, errno);
  void* page = MAP_FAILED;
  // A new memfd is empty; without a size, touching the mapped page would raise SIGBUS.
  if (::ftruncate(fd, sizeof(FirmwareLink)) == 0)
    page = ::mmap(nullptr, sizeof(FirmwareLink), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (page == MAP_FAILED) {
    // Saved first because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    return FirmwareError(ErrorCode::kFirmwareCannotStart, runner, e);
  }
  // From here the host owns the mapping, so every early return below stops the process, if there
  // is one, and unmaps the page through the destructor.
  std::unique_ptr<FirmwareHost> host(new FirmwareHost);
  // Constructs the link inside the shared page, before the runner exists to look at it.
  host->link_ = new (page) FirmwareLink{};
  host->limits_ = limits;
  FirmwareLink& link = *host->link_;
  // The first readings go in before the start, so the caller begins with Next and calls Give only
  // after it.
  link.readings = first;
  link.maze = maze;
  link.turn.store(kFirmwareTurn);  // to load

  auto started = mouse::ProgramProcess::TryStart(
      {{runner, std::to_string(fd), absolute, std::to_string(::getpid())}, ""}, std::move(output));
  ::close(fd);
  // The descriptor is already closed at this point; the mapping stays valid without it.
  if (auto* failure = std::get_if<mouse::ProgramProcess::StartFailure>(&started))
    return FirmwareError(ErrorCode::kFirmwareCannotStart, runner, failure->error.systemError);
  host->process_ = std::move(std::get<0>(started));

  // Loading runs the library's own constructors: watched like a tick, but starting a process can
  // take long on a busy machine.
  const auto deadline =
      Clock::now() + std::max<std::chrono::milliseconds>(limits.noTickAfter, kLoadTime);
  // Each time a slice runs out without the turn coming back, the loop reads output, looks for an
  // exit and checks the deadline.
  while (!AwaitTurn(link.turn, kHostTurn, link.hostSleeps, &kWatchSlice)) {
    host->process_->Pump(0);
    // The turn is read again because the runner may pass it and exit between the end of the wait
    // and this check; its reported state then counts, not its exit.
    if (host->process_->Exited() && link.turn.load() != kHostTurn)
      return FirmwareError(ErrorCode::kFirmwareCannotLoad, firmware, 0,
                           DescribeEnd(host->EndOfProcess()));
    if (Clock::now() >= deadline)
      return FirmwareError(ErrorCode::kFirmwareCannotLoad, firmware, 0,
                           "it did not finish loading in time");
  }
  switch (link.state.load()) {
    case LinkState::kLoaded:
      break;
    case LinkState::kNoEntryPoint:
      return FirmwareError(ErrorCode::kFirmwareNoEntryPoint, firmware);
    default:
      // The other process wrote this text, so the last byte is forced to zero before it is read as
      // a string.
      link.message[sizeof link.message - 1] = '\0';
      return FirmwareError(ErrorCode::kFirmwareCannotLoad, firmware, 0, link.message);
  }
  // Starts the watchdog for the first tick. It is set before the turn passes, so none of the
  // firmware's time is missed.
  host->waitStart_ = Clock::now();
  PassTurn(link.turn, kFirmwareTurn, link.firmwareSleeps);
  return host;
}

FirmwareHost::~FirmwareHost() {
  // The process ends before the page is unmapped.
  Stop();
  if (link_) ::munmap(link_, sizeof(FirmwareLink));
}

// Waits for the firmware to finish its tick and returns its actuators, or the reason it ended.
// Callers alternate it with Give, which hands the turn back. After an end, each further call
// returns that same end.
std::variant<Actuators, FirmwareEnd> FirmwareHost::Next() {
  if (end_.outcome != FirmwareOutcome::kRunning) return end_;
  // ticks_ counts the calls of Give that took effect, so a limit of 1000 ends the run at the Next
  // after the thousandth, without waiting for the firmware.
  if (ticks_ >= limits_.timeLimitTicks) return Finish({FirmwareOutcome::kTimeLimit});
  if (++sincePump_ >= kPumpEvery) {
    sincePump_ = 0;
    process_->Pump(0);
  }
  while (!AwaitTurn(link_->turn, kHostTurn, link_->hostSleeps, &kWatchSlice)) {
    process_->Pump(0);
    // It may have passed the turn just before it ended.
    if (process_->Exited() && link_->turn.load() != kHostTurn) return Finish(EndOfProcess());
    // Measured from when the turn was handed over, not from the start of this call. The check runs
    // once per slice, so the end can come about 20 ms after the limit.
    const auto waited = Clock::now() - waitStart_;
    if (waited >= limits_.noTickAfter) {
      FirmwareEnd end{FirmwareOutcome::kNoTick};
      end.waitedMs = limits_.noTickAfter.count();
      return Finish(end);
    }
  }
  // A firmware whose main function returned also passes the turn, so the state is checked before
  // the actuators are taken.
  if (link_->state.load() == LinkState::kReturned) return Finish({FirmwareOutcome::kReturned});
  // Copied first, so that the checks and the result use the same values even if the page changes
  // meanwhile. NaN and infinity become 0 volts, each wheel on its own.
  Actuators a = link_->actuators;
  // The page is the firmware's to scribble on: nothing from it reaches the world unchecked.
  if (!std::isfinite(a.left_volts)) a.left_volts = 0.0;
  if (!std::isfinite(a.right_volts)) a.right_volts = 0.0;
  return a;
}

void FirmwareHost::Give(const SensorReadings& readings) {
  if (end_.outcome != FirmwareOutcome::kRunning) return;
  // Written before the turn passes, since the firmware may read the page as soon as it has the
  // turn. After an end the call does nothing.
  link_->readings = readings;
  ++ticks_;
  waitStart_ = Clock::now();
  PassTurn(link_->turn, kFirmwareTurn, link_->firmwareSleeps);
}

// Sorts an ended process by the strongest evidence first: a signal noted in the page, then one
// implied by the exit code, then a recorded return, and last a plain exit with its code.
FirmwareEnd FirmwareHost::EndOfProcess() {
  FirmwareEnd end;
  const int code = process_->ExitCode().value_or(0);
  int signal = link_->fatalSignal.load();
  // Exit codes above 128 follow the shell convention of 128 plus the signal: 137 gives 9 and
  // counts as a crash, 134 gives 6, SIGABRT, and counts as aborted.
  if (signal == 0 && code > 128) signal = code - 128;  // one it could not catch
  if (signal != 0) {
    end.outcome = signal == SIGABRT ? FirmwareOutcome::kAborted : FirmwareOutcome::kCrashed;
    end.signal = signal;
  } else if (link_->state.load() == LinkState::kReturned) {
    end.outcome = FirmwareOutcome::kReturned;
  } else {
    end.outcome = FirmwareOutcome::kExited;
    end.code = code;
  }
  return end;
}

FirmwareEnd FirmwareHost::Finish(FirmwareEnd end) {
  end.tick = ticks_;
  // Stored before Stop, which would otherwise find the run still going and record it as stopped by
  // the host.
  end_ = end;
  Stop();
  return end;
}

void FirmwareHost::Stop() {
  // Makes a second call harmless, such as the destructor's after Finish, and covers a start that
  // failed before there was a process.
  if (!process_) return;
  // Collects output already waiting in the pipe before the process is ended.
  process_->Pump(0);
  process_->Stop(kStopGrace);
  // Reached with a running outcome only when the host ends the run itself; a later Next then
  // reports this end instead of using the process that is gone.
  if (end_.outcome == FirmwareOutcome::kRunning) end_ = {FirmwareOutcome::kStopped, 0, 0, ticks_};
  process_.reset();
}

}  // namespace kelvaro::robot
