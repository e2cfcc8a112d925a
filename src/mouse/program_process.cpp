// The child process behind a mouse program: posix_spawn into its own process group, pipes read
// and written without blocking, and the group's end. Hand-written on POSIX calls: the libraries
// Debian offers for this either hide the process group or bring an event framework along.
#include "mouse/program_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "mouse/interpreter.h"

extern char** environ;

namespace kelvaro::mouse {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Unread output beyond this waits in the pipe: a program that floods cannot grow our buffer.
constexpr size_t kMaxBufferedOut = 4 * 1024 * 1024;
// Replies to a program that does not read them count as written; beyond this they are dropped.
constexpr size_t kMaxQueuedIn = 16 * 1024 * 1024;
constexpr int kFallbackPollMs = 10;  // how often the exit is checked without a process fd
constexpr std::chrono::seconds kKillWait{2};
// How often a running program's session looks for orphans that have ended, to reap them.
constexpr std::chrono::milliseconds kOrphanReapEvery{500};

using Clock = std::chrono::steady_clock;

std::string Errno(int error) { return std::strerror(error); }

int ExitStatusOf(int code, int status) { return code == CLD_EXITED ? status : 128 + status; }

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Once per process: a reply to a program that has gone must not end Kelvaro with SIGPIPE, and
// (on Linux) what a program leaves behind in its group becomes our child, so it can be reaped.
void PrepareParent() {
  static const bool once = [] {
    struct sigaction current {};
    ::sigaction(SIGPIPE, nullptr, &current);
    if (current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
#ifdef PR_SET_CHILD_SUBREAPER
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    return true;
  }();
  (void)once;
}

int OpenProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

// Every wait for a child and every signal to an orphan is made under this lock, so a pid looked
// at cannot be reaped and reused meanwhile, and a program's own exit status is never taken by
// the orphan sweeps: they wait for listed pids only, never for any child.
std::mutex& ChildLock() {
  static std::mutex lock;
  return lock;
}
// The programs running now (their group leaders, until reaped).
std::set<pid_t>& Leaders() {
  static std::set<pid_t> leaders;
  return leaders;
}

// Our children that are not a program's leader: what programs started and left behind, handed
// to us as their subreaper. The caller holds ChildLock().
std::vector<pid_t> Orphans() {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0' || Leaders().count(static_cast<pid_t>(pid))) continue;
    const std::string path = std::string("/proc/") + entry->d_name + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char stat[512];
    const ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) continue;
    stat[n] = '\0';
    // "pid (name) state ppid ...": the name may hold anything, so go from its last ')'.
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    long ppid = 0;
    if (close && std::sscanf(close + 1, " %c %ld", &state, &ppid) == 2 && ppid == self)
      found.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return found;
}

// Reaps the orphan `pid` if it has ended; true when it is gone. The caller holds ChildLock().
bool ReapOrphan(pid_t pid) {
  siginfo_t info{};
  const int r = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG);
  return r != 0 || info.si_pid == pid;
}

// Reaps the orphans that have ended, at most every kOrphanReapEvery over all sessions: helpers
// that exit on their own must not pile up as zombies during a long run or batch.
void ReapEndedOrphans() {
  static std::atomic<int64_t> last{0};
  const int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count();
  int64_t seen = last.load();
  if (now - seen < kOrphanReapEvery.count() || !last.compare_exchange_strong(seen, now)) return;
  const std::lock_guard lock(ChildLock());
  for (const pid_t pid : Orphans()) ReapOrphan(pid);
}

