// Telling the forms apart, and reading and writing maze files on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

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

}  // namespace

MazeReadResult ParseMaze(std::span<const uint8_t> bytes, const std::string& name) {
  using namespace mazefile_detail;
  if (bytes.empty()) return Failure(name, ErrorCode::kEmptyFile);
  // A text file starts with the '0' of "0x"; a drawing with a post. Neither byte can start a
  // binary file this program writes: both have a bit of 0x22 but not the boundary walls of 0xDD.
  if (bytes[0] == '0') return ParseText(bytes, name);
  if (bytes[0] == 'o' || bytes[0] == '+') return ParseAsciiArt(bytes, name);
  if (bytes.size() == kBinary16FileSize) return ParseBinary16(bytes, name);
  return ParseBinary(bytes, name);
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
  return ParseMaze(bytes, path);
}

Result<void> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  if (path.empty()) return Failure(path, ErrorCode::kNoSaveName);
  const auto failed = [&](ErrorCode code, int error = 0) {
    return SystemFailure(path, code, error);
  };

  std::filesystem::path target = path;
  struct stat info {};
  // Through a link, replace the file it names and keep the link.
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return failed(ErrorCode::kSaveIsFolder);

  std::string tempPath;
  const int fd = CreateTemporary(target, tempPath);
  if (fd < 0) return failed(ErrorCode::kSaveCannotCreate, errno);
  const auto abandon = [&](ErrorCode step) {
    const Error reason = failed(step, errno);
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    return reason;
  };
  // Best effort: a replaced file keeps its permissions.
  if (exists) (void)::fchmod(fd, info.st_mode & 07777);
  if (!WriteAll(fd, bytes)) return abandon(ErrorCode::kSaveWriteFailed);
  if (::fsync(fd) != 0) return abandon(ErrorCode::kSaveFlushFailed);
  if (::close(fd) != 0) {
    const Error reason = failed(ErrorCode::kSaveCloseFailed, errno);
    ::unlink(tempPath.c_str());
    return reason;
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const Error reason = failed(ErrorCode::kSaveRenameFailed, errno);
    ::unlink(tempPath.c_str());
    return reason;
  }
  // Make the rename itself durable; the new content is already safe, so a failure here is not one.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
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
