// What one protocol command did besides its reply: moves, turns, resets, the program's cell marks
// and log entries. The desktop program animates them, the record keeps them for replay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "maze/error.h"
#include "mouse/half_grid.h"

namespace kelvaro::mouse {

struct MoveEffect {
  HalfPose from;
  HalfPoint to = kStartCentre;
  int64_t halfSteps = 0;
  bool crashed = false;  // stopped before a blocked half step (or asked for fewer than one)
  bool cut = false;      // ended by the move limit
  bool operator==(const MoveEffect&) const = default;
};

struct TurnEffect {
  int from = kN;
  int to = kN;
  bool operator==(const TurnEffect&) const = default;
};

// ackReset: back to the centre of the start cell heading north.
struct ResetEffect {
  HalfPose from;
  bool operator==(const ResetEffect&) const = default;
};

// The program's own picture of the maze; it never changes the maze being run. Only marks inside
// the maze are passed on.
struct MarkEffect {
  enum Kind {
    kSetWall,
    kClearWall,
    kSetColor,
    kClearColor,
    kClearAllColor,
    kSetText,
    kClearText,
    kClearAllText
  };
  Kind kind = kSetWall;
  int x = 0;
  int y = 0;
  uint8_t side = 0;  // walls: a direction code of src/maze
  char colour = 0;   // kSetColor: the protocol's colour code
  std::string text;  // kSetText: up to kMaxTextCharacters characters
  bool operator==(const MarkEffect&) const = default;
};

// A line that was logged: an ignored invalid mark, or the invalid line that ended the run.
// `reason` holds the message's facts for a front end to word; records keep only the message, so
// two effects with the same line and message are the same.
struct LogEffect {
  int64_t line = 0;
  std::string message;
  Error reason;
  bool operator==(const LogEffect& o) const { return line == o.line && message == o.message; }
};

// A command has at most one effect; most queries have none.
using Effect =
    std::variant<std::monostate, MoveEffect, TurnEffect, ResetEffect, MarkEffect, LogEffect>;

inline constexpr int kMaxTextCharacters = 64;

// The colour codes setColor takes.
inline constexpr std::string_view kColourCodes = "kbacgorwyBCAGORVY";

}  // namespace kelvaro::mouse