// Ends every orphan: SIGTERM (to its own group as well when it leads one), SIGKILL after
// `grace`, and reaps them, the orphans of orphans too as they come to us.
void EndOrphans(std::chrono::milliseconds grace) {
  const auto start = Clock::now();
  std::set<pid_t> termed, killed;
  for (;;) {
    bool living = false;
    {
      const std::lock_guard lock(ChildLock());
      const bool late = Clock::now() - start >= grace;
      for (const pid_t pid : Orphans()) {
        if (ReapOrphan(pid)) continue;
        living = true;
        if (!(late ? killed : termed).insert(pid).second) continue;
        const int signal = late ? SIGKILL : SIGTERM;
        if (::getpgid(pid) == pid) ::kill(-pid, signal);
        ::kill(pid, signal);
      }
    }
    if (!living || Clock::now() - start >= grace + kKillWait) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The file `program` names as exec would find it: searched in PATH when it has no slash, taken
// from `cwd` when relative; empty when there is none.
std::string FindProgram(const std::string& program, const std::string& cwd) {
  const auto fromCwd = [&](const std::string& path) {
    return path.empty() || path[0] == '/' || cwd.empty() ? path : cwd + "/" + path;
  };
  if (program.find('/') != std::string::npos) return fromCwd(program);
  const char* env = std::getenv("PATH");
  const std::string path = env ? env : "/bin:/usr/bin";
  for (size_t from = 0; from <= path.size();) {
    size_t to = path.find(':', from);
    if (to == std::string::npos) to = path.size();
    const std::string dir = path.substr(from, to - from);
    const std::string candidate = fromCwd((dir.empty() ? "." : dir) + "/" + program);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    from = to + 1;
  }
  return "";
}

// Whether exec knows formats beyond scripts and ELF (binfmt_misc handlers: Java, Wine, QEMU).
bool OtherFormatsKnown() {
  DIR* dir = ::opendir("/proc/sys/fs/binfmt_misc");
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && name != "register" && name != "status") found = true;
  }
  ::closedir(dir);
  return found;
}

Error StartError(ErrorCode code, const std::string& path, int systemError = 0) {
  Error e;
  e.code = code;
  e.path = path;
  e.systemError = systemError;
  return e;
}

// Why exec would refuse the file: a #! line naming an interpreter that is missing, or neither a
// script nor a program.
std::optional<Error> FormatProblem(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char head[256];
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  if (n < 0) return std::nullopt;
  const std::string text(head, static_cast<size_t>(n));
  if (text.rfind("#!", 0) != 0) {
    if (text.rfind("\x7f"
                   "ELF",
                   0) == 0 ||
        OtherFormatsKnown())
      return std::nullopt;
    return StartError(ErrorCode::kProgramUnknownFormat, file, ENOEXEC);
  }
  const size_t begin = text.find_first_not_of(" \t", 2);
  if (begin == std::string::npos || text[begin] == '\n')
    return StartError(ErrorCode::kProgramNoInterpreter, file);
  const std::string interpreter = text.substr(begin, text.find_first_of(" \t\r\n", begin) - begin);
  if (::access(interpreter.c_str(), X_OK) == 0) return std::nullopt;
  Error e = StartError(ErrorCode::kProgramBadInterpreter, file, errno);
  e.value = interpreter;
  return e;
}

// Why the working folder cannot be used; nothing when it is fine.
std::optional<Error> FolderProblem(const std::string& cwd) {
  if (cwd.empty()) return std::nullopt;
  struct stat st {};
  if (::stat(cwd.c_str(), &st) != 0)
    return StartError(ErrorCode::kProgramFolderUnusable, cwd, errno);
  if (!S_ISDIR(st.st_mode)) return StartError(ErrorCode::kProgramFolderNotFolder, cwd);
  return std::nullopt;
}

ProgramProcess::StartFailure Failure(Error error, bool transient = false) {
  std::string reason = ProgramProcess::StartReason(error);
  return {std::move(reason), transient, std::move(error)};
}

}  // namespace

