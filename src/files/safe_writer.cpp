// The safe writer: a temporary file beside the target, renamed over it at the end.
#include "files/safe_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvaro {

namespace {

Error Failure(const std::string& path, ErrorCode code) {
  Error error;
  error.code = code;
  error.path = path;
  return error;
}

Error SystemFailure(const std::string& path, ErrorCode code, int error) {
  Error e = Failure(path, code);
  e.systemError = error;
  return e;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name beside `target` that no other file has; created here, mode as the umask allows.
int CreateTemporary(const std::filesystem::path& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  std::string base = target.filename().string().substr(0, 100);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = (folder / ("." + base + "." + std::to_string(::getpid()) + "." +
                          std::to_string(counter.fetch_add(1)) + ".tmp"))
                   .string();
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The temporary files of saves in progress, for the signal handler: SIGINT or SIGTERM that would
// end the program removes them first, so an interrupted save leaves no hidden file behind.
constexpr int kGuardSlots = 16;
constexpr size_t kGuardPathSize = 4096;
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM};
char guardedPaths[kGuardSlots][kGuardPathSize];
std::atomic<bool> guardedInUse[kGuardSlots];
struct sigaction previousActions[std::size(kGuardedSignals)];
bool installed[std::size(kGuardedSignals)];
std::mutex guardMutex;
int activeGuards = 0;

extern "C" void RemoveTemporariesAndDie(int signal) {
  for (int i = 0; i < kGuardSlots; ++i) {
    if (guardedInUse[i].load()) ::unlink(guardedPaths[i]);
  }
  // Only installed over the default action: restore it and let the signal end the program.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& path) {
    if (path.size() >= kGuardPathSize) return;
    const std::lock_guard lock(guardMutex);
    for (int i = 0; i < kGuardSlots; ++i) {
      if (guardedInUse[i].load()) continue;
      std::memcpy(guardedPaths[i], path.c_str(), path.size() + 1);
      guardedInUse[i].store(true);
      slot_ = i;
      break;
    }
    if (slot_ < 0 || activeGuards++ > 0) return;
    for (size_t s = 0; s < std::size(kGuardedSignals); ++s) {
      struct sigaction current {};
      installed[s] = false;
      // A signal the program ignores or handles itself does not end it: the save finishes.
      if (::sigaction(kGuardedSignals[s], nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        continue;
      struct sigaction action {};
      action.sa_handler = RemoveTemporariesAndDie;
      sigemptyset(&action.sa_mask);
      installed[s] = ::sigaction(kGuardedSignals[s], &action, &previousActions[s]) == 0;
    }
  }
  ~TemporaryGuard() {
    if (slot_ < 0) return;
    const std::lock_guard lock(guardMutex);
    guardedInUse[slot_].store(false);
    if (--activeGuards > 0) return;
    for (size_t s = 0; s < std::size(kGuardedSignals); ++s) {
      if (installed[s]) ::sigaction(kGuardedSignals[s], &previousActions[s], nullptr);
    }
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  int slot_ = -1;
};

// Where a save goes: the file itself, or what a link names, and what is there now.
struct OutputTarget {
  std::filesystem::path target;
  bool exists = false;
  struct stat info {};
};

// Follows links to the file they name. A link to nothing is refused rather than followed: the
// file it would create could be anywhere, and a link left dangling is more likely a mistake.
Result<void> ResolveOutput(const std::string& path, OutputTarget& out) {
  if (path.empty()) return Failure(path, ErrorCode::kNoSaveName);
  const auto failed = [&](ErrorCode code) { return Failure(path, code); };
  out.target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (::stat(path.c_str(), &out.info) != 0) {
      if (errno == ELOOP) return failed(ErrorCode::kSaveLinkLoop);
      std::string to(4096, '\0');
      const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
      to.resize(n > 0 ? static_cast<size_t>(n) : 0);
      Error error = failed(ErrorCode::kSaveDanglingLink);
      error.value = std::move(to);
      return error;
    }
    // /dev/stdout on a pipe leads to no path; the link itself is then written through.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      out.target = real;
      std::free(real);
    }
  }
  out.exists = ::stat(out.target.c_str(), &out.info) == 0;
  if (out.exists && S_ISDIR(out.info.st_mode)) return failed(ErrorCode::kSaveIsFolder);
  if (!out.exists && path.back() == '/') return failed(ErrorCode::kSaveFolderName);
  if (out.exists && S_ISSOCK(out.info.st_mode)) return failed(ErrorCode::kSaveIsSocket);
  return {};
}

// What stops the save before anything is written: a file we may not write, or a missing folder.
Result<void> CheckCanWrite(const std::string& path, const OutputTarget& out) {
  if (out.exists) {
    if (::faccessat(AT_FDCWD, out.target.c_str(), W_OK, AT_EACCESS) == 0) return {};
    if (errno == EACCES) return Failure(path, ErrorCode::kSaveReadOnly);
    return SystemFailure(path, ErrorCode::kSaveNotWritable, errno);
  }
  const std::filesystem::path folder =
      out.target.has_parent_path() ? out.target.parent_path() : ".";
  const auto inFolder = [&](ErrorCode code, int error = 0) {
    Error e = SystemFailure(path, code, error);
    e.value = folder.string();
    return e;
  };
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return inFolder(ErrorCode::kSaveNoFolder);
    return inFolder(ErrorCode::kSaveFolderUnusable, errno);
  }
  if (!S_ISDIR(info.st_mode)) return inFolder(ErrorCode::kSaveParentNotFolder);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return inFolder(ErrorCode::kSaveFolderTakesNoFile, errno);
  return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : ".";
}

}  // namespace

