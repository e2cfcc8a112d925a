// The child process behind a mouse program: posix_spawn into its own process group, pipes read
// and written without blocking, and the group's end. Hand-written on POSIX calls: the libraries
// Debian offers for this either hide the process group or bring an event framework along.
#include "mouse/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

}  // namespace

std::variant<std::unique_ptr<ProgramProcess>, std::string> ProgramProcess::Start(
    const ProgramSpec& launch, Sink stderrSink) {
  if (launch.argv.empty() || launch.argv.front().empty()) return std::string("no program given");
  const std::string& program = launch.argv.front();
  if (!launch.cwd.empty()) {
    struct stat st {};
    if (::stat(launch.cwd.c_str(), &st) != 0)
      return "working folder " + launch.cwd + ": " + Errno(errno);
    if (!S_ISDIR(st.st_mode)) return "working folder " + launch.cwd + ": not a folder";
  }
  PrepareParent();

  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return "cannot make a pipe: " + Errno(errno);
  if (::pipe2(out, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(in[0]);
    ::close(in[1]);
    return "cannot make a pipe: " + Errno(e);
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    const int e = errno;
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    return "cannot make a pipe: " + Errno(e);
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
  const int spawned =
      search ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
             : ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  for (int fd : {in[0], out[1], err[1]}) ::close(fd);
  if (spawned != 0) {
    for (int fd : {in[1], out[0], err[0]}) ::close(fd);
    return Errno(spawned);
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
  using Clock = std::chrono::steady_clock;
  CloseFd(in_);  // some programs end at the end of their input
  bool leaderReaped = false;
  // Reaps what has ended; true once no member of the group is left.
  const auto groupGone = [&]() {
    int status = 0;
    for (pid_t r; (r = ::waitpid(-pid_, &status, WNOHANG)) > 0;) {
      if (r != pid_) continue;
      leaderReaped = true;
      if (!exitCode_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return ::kill(-pid_, 0) != 0 && errno == ESRCH;
  };
  const auto waitUntil = [&](Clock::time_point deadline) {
    while (!groupGone()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  };
  ::kill(-pid_, SIGTERM);
  if (!waitUntil(Clock::now() + grace)) {
    ::kill(-pid_, SIGKILL);
    waitUntil(Clock::now() + kKillWait);
  }
  if (!leaderReaped) {
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_ && !exitCode_)
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  while (ReadErr()) {
  }  // the last of its log
  CloseFd(err_);
  CloseFd(out_);
  CloseFd(exitFd_);
  reaped_ = true;
}

}  // namespace kelvaro::mouse