std::string ProgramProcess::StartReason(const Error& e) {
  switch (e.code) {
    case ErrorCode::kProgramFolderUnusable:
      return "working folder " + e.path + ": " + Errno(e.systemError);
    case ErrorCode::kProgramFolderNotFolder:
      return "working folder " + e.path + ": not a folder";
    case ErrorCode::kProgramNoPipe:
      return "cannot make a pipe: " + Errno(e.systemError);
    case ErrorCode::kProgramCannotRun:
      return Errno(e.systemError);
    case ErrorCode::kProgramUnknownFormat:
      return Errno(ENOEXEC) + " (neither a program nor a script with a #! line)";
    case ErrorCode::kProgramNoInterpreter:
      return "its #! line names no interpreter";
    case ErrorCode::kProgramBadInterpreter:
      return "the interpreter " + e.value + " on its #! line: " + Errno(e.systemError);
    default:
      return "no program given";
  }
}

std::optional<std::string> ProgramProcess::CheckStartable(const ProgramSpec& launch) {
  if (auto problem = CheckStartableError(launch)) return StartReason(*problem);
  return std::nullopt;
}

std::optional<Error> ProgramProcess::CheckStartableError(const ProgramSpec& launch) {
  if (launch.argv.empty() || launch.argv.front().empty())
    return StartError(ErrorCode::kProgramNotGiven, "");
  if (auto problem = FolderProblem(launch.cwd)) return problem;
  const std::string& program = launch.argv.front();
  const std::string file = FindProgram(program, launch.cwd);
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0)
    return StartError(ErrorCode::kProgramCannotRun, program, ENOENT);
  if (!S_ISREG(st.st_mode) || ::access(file.c_str(), X_OK) != 0)
    return StartError(ErrorCode::kProgramCannotRun, program, EACCES);
  return FormatProblem(file);
}

std::variant<std::unique_ptr<ProgramProcess>, std::string> ProgramProcess::Start(
    const ProgramSpec& launch, Sink stderrSink) {
  auto started = TryStart(launch, std::move(stderrSink));
  if (auto* failure = std::get_if<StartFailure>(&started)) return std::move(failure->reason);
  return std::move(std::get<std::unique_ptr<ProgramProcess>>(started));
}

