// The input/output guard: files compared by device and inode, so links and hard links are caught;
// outputs that do not exist yet by their normalised paths.
#include "files/io_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "files/safe_writer.h"

namespace kelvaro {

namespace fs = std::filesystem;

namespace {

struct Identity {
  bool exists = false;
  struct stat info {};
  fs::path normal;  // for a file that does not exist yet
};

Identity Identify(const std::string& path) {
  Identity id;
  id.exists = ::stat(path.c_str(), &id.info) == 0;
  std::error_code ignored;
  id.normal = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
  return id;
}

// /dev/null and the terminal take any number of outputs, and no device is an input.
bool IsDevice(const Identity& id) {
  return id.exists && (S_ISCHR(id.info.st_mode) || S_ISBLK(id.info.st_mode));
}

bool Same(const Identity& a, const Identity& b) {
  if (IsDevice(a) || IsDevice(b)) return false;
  if (a.exists != b.exists) return false;
  if (a.exists) return a.info.st_dev == b.info.st_dev && a.info.st_ino == b.info.st_ino;
  return !a.normal.empty() && a.normal == b.normal;
}

// The frames of `pattern` already in its folder (OUT-0000.png, ...), whatever run left them.
std::vector<std::string> ExistingFrames(const std::string& pattern) {
  const fs::path out(pattern);
  const std::string stem = out.stem().string() + "-", extension = out.extension().string();
  const fs::path folder = out.has_parent_path() ? out.parent_path() : ".";
  std::vector<std::string> frames;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != stem.size() + kFrameDigits + extension.size() || !name.starts_with(stem) ||
        !name.ends_with(extension))
      continue;
    bool digits = true;
    for (int i = 0; i < kFrameDigits; ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(name[stem.size() + i]));
    if (digits) frames.push_back(it->path().string());
  }
  return frames;
}

}  // namespace

std::string FramePath(const std::string& pattern, int frame) {
  const fs::path out(pattern);
  std::string number = std::to_string(frame);
  if (number.size() < kFrameDigits) number.insert(0, kFrameDigits - number.size(), '0');
  fs::path path = out;
  path.replace_filename(out.stem().string() + "-" + number + out.extension().string());
  return path.string();
}

IoGuard::~IoGuard() {
  for (const int fd : heldPipes_) ::close(fd);
}

void IoGuard::Input(InputKind kind, const std::string& option, const std::string& path) {
  if (!path.empty()) inputs_.push_back({static_cast<int>(kind), option, path});
}

void IoGuard::Output(OutputKind kind, const std::string& option, const std::string& path) {
  if (!path.empty()) outputs_.push_back({static_cast<int>(kind), option, path});
}

std::optional<IoProblem> IoGuard::Check() {
  std::vector<Identity> inputs;
  for (const File& in : inputs_) inputs.push_back(Identify(in.path));
  const auto problem = [](IoProblem::Code code, const File& out) {
    IoProblem p;
    p.code = code;
    p.option = out.option;
    p.path = out.path;
    return p;
  };
  const auto sameAsInput = [&](const File& out, const Identity& id) -> std::optional<IoProblem> {
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (!Same(id, inputs[i])) continue;
      IoProblem p = problem(IoProblem::Code::kSameAsInput, out);
      p.otherOption = inputs_[i].option;
      p.otherPath = inputs_[i].path;
      p.input = static_cast<InputKind>(inputs_[i].kind);
      return p;
    }
    return std::nullopt;
  };

  // Clashes first: they are the user's mistake whatever the disk allows.
  std::vector<std::pair<const File*, Identity>> files;
  for (const File& out : outputs_) {
    const auto kind = static_cast<OutputKind>(out.kind);
    if (out.path == "-") {
      if (kind == OutputKind::kFileOrStandardOutput) continue;
      return problem(IoProblem::Code::kNoStandardOutput, out);
    }
    const Identity id = Identify(out.path);
    if (kind == OutputKind::kFramePattern) {
      if (id.exists && !S_ISREG(id.info.st_mode))
        return problem(IoProblem::Code::kFramesNotRegular, out);
      for (const std::string& frame : ExistingFrames(out.path)) {
        File named = out;
        named.path = frame;
        if (auto clash = sameAsInput(named, Identify(frame))) return clash;
      }
      continue;
    }
    if (auto clash = sameAsInput(out, id)) return clash;
    for (const auto& [earlier, earlierId] : files) {
      if (!Same(id, earlierId)) continue;
      IoProblem p = problem(IoProblem::Code::kSameAsOutput, out);
      p.otherOption = earlier->option;
      p.otherPath = earlier->path;
      return p;
    }
    files.emplace_back(&out, id);
  }

  for (const File& out : outputs_) {
    if (out.path == "-") continue;
    const bool frames = static_cast<OutputKind>(out.kind) == OutputKind::kFramePattern;
    const std::string path = frames ? FramePath(out.path, 0) : out.path;
    if (auto writable = CheckOutputPath(path); !writable) {
      IoProblem p = problem(IoProblem::Code::kCannotWrite, out);
      p.error = writable.error();
      return p;
    }
    struct stat info {};
    if (frames || ::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) continue;
    // Opening a pipe for writing waits for a reader; without one it is refused now, not after
    // the run. With one, it stays open so the reader does not see the end before the output.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      IoProblem p = problem(IoProblem::Code::kCannotWrite, out);
      p.error.code = errno == ENXIO ? ErrorCode::kSaveNoPipeReader : ErrorCode::kSaveCannotOpen;
      p.error.systemError = errno == ENXIO ? 0 : errno;
      p.error.path = out.path;
      return p;
    }
    heldPipes_.push_back(fd);
  }
  return std::nullopt;
}

}  // namespace kelvaro
