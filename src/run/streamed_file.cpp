// Writing a file as it grows, through a temporary file renamed at the end.
#include "run/streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace kelvaro {

namespace {

// Output goes to a temporary file in the target's folder until Commit syncs it and renames it over
// the target, so a reader sees either the old file or the whole new one. Open picks the route: an
// existing target that is not a regular file is written directly and leaves temp_ empty, which
// Commit and Abandon test. done_ marks the end of both routes, so the destructor's Abandon does
// nothing after a successful Commit.
Error Failure(const std::string& path, ErrorCode code, int error) {
  Error e;
  e.code = code;
  e.path = path;
  e.systemError = error;
  return e;
}

// A name beside `target` that no other file has, in the form the safe writer uses.
int CreateTemporary(const std::filesystem::path& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string base = target.filename().string().substr(0, 100);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // A name already taken (EEXIST) moves on to the next counter value; any other error goes back at
  // once.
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

Result<std::unique_ptr<StreamedFile>> StreamedFile::Open(const std::string& path) {
  std::unique_ptr<StreamedFile> file(new StreamedFile);
  file->path_ = path;
  file->target_ = path;
  // Resolving links makes the later rename replace the file linked to, not the link. realpath
  // fails for a path that does not exist yet, which then stays as given.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    file->target_ = real;
    std::free(real);
  }
  struct stat info {};
  const bool exists = ::stat(file->target_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    file->out_.open(file->target_, std::ios::binary | std::ios::trunc);
    if (!file->out_) return Failure(path, ErrorCode::kSaveCannotOpen, errno);
    return file;
  }
  const int fd = CreateTemporary(file->target_, file->temp_);
  if (fd < 0) {
    // The last name tried may be someone else's file, so Abandon must not find it here.
    file->temp_.clear();
    return Failure(path, ErrorCode::kSaveCannotCreate, errno);
  }
  // Best effort: a replaced file keeps its permissions.
  if (exists) (void)::fchmod(fd, info.st_mode & 07777);
  ::close(fd);
  file->out_.open(file->temp_, std::ios::binary | std::ios::trunc);
  if (!file->out_) return Failure(path, ErrorCode::kSaveCannotOpen, errno);
  return file;
}

StreamedFile::~StreamedFile() { Abandon(); }

void StreamedFile::Abandon() {
  if (done_) return;
  done_ = true;
  out_.close();
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

Result<void> StreamedFile::Commit() {
  if (done_) return Failure(path_, ErrorCode::kSaveWriteFailed, 0);
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  const auto failed = [&](ErrorCode code) {
    // errno is copied before Abandon, whose close and unlink can change it.
    const Error reason = Failure(path_, code, errno);
    Abandon();
    return reason;
  };
  if (!written || out_.fail()) return failed(ErrorCode::kSaveWriteFailed);
  if (temp_.empty()) {
    done_ = true;
    return {};
  }
  // The stream exposes no descriptor, so the file is reopened for fsync. This comes before the
  // rename: otherwise a crash could leave the target's name on incomplete data.
  const int fd = ::open(temp_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    return failed(ErrorCode::kSaveFlushFailed);
  }
  if (::close(fd) != 0) return failed(ErrorCode::kSaveCloseFailed);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return failed(ErrorCode::kSaveRenameFailed);
  done_ = true;
  const std::filesystem::path folder = std::filesystem::path(target_).has_parent_path()
                                           ? std::filesystem::path(target_).parent_path()
                                           : ".";
  // Syncing the folder makes the rename itself durable. A failure is ignored, as the file is
  // already in place.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace kelvaro