struct SafeWriter::State {
  OutputTarget out;
  int fd = -1;
  std::string tempPath;  // empty when written in place
  std::unique_ptr<TemporaryGuard> guard;
  off_t written = 0;
  std::optional<Error> failure;
};

Result<SafeWriter> SafeWriter::Open(const std::string& path) {
  SafeWriter writer;
  writer.path_ = path;
  writer.state_ = std::make_unique<State>();
  State& s = *writer.state_;
  if (auto resolved = ResolveOutput(path, s.out); !resolved) return resolved.error();
  if (auto writable = CheckCanWrite(path, s.out); !writable) return writable.error();
  // Devices and pipes take what is written to them; renaming a regular file over them would
  // replace the device itself.
  if (s.out.exists && !S_ISREG(s.out.info.st_mode)) {
    if (auto opened = OpenInPlace(path, s); !opened) return opened.error();
    return writer;
  }
  // The signals wait until the new file is known to the handler that removes it.
  sigset_t signals, previous;
  sigemptyset(&signals);
  for (const int signal : kGuardedSignals) sigaddset(&signals, signal);
  ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
  s.fd = CreateTemporary(s.out.target, s.tempPath);
  const int createError = errno;
  if (s.fd >= 0) s.guard = std::make_unique<TemporaryGuard>(s.tempPath);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (s.fd < 0) {
    s.tempPath.clear();
    // A folder we may not add files to still lets us write a file we may write.
    if (s.out.exists && (createError == EACCES || createError == EPERM)) {
      if (auto opened = OpenInPlace(path, s); !opened) return opened.error();
      return writer;
    }
    return SystemFailure(path, ErrorCode::kSaveCannotCreate, createError);
  }
  // Best effort: a replaced file keeps its permissions.
  if (s.out.exists) (void)::fchmod(s.fd, s.out.info.st_mode & 07777);
  return writer;
}

// For devices and pipes, and for a writable file in a folder that takes no new files. A regular
// file is cut to what was written at the commit.
Result<void> SafeWriter::OpenInPlace(const std::string& path, State& s) {
  const bool fifo = S_ISFIFO(s.out.info.st_mode);
  // A pipe nobody reads would block the open; without a reader it is refused at once instead.
  const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo ? O_NONBLOCK : 0);
  s.fd = ::open(s.out.target.c_str(), flags);
  if (s.fd < 0) {
    if (errno == ENXIO && fifo) return Failure(path, ErrorCode::kSaveNoPipeReader);
    return SystemFailure(path, ErrorCode::kSaveCannotOpen, errno);
  }
  if (fifo) (void)::fcntl(s.fd, F_SETFL, ::fcntl(s.fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}

SafeWriter::SafeWriter(SafeWriter&& other) noexcept = default;

SafeWriter& SafeWriter::operator=(SafeWriter&& other) noexcept {
  if (this != &other) {
    Abandon();
    path_ = std::move(other.path_);
    state_ = std::move(other.state_);
  }
  return *this;
}

SafeWriter::~SafeWriter() { Abandon(); }

void SafeWriter::Abandon() {
  if (!state_) return;
  if (state_->fd >= 0) ::close(state_->fd);
  if (!state_->tempPath.empty()) ::unlink(state_->tempPath.c_str());
  state_.reset();
}

Result<void> SafeWriter::Write(std::span<const uint8_t> bytes) {
  if (!state_) return Failure(path_, ErrorCode::kSaveWriteFailed);
  State& s = *state_;
  if (s.failure) return *s.failure;
  if (!WriteAll(s.fd, bytes)) {
    s.failure = SystemFailure(path_, ErrorCode::kSaveWriteFailed, errno);
    return *s.failure;
  }
  s.written += static_cast<off_t>(bytes.size());
  return {};
}

Result<void> SafeWriter::Write(std::string_view text) {
  return Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<void> SafeWriter::Commit() {
  if (!state_) return Failure(path_, ErrorCode::kSaveWriteFailed);
  State& s = *state_;
  // By value: the reason may live in the state that Abandon() frees.
  const auto abandon = [&](Error reason) {
    Abandon();
    return reason;
  };
  if (s.failure) return abandon(*s.failure);
  const bool inPlace = s.tempPath.empty();
  if (!inPlace || S_ISREG(s.out.info.st_mode)) {
    if (inPlace && ::ftruncate(s.fd, s.written) != 0)
      return abandon(SystemFailure(path_, ErrorCode::kSaveWriteFailed, errno));
    if (::fsync(s.fd) != 0)
      return abandon(SystemFailure(path_, ErrorCode::kSaveFlushFailed, errno));
  }
  const int fd = std::exchange(s.fd, -1);
  if (::close(fd) != 0) return abandon(SystemFailure(path_, ErrorCode::kSaveCloseFailed, errno));
  if (inPlace) {
    state_.reset();
    return {};
  }
  if (::rename(s.tempPath.c_str(), s.out.target.c_str()) != 0)
    return abandon(SystemFailure(path_, ErrorCode::kSaveRenameFailed, errno));
  s.tempPath.clear();
  // Make the rename itself durable; the new content is already safe, so a failure here is not one.
  if (const int dir = ::open(FolderOf(s.out.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  state_.reset();
  return {};
}

Result<void> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  Result<SafeWriter> writer = SafeWriter::Open(path);
  if (!writer) return writer.error();
  if (auto written = writer->Write(bytes); !written) return written;
  return writer->Commit();
}

Result<void> CheckOutputPath(const std::string& path) {
  OutputTarget out;
  if (auto resolved = ResolveOutput(path, out); !resolved) return resolved;
  return CheckCanWrite(path, out);
}

}  // namespace kelvaro
