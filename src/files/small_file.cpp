// The small-file reader.
#include "files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kelvaro {

namespace {

Error Failure(const std::string& path, ErrorCode code, int systemError = 0) {
  Error error;
  error.code = code;
  error.path = path;
  error.systemError = systemError;
  return error;
}

}  // namespace

Result<SmallFile> ReadSmallFile(const std::string& path, const SmallFileOptions& options) {
  if (path.empty()) return Failure(path, ErrorCode::kNoFileName);
  // Shared by both type checks below, so a folder gets the same error whether the path or the
  // opened descriptor reveals it.
  const auto special = [&](const struct stat& info) {
    return Failure(path, S_ISDIR(info.st_mode) && options.nameFolders ? ErrorCode::kIsFolder
                                                                      : ErrorCode::kNotRegularFile);
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Failure(path, ErrorCode::kNoSuchFile);
    return Failure(path, ErrorCode::kCannotRead, errno);
  }
  if (!S_ISREG(info.st_mode)) return special(info);
  // Without waiting for a writer, should a pipe have taken the file's place since the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failure(path, ErrorCode::kCannotOpen, errno);
  // The path may name something else since the stat, so the type is checked again on the
  // descriptor, whose size is the one used from here on.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return special(info);
  }
  // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
  const size_t want = options.limit + (options.larger == SmallFileOptions::Larger::kRefuse ? 1 : 0);
  SmallFile file;
  // The spare byte leaves room for the read that reports the end: a 10-byte file gets 11 bytes,
  // the first read fills 10 and the next returns 0, with no resize.
  file.bytes.resize(std::min(want, static_cast<size_t>(info.st_size) + 1));
  size_t size = 0;
  for (;;) {
    if (size == file.bytes.size()) {
      if (size >= want) break;
      file.bytes.resize(std::min(want, size * 2 + 4096));  // the file grew since the stat
    }
    // The space left is at least one byte here, so a return of 0 can only mean the end of the
    // file.
    const ssize_t n = ::read(fd, file.bytes.data() + size, file.bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since close() may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Failure(path, ErrorCode::kCannotRead, error);
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  // Reached only with kRefuse, whose extra byte lets size come to limit + 1; kCut stops at the
  // limit.
  if (size > options.limit) {
    Error error = Failure(path, ErrorCode::kFileTooLarge);
    error.expected = static_cast<long long>(options.limit);
    return error;
  }
  file.bytes.resize(size);
  file.cut = size == options.limit && static_cast<size_t>(info.st_size) > size;
  return file;
}

}  // namespace kelvaro
