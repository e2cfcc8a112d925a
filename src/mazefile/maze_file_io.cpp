// Telling the forms apart, and reading and writing maze files on disk.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>

#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {

Error Failure(const std::string& name, ErrorCode code) {
  Error error;
  error.code = code;
  error.path = name;
  return error;
}

}  // namespace mazefile_detail

namespace {

using mazefile_detail::Failure;

// The text form's numbers may be preceded by any amount of white space; past this much a file is
// no maze anyone made, and only its beginning is looked at.
constexpr size_t kReadLimit = size_t{1} << 20;

constexpr std::array<uint8_t, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};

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

// Writes over the file's own content: for devices and pipes, and for a writable file in a folder
// that takes no new files. A regular file that fails half-way keeps what was written.
Result<void> WriteInPlace(const std::string& path, const OutputTarget& out,
                          std::span<const uint8_t> bytes) {
  const bool regular = S_ISREG(out.info.st_mode);
  // A pipe nobody reads would block the open; without a reader it is refused at once instead.
  const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (S_ISFIFO(out.info.st_mode) ? O_NONBLOCK : 0);
  const int fd = ::open(out.target.c_str(), flags);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(out.info.st_mode))
      return Failure(path, ErrorCode::kSaveNoPipeReader);
    return SystemFailure(path, ErrorCode::kSaveCannotOpen, errno);
  }
  if (S_ISFIFO(out.info.st_mode)) (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const auto abandon = [&](ErrorCode step) {
    const Error reason = SystemFailure(path, step, errno);
    ::close(fd);
    return reason;
  };
  if (!WriteAll(fd, bytes)) return abandon(ErrorCode::kSaveWriteFailed);
  if (regular) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
      return abandon(ErrorCode::kSaveWriteFailed);
    if (::fsync(fd) != 0) return abandon(ErrorCode::kSaveFlushFailed);
  }
  if (::close(fd) != 0) return SystemFailure(path, ErrorCode::kSaveCloseFailed, errno);
  return {};
}

}  // namespace

namespace mazefile_detail {

bool IsPlainText(std::span<const uint8_t> bytes) {
  if (bytes.size() >= kByteOrderMark.size() &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), bytes.begin()))
    return true;
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t c = bytes[i];
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F)) {
      ++i;
      continue;
    }
    // A whole UTF-8 character of two to four bytes, as a title in any language would have.
    const size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

MazeReadResult ParsePlainText(std::span<const uint8_t> bytes, const std::string& name, bool cut) {
  if (bytes.size() >= kByteOrderMark.size() &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), bytes.begin()))
    bytes = bytes.subspan(kByteOrderMark.size());
  size_t p = 0, line = 1, lineStart = 0;
  for (; p < bytes.size() && std::isspace(bytes[p]); ++p) {
    if (bytes[p] == '\n') {
      ++line;
      lineStart = p + 1;
    }
  }
  if (p == bytes.size()) return Failure(name, ErrorCode::kBlankText);
  const char c = static_cast<char>(bytes[p]);
  if (c == 'o' || c == '+') {
    if (p != lineStart) {
      Error error = Failure(name, ErrorCode::kArtIndented);
      error.line = static_cast<int>(line);
      error.column = static_cast<int>(p - lineStart + 1);
      return error;
    }
    return ParseAsciiArt(bytes, name, cut);
  }
  // The text form's reading skips white space before every number, "0x" or not.
  if (std::isxdigit(static_cast<unsigned char>(c))) return ParseText(bytes, name);
  // What the line starts with, up to 20 bytes and not in the middle of a character.
  size_t end = p;
  while (end < bytes.size() && end < p + 20 && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  while (end < bytes.size() && end > p && (bytes[end] & 0xC0) == 0x80) --end;
  const std::string start(bytes.begin() + static_cast<std::ptrdiff_t>(p),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
  Error error = Failure(name, ErrorCode::kNotAMaze);
  error.line = static_cast<int>(line);
  error.value = start;
  return error;
}

}  // namespace mazefile_detail

