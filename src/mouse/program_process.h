// A user's mouse program as a child process on POSIX: started without a shell in a process group
// of its own, with its three standard streams on pipes that are never read or written blocking,
// and ended surely: SIGTERM to the whole group, SIGKILL after a grace, every member reaped, then
// whatever it started that left the group (Kelvaro is their subreaper) ended and reaped as well.
//
// For an event loop: watch ReadFds() (or call Pump(0) from a timer), then take lines with
// NextLine() and answer with Reply(); nothing here blocks except Stop(), for at most its grace.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maze/error.h"

namespace kelvaro::mouse {

struct ProgramSpec {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no slash
  std::string cwd;                // empty: Kelvaro's own; a relative program path is taken from it
};

class ProgramProcess {
 public:
  using Sink = std::function<void(std::string_view)>;
  static constexpr std::chrono::milliseconds kDefaultGrace{300};

  // Starts the program; the reason when it cannot be started (no such file, not executable, no
  // such working folder). `stderrSink` gets what the program writes to its stderr.
  static std::variant<std::unique_ptr<ProgramProcess>, std::string> Start(const ProgramSpec& launch,
                                                                          Sink stderrSink);
  // Start with the kind of failure: `transient` when it may work later (open files or processes
  // ran out), not a fault of the program.
  struct StartFailure {
    std::string reason;  // English, as the command line words it
    bool transient = false;
    Error error;  // the same as a value, for front ends that word it themselves
  };
  static std::variant<std::unique_ptr<ProgramProcess>, StartFailure> TryStart(
      const ProgramSpec& launch, Sink stderrSink);
  // Why the program cannot be started at all, found without starting it (no such file or working
  // folder, not executable, a #! line naming a missing interpreter); nothing when it looks fine.
  static std::optional<std::string> CheckStartable(const ProgramSpec& launch);
  static std::optional<Error> CheckStartableError(const ProgramSpec& launch);
  // A start failure in the command line's English: strerror's text, or what is wrong with the
  // working folder or the #! line.
  static std::string StartReason(const Error& error);
  ~ProgramProcess();  // Stop()
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  enum class LineKind { kNone, kLine, kTooLong };
  // The next complete line of the program's stdout (without its LF; valid until the next call of
  // NextLine or Pump),
  // or kTooLong for one that passed the cap without an LF. Bytes left without an LF at the end
  // are not a line.
  LineKind NextLine(std::string_view& line);

  // Queues `text` and an LF for the program's stdin and writes what the pipe takes now; the rest
  // goes out in later Pump calls. Replies to a program that has closed its stdin are dropped.
  void Reply(std::string_view text);

  // Waits up to `timeoutMs` (0: not at all, -1: no limit) for output, room for queued replies,
  // the program's exit or `wakeFd` becoming readable, then reads and writes what it can.
  // True when `wakeFd` is readable.
  bool Pump(int timeoutMs, int wakeFd = -1);

  // True once the program (the group's leader) has exited; all it wrote before that has then
  // been read (other members of its group may still hold the pipes).
  bool Exited();
  // Its exit status: the code, or 128 + S after signal S. Set once Exited() is true.
  std::optional<int> ExitCode() const { return exitCode_; }

  // Ends the program and everything it started in its group: SIGTERM, then SIGKILL after
  // `grace`, and reaps them; then the same for every process it started that left the group and
  // so became Kelvaro's child (with programs running side by side, theirs too: such orphans
  // cannot be told apart); only then closes the pipes. Safe to call more than once.
  void Stop(std::chrono::milliseconds grace = kDefaultGrace);

  pid_t Pid() const { return pid_; }
  // The descriptors to watch in an event loop (-1 when closed).
  std::vector<int> ReadFds() const;

 private:
  ProgramProcess() = default;
  void ReadOut();
  bool ReadErr();
  void WriteIn();
  void CheckExit();
  void DrainOut();
  void CloseFd(int& fd);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1, exitFd_ = -1;
  bool exited_ = false;
  bool drained_ = false;
  bool reaped_ = false;
  std::optional<int> exitCode_;
  Sink stderrSink_;
  std::string outBuf_;
  size_t outPos_ = 0;   // start of the unconsumed part of outBuf_
  size_t scanPos_ = 0;  // where the search for the next LF goes on
  std::string inBuf_;
  size_t inPos_ = 0;
};

}  // namespace kelvaro::mouse