std::variant<std::unique_ptr<ProgramProcess>, ProgramProcess::StartFailure>
ProgramProcess::TryStart(const ProgramSpec& launch, Sink stderrSink) {
  if (launch.argv.empty() || launch.argv.front().empty())
    return Failure(StartError(ErrorCode::kProgramNotGiven, ""));
  const std::string& program = launch.argv.front();
  if (auto problem = FolderProblem(launch.cwd)) return Failure(std::move(*problem));
  PrepareParent();

  const auto pipeFailure = [](int error) {
    return Failure(StartError(ErrorCode::kProgramNoPipe, "", error),
                   error == EMFILE || error == ENFILE || error == ENOMEM);
  };
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return pipeFailure(errno);
  if (::pipe2(out, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(in[0]);
    ::close(in[1]);
    return pipeFailure(e);
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    const int e = errno;
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    return pipeFailure(e);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  if (!launch.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.cwd.c_str());

  // Its own group (so the group can be ended as one), default signal handling and an empty mask
  // whatever Kelvaro itself ignores or blocks.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
    sigaddset(&defaults, s);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const bool search = program.find('/') == std::string::npos;
  int spawned = 0;
  {
    // Listed as a leader before any orphan sweep can see it as our child.
    const std::lock_guard lock(ChildLock());
    spawned = search ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                     : ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    if (spawned == 0) Leaders().insert(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  if (spawned != 0) {
    for (int fd : {in[1], out[0], err[0]}) ::close(fd);
    if (spawned == EAGAIN || spawned == ENOMEM || spawned == EMFILE || spawned == ENFILE)
      return Failure(StartError(ErrorCode::kProgramCannotRun, program, spawned), true);
    // exec's own word names the script when its interpreter is missing; say which it is.
    if (auto problem = CheckStartableError(launch)) return Failure(std::move(*problem));
    return Failure(StartError(ErrorCode::kProgramCannotRun, program, spawned));
  }

  std::unique_ptr<ProgramProcess> p(new ProgramProcess);
  p->pid_ = pid;
  p->in_ = in[1];
  p->out_ = out[0];
  p->err_ = err[0];
  for (int fd : {p->in_, p->out_, p->err_}) SetNonBlocking(fd);
  p->exitFd_ = OpenProcessFd(pid);
  p->stderrSink_ = std::move(stderrSink);
  return p;
}

ProgramProcess::~ProgramProcess() { Stop(); }

void ProgramProcess::CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::vector<int> ProgramProcess::ReadFds() const {
  std::vector<int> fds;
  for (int fd : {out_, err_, exitFd_})
    if (fd >= 0) fds.push_back(fd);
  return fds;
}

ProgramProcess::LineKind ProgramProcess::NextLine(std::string_view& line) {
  const size_t from = std::max(scanPos_, outPos_);
  const void* lf = from < outBuf_.size()
                       ? std::memchr(outBuf_.data() + from, '\n', outBuf_.size() - from)
                       : nullptr;
  if (lf) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - outBuf_.data());
    line = std::string_view(outBuf_).substr(outPos_, at - outPos_);
    outPos_ = scanPos_ = at + 1;
    return LineKind::kLine;
  }
  scanPos_ = outBuf_.size();
  // Room for the longest line and the CR before its LF.
  if (outBuf_.size() - outPos_ > kMaxLineBytes + 1) return LineKind::kTooLong;
  return LineKind::kNone;
}

void ProgramProcess::ReadOut() {
  if (out_ < 0) return;
  if (outPos_ > 0) {
    outBuf_.erase(0, outPos_);
    scanPos_ -= outPos_;
    outPos_ = 0;
  }
  const size_t old = outBuf_.size();
  outBuf_.resize(old + kReadChunk);
  const ssize_t n = ::read(out_, outBuf_.data() + old, kReadChunk);
  outBuf_.resize(old + (n > 0 ? static_cast<size_t>(n) : 0));
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) CloseFd(out_);
}

void ProgramProcess::DrainOut() {
  // What the program wrote before it exited is in the pipe now; members of its group that are
  // still writing do not keep us here for long.
  for (size_t budget = kMaxBufferedOut; out_ >= 0 && budget > 0;) {
    const size_t before = outBuf_.size() - outPos_;
    ReadOut();
    const size_t after = outBuf_.size() - outPos_;
    if (after <= before) break;
    budget -= std::min(budget, after - before);
  }
}

bool ProgramProcess::ReadErr() {
  if (err_ < 0) return false;
  char chunk[8192];
  const ssize_t n = ::read(err_, chunk, sizeof chunk);
  if (n > 0 && stderrSink_) stderrSink_(std::string_view(chunk, static_cast<size_t>(n)));
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) CloseFd(err_);
  return n > 0;
}

void ProgramProcess::WriteIn() {
  while (in_ >= 0 && inPos_ < inBuf_.size()) {
    const ssize_t n = ::write(in_, inBuf_.data() + inPos_, inBuf_.size() - inPos_);
    if (n > 0) {
      inPos_ += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n < 0 && errno != EAGAIN) CloseFd(in_);  // EPIPE: nobody reads any more
      break;
    }
  }
  if (inPos_ == inBuf_.size() || in_ < 0) {
    inBuf_.clear();
    inPos_ = 0;
  }
}

void ProgramProcess::Reply(std::string_view text) {
  if (in_ < 0 || inBuf_.size() - inPos_ > kMaxQueuedIn) return;
  inBuf_.append(text);
  inBuf_ += '\n';
  WriteIn();
}