namespace {

// Reads whatever form the bytes are in; `cut` when they are the beginning of a longer file.
MazeReadResult ParseMazeBytes(std::span<const uint8_t> bytes, const std::string& name, bool cut) {
  using namespace mazefile_detail;
  if (bytes.empty()) return Failure(name, ErrorCode::kEmptyFile);
  // A text file starts with the '0' of "0x"; a drawing with a post. Neither byte can start a
  // binary file this program writes: both have a bit of 0x22 but not the boundary walls of 0xDD.
  if (bytes[0] == '0') return ParseText(bytes, name);
  if (bytes[0] == 'o' || bytes[0] == '+') return ParseAsciiArt(bytes, name, cut);
  // Binary mazes are full of control bytes (0x00, 0x11) and bytes that are no UTF-8: text that
  // starts some other way is still text, never 1024 wall bytes.
  if (IsPlainText(bytes)) return ParsePlainText(bytes, name, cut);
  if (bytes.size() == kBinary16FileSize) return ParseBinary16(bytes, name);
  return ParseBinary(bytes, name);
}

}  // namespace

MazeReadResult ParseMaze(std::span<const uint8_t> bytes, const std::string& name) {
  return ParseMazeBytes(bytes, name, false);
}

MazeReadResult ReadMazeFile(const std::string& path) {
  if (path.empty()) return Failure(path, ErrorCode::kNoFileName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Failure(path, ErrorCode::kNoSuchFile);
    return SystemFailure(path, ErrorCode::kCannotRead, errno);
  }
  if (S_ISDIR(info.st_mode)) return Failure(path, ErrorCode::kIsFolder);
  if (!S_ISREG(info.st_mode)) return Failure(path, ErrorCode::kNotRegularFile);

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemFailure(path, ErrorCode::kCannotOpen, errno);
  std::vector<uint8_t> bytes(std::min(kReadLimit, static_cast<size_t>(info.st_size) + 1));
  size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return SystemFailure(path, ErrorCode::kCannotRead, error);
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(size);
  return ParseMazeBytes(bytes, path,
                        size == kReadLimit && static_cast<size_t>(info.st_size) > size);
}

Result<void> CheckOutputPath(const std::string& path) {
  OutputTarget out;
  if (auto resolved = ResolveOutput(path, out); !resolved) return resolved;
  return CheckCanWrite(path, out);
}

Result<void> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  OutputTarget out;
  if (auto resolved = ResolveOutput(path, out); !resolved) return resolved;
  if (auto writable = CheckCanWrite(path, out); !writable) return writable;
  // Devices and pipes take what is written to them; renaming a regular file over them would
  // replace the device itself.
  if (out.exists && !S_ISREG(out.info.st_mode)) return WriteInPlace(path, out, bytes);
  const auto failed = [&](ErrorCode code, int error = 0) {
    return SystemFailure(path, code, error);
  };

  // The signals wait until the new file is known to the handler that removes it.
  sigset_t signals, previous;
  sigemptyset(&signals);
  for (const int signal : kGuardedSignals) sigaddset(&signals, signal);
  ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
  std::string tempPath;
  const int fd = CreateTemporary(out.target, tempPath);
  const int createError = errno;
  std::optional<TemporaryGuard> guard;
  if (fd >= 0) guard.emplace(tempPath);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = createError;
  if (fd < 0) {
    // A folder we may not add files to still lets us write a file we may write.
    if (out.exists && (errno == EACCES || errno == EPERM)) return WriteInPlace(path, out, bytes);
    return failed(ErrorCode::kSaveCannotCreate, errno);
  }
  const auto abandon = [&](ErrorCode step) {
    const Error reason = failed(step, errno);
    ::close(fd);
    ::unlink(tempPath.c_str());
    return reason;
  };
  // Best effort: a replaced file keeps its permissions.
  if (out.exists) (void)::fchmod(fd, out.info.st_mode & 07777);
  if (!WriteAll(fd, bytes)) return abandon(ErrorCode::kSaveWriteFailed);
  if (::fsync(fd) != 0) return abandon(ErrorCode::kSaveFlushFailed);
  if (::close(fd) != 0) {
    const Error reason = failed(ErrorCode::kSaveCloseFailed, errno);
    ::unlink(tempPath.c_str());
    return reason;
  }
  if (::rename(tempPath.c_str(), out.target.c_str()) != 0) {
    const Error reason = failed(ErrorCode::kSaveRenameFailed, errno);
    ::unlink(tempPath.c_str());
    return reason;
  }
  // Make the rename itself durable; the new content is already safe, so a failure here is not one.
  const std::filesystem::path folder =
      out.target.has_parent_path() ? out.target.parent_path() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return {};
}

Result<void> SaveMazeFile(const std::string& path, const WallMap& walls, int32_t fileKind) {
  if (fileKind == kFileKindBinary) return WriteFileSafely(path, EncodeBinary(walls));
  const std::string text = EncodeText(walls);
  return WriteFileSafely(path,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kelvaro
