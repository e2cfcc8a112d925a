// The one check of a command's files before it does any work: no output may be one of its inputs
// or another of its outputs (also through links and hard links), and every output must be
// writable. Every command of the command line registers its files here, so an option added later
// is checked as the others are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maze/error.h"

namespace kelvaro {

enum class InputKind { kMaze, kRecord, kProfile, kRules, kProgram, kRobot, kFirmware };

enum class OutputKind {
  kFile,                  // a file; "-" is refused
  kFileOrStandardOutput,  // a file, or "-" for standard output
  kFramePattern,          // OUT.png names OUT-0000.png, OUT-0001.png, ...: a regular path only
};

// Frames of a series all have this many digits, so one pattern ("OUT-%04d.png") reads them all.
inline constexpr int kFrameDigits = 4;
inline constexpr int kMaxFrames = 10000;
// The name of frame `frame` (0..kMaxFrames-1) of `pattern`.
std::string FramePath(const std::string& pattern, int frame);

struct IoProblem {
  enum class Code {
    kSameAsInput,       // the output (option, path) is the input `input` at otherPath
    kSameAsOutput,      // the output (option, path) is the output (otherOption, otherPath)
    kNoStandardOutput,  // option takes a file, not "-"
    kFramesNotRegular,  // path: the frame pattern names no regular file (a device, a pipe)
    kCannotWrite,       // error: why the output cannot be written (a missing folder, ...)
  };
  Code code = Code::kSameAsInput;
  std::string option, path;
  std::string otherOption, otherPath;
  InputKind input = InputKind::kMaze;
  Error error;
};

class IoGuard {
 public:
  IoGuard() = default;
  IoGuard(const IoGuard&) = delete;
  IoGuard& operator=(const IoGuard&) = delete;
  ~IoGuard();

  // An empty path (the option was not given) is left out.
  void Input(InputKind kind, const std::string& option, const std::string& path);
  void Output(OutputKind kind, const std::string& option, const std::string& path);

  // The first problem: every clash between files first, then what cannot be written. A pipe with
  // a reader is held open until the guard goes, so the reader waits for what is written later; a
  // pipe nobody reads is refused instead of blocking.
  std::optional<IoProblem> Check();

 private:
  struct File {
    int kind;
    std::string option, path;
  };
  std::vector<File> inputs_, outputs_;
  std::vector<int> heldPipes_;
};

}  // namespace kelvaro
