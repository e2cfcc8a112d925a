// What every reader promises, whatever the input: a whole maze or a one-line error naming the file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mazefile/maze_file.h"

namespace kelvaro::fuzz {

inline constexpr char kName[] = "fuzz.maz";

// A broken promise is a crash to libFuzzer, which keeps the input.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

inline void CheckResult(const MazeReadResult& r) {
  Check(r.maze.has_value() == r.error.empty(), "either a maze or an error");
  if (r.maze) return;
  Check(r.error.rfind(std::string(kName) + ": ", 0) == 0, "the error names the file");
  Check(r.error.find('\n') == std::string::npos, "the error is one line");
}

}  // namespace kelvaro::fuzz