bool ProgramProcess::Pump(int timeoutMs, int wakeFd) {
  pollfd fds[5];
  int n = 0;
  int outAt = -1, errAt = -1, inAt = -1, exitAt = -1, wakeAt = -1;
  const auto add = [&](int fd, short events, int& at) {
    if (fd < 0) return;
    fds[n] = {fd, events, 0};
    at = n++;
  };
  if (outBuf_.size() - outPos_ < kMaxBufferedOut) add(out_, POLLIN, outAt);
  add(err_, POLLIN, errAt);
  if (inPos_ < inBuf_.size()) add(in_, POLLOUT, inAt);
  if (!exited_) add(exitFd_, POLLIN, exitAt);
  add(wakeFd, POLLIN, wakeAt);
  if (!exited_ && exitFd_ < 0 && (timeoutMs < 0 || timeoutMs > kFallbackPollMs))
    timeoutMs = kFallbackPollMs;
  const int ready = ::poll(fds, static_cast<nfds_t>(n), timeoutMs);
  if (ready > 0) {
    if (outAt >= 0 && fds[outAt].revents) ReadOut();
    if (errAt >= 0 && fds[errAt].revents) ReadErr();
    if (inAt >= 0 && fds[inAt].revents) WriteIn();
    if (exitAt >= 0 && fds[exitAt].revents) CheckExit();
  }
  if (exitFd_ < 0) CheckExit();
  ReapEndedOrphans();
  return ready > 0 && wakeAt >= 0 && (fds[wakeAt].revents & POLLIN);
}

void ProgramProcess::CheckExit() {
  if (exited_ || reaped_) return;
  siginfo_t info{};
  // WNOWAIT: the leader stays a zombie, so its process group id cannot be reused before Stop.
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == pid_) {
    exited_ = true;
    exitCode_ = ExitStatusOf(info.si_code, info.si_status);
    CloseFd(exitFd_);
  }
}

bool ProgramProcess::Exited() {
  if (!exited_) return false;
  if (!drained_) {
    DrainOut();
    drained_ = true;
  }
  return true;
}

void ProgramProcess::Stop(std::chrono::milliseconds grace) {
  if (reaped_ || pid_ < 0) return;
  bool leaderReaped = false;
  const auto tookLeader = [&](int status) {
    leaderReaped = true;
    Leaders().erase(pid_);
    if (!exitCode_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  };
  // Reaps what has ended; true once no member of the group is left.
  const auto groupGone = [&]() {
    {
      const std::lock_guard lock(ChildLock());
      int status = 0;
      for (pid_t r; (r = ::waitpid(-pid_, &status, WNOHANG)) > 0;)
        if (r == pid_) tookLeader(status);
    }
    return ::kill(-pid_, 0) != 0 && errno == ESRCH;
  };
  const auto waitUntil = [&](Clock::time_point deadline) {
    while (!groupGone()) {
      if (Clock::now() >= deadline) return false;
      for (int chunk = 0; chunk < 16 && ReadErr(); ++chunk) {
      }  // its last words, and room for more (bounded: a flood must not hold us here)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  };
  // The group ends before its pipes close: a program that saw its input end first would take
  // that for a failure and often say so (or abort) before the signal came.
  ::kill(-pid_, SIGTERM);
  if (!waitUntil(Clock::now() + grace)) {
    ::kill(-pid_, SIGKILL);
    waitUntil(Clock::now() + kKillWait);
  }
  if (!leaderReaped) {
    // No sweep waits for a listed leader, so this wait needs no lock (and must not hold it).
    int status = 0;
    const bool took = ::waitpid(pid_, &status, 0) == pid_;
    const std::lock_guard lock(ChildLock());
    if (took) tookLeader(status);
    Leaders().erase(pid_);
  }
  EndOrphans(grace);
  for (int chunk = 0; chunk < 1024 && ReadErr(); ++chunk) {
  }  // the last of its log
  CloseFd(in_);
  CloseFd(err_);
  CloseFd(out_);
  CloseFd(exitFd_);
  reaped_ = true;
}

}  // namespace kelvaro::mouse
