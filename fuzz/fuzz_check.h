// What every reader promises, whatever the input: a whole maze or an error naming the file.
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
  if (r) return;
  Check(r.error().path == kName, "the error names the file");
}

}  // namespace kelvaro::fuzz
