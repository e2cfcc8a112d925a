// The maze document a maze window holds: walls, visited marks, step counts and the file kind.
#pragma once

#include <cstdint>

#include "maze/grid.h"

namespace kelvaro {

// Which form Save writes: the binary form for kBinary, the text form for anything else.
inline constexpr int32_t kFileKindNone = 0;
inline constexpr int32_t kFileKindBinary = 1;
inline constexpr int32_t kFileKindText = 2;

struct MazeDocument {
  WallMap Walls{};
  ByteMap VisitedMarks{};
  IntMap StepCounts{};
  int32_t FileKind = kFileKindNone;
};

}  // namespace kelvaro
