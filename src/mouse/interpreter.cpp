// The protocol interpreter: line checks, tokens, the commands and their effects.
#include "mouse/interpreter.h"

#include <algorithm>
#include <array>
#include <climits>

#include "files/utf8.h"

namespace kelvaro::mouse {

namespace {

// Integers of any length saturate here: far beyond any maze, and safe to double.
constexpr int64_t kHuge = int64_t{1} << 60;

// Reads an optional minus and decimal digits; an empty text, a lone minus, a plus sign or any
// other character gives nullopt.
std::optional<int64_t> ParseInteger(std::string_view s) {
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // Below kHuge / 10 the next digit cannot pass kHuge; from there on the value sticks at kHuge,
    // so later digits are still checked but no longer counted. This keeps the arithmetic from
    // overflowing however long the number is.
    value = value >= kHuge / 10 ? kHuge : value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// What a command does, as Execute switches on it. Several names share one word and differ only in
// their WordInfo argument.
enum class Word {
  kMazeWidth,
  kMazeHeight,
  kWall,
  kMoveForward,
  kMoveForwardHalf,
  kTurn,
  kMark,
  kWasReset,
  kAckReset,
  kGetStat,
};

struct WordInfo {
  std::string_view name;
  Word word;
  int arg;  // wall queries and turns: eighths of a turn to the right; marks: the mark kind
};

// Left turns are negative: facing north, wallLeft with -2 looks west. The size is fixed at 29, so
// a new name needs the count raised too.
constexpr std::array<WordInfo, 29> kWords = {{
    {"mazeWidth", Word::kMazeWidth, 0},
    {"mazeHeight", Word::kMazeHeight, 0},
    {"wallFront", Word::kWall, 0},
    {"wallRight", Word::kWall, 2},
    {"wallLeft", Word::kWall, -2},
    {"wallBack", Word::kWall, 4},
    {"wallFrontRight", Word::kWall, 1},
    {"wallFrontLeft", Word::kWall, -1},
    {"wallBackRight", Word::kWall, 3},
    {"wallBackLeft", Word::kWall, -3},
    {"moveForward", Word::kMoveForward, 0},
    {"moveForwardHalf", Word::kMoveForwardHalf, 0},
    {"turnRight", Word::kTurn, 2},
    {"turnRight90", Word::kTurn, 2},
    {"turnLeft", Word::kTurn, -2},
    {"turnLeft90", Word::kTurn, -2},
    {"turnRight45", Word::kTurn, 1},
    {"turnLeft45", Word::kTurn, -1},
    {"setWall", Word::kMark, MarkEffect::kSetWall},
    {"clearWall", Word::kMark, MarkEffect::kClearWall},
    {"setColor", Word::kMark, MarkEffect::kSetColor},
    {"clearColor", Word::kMark, MarkEffect::kClearColor},
    {"clearAllColor", Word::kMark, MarkEffect::kClearAllColor},
    {"setText", Word::kMark, MarkEffect::kSetText},
    {"clearText", Word::kMark, MarkEffect::kClearText},
    {"clearAllText", Word::kMark, MarkEffect::kClearAllText},
    {"wasReset", Word::kWasReset, 0},
    {"ackReset", Word::kAckReset, 0},
    {"getStat", Word::kGetStat, 0},
}};

}  // namespace

// One command line cut at its spaces. The views point into the text handed to Feed, so a Line must
// not outlive that call.
struct Interpreter::Line {
  int64_t number = 0;
  std::string_view text;  // without surrounding spaces
  std::vector<std::string_view> tokens;
  std::vector<size_t> offsets;  // of each token in text
};

// There is no default case, so compilers can warn when a new outcome has no name here. These words
// are output text, apart from the enumerators' own names.
const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kRunning:
      return "running";
    case Outcome::kExited:
      return "exited";
    case Outcome::kInvalidCommand:
      return "invalid-command";
    case Outcome::kMoveLimit:
      return "move-limit";
    case Outcome::kCommandLimit:
      return "command-limit";
    case Outcome::kTimeout:
      return "timeout";
    case Outcome::kCrashStop:
      return "crash-stop";
    case Outcome::kStopped:
      return "stopped";
    case Outcome::kLogLimit:
      return "log-limit";
    case Outcome::kRecordLimit:
      return "record-limit";
  }
  return "running";
}

// The centre test must come first: the side midpoint {2, 1} also maps to cell (1, 0), although the
// mouse is only halfway into it.
bool MouseMaze::IsGoalCentre(HalfPoint p) const {
  if (!IsCentre(p)) return false;
  const int cell = CellIndex(CellXOf(p), CellYOf(p));
  return std::find(goals.begin(), goals.end(), cell) != goals.end();
}

// The outer walls are added to the copy, so the maze is closed at its own width and height even if
// the given walls leave gaps. Repeated goals are dropped and the order of the others kept.
MouseMaze MakeMouseMaze(const WallMap& fileWalls, const MazeSetup& values) {
  MouseMaze maze;
  maze.width = values.MazeWidth;
  maze.height = values.MazeHeight;
  maze.walls = fileWalls;
  OrBoundaryWalls(maze.walls, maze.width, maze.height);
  for (int g : values.Goal)
    if (std::find(maze.goals.begin(), maze.goals.end(), g) == maze.goals.end())
      maze.goals.push_back(g);
  return maze;
}

// Invalid wins over a reply, and a command with neither, such as a valid mark, shows as the bare
// command.
std::string Step::TranscriptLine() const {
  if (invalid) return command + " -> (invalid)";
  if (reply) return command + " -> " + *reply;
  return command;
}

// The caller's Step is reused from line to line, so every field must be reset here, or an old
// reply or effect would seem to belong to the next line.
void Step::Clear() {
  line = 0;
  processed = false;
  invalid = false;
  command.clear();
  reply.reset();
  effect = std::monostate{};
}

Interpreter::Interpreter(MouseMaze maze, MouseLimits limits)
    : maze_(std::move(maze)), limits_(limits) {}

// The first outcome stays; a later End cannot replace it.
void Interpreter::End(Outcome outcome) {
  if (!Ended()) figures_.outcome = outcome;
}

// Ends the run for a line that breaks the protocol, keeping the same message in the figures and in
// the log effect. It sets the outcome without asking Ended(), which Feed and FeedTooLong have
// already done. `step.invalid` is left to the caller: only lines that reached Execute set it.
void Interpreter::EndInvalid(int64_t lineNumber, const std::string& reason, Step& step,
                             ErrorCode code, std::string_view value, long long size) {
  figures_.error = "line " + std::to_string(lineNumber) + ": " + reason;
  invalidCommand_ = Error{};
  invalidCommand_.code = code;
  // The Error holds an int, so a line number beyond its range is capped; the message keeps the
  // full number.
  invalidCommand_.line = static_cast<int>(std::min<int64_t>(lineNumber, INT_MAX));
  invalidCommand_.value = std::string(value);
  invalidCommand_.size = size;
  figures_.outcome = Outcome::kInvalidCommand;
  step.effect = LogEffect{lineNumber, figures_.error, invalidCommand_};
}

// Stands in for Feed when the caller has no whole line to hand over. It must count lines and test
// the command limit just as Feed does, so that both give the same line numbers and outcome.
void Interpreter::FeedTooLong(Step& step) {
  step.Clear();
  if (Ended()) return;
  ++lines_;
  // The line past the limit ends the run unprocessed.
  if (figures_.commands >= limits_.maxCommands) return End(Outcome::kCommandLimit);
  step.line = lines_;
  EndInvalid(lines_, "longer than " + std::to_string(kMaxLineBytes) + " bytes", step,
             ErrorCode::kCommandTooLong, {}, static_cast<long long>(kMaxLineBytes));
}

void Interpreter::Feed(std::string_view raw, Step& step) {
  step.Clear();
  if (Ended()) return;
  ++lines_;
  // The line past the limit ends the run unprocessed.
  if (figures_.commands >= limits_.maxCommands) return End(Outcome::kCommandLimit);
  step.line = lines_;
  // Removed before the length test, so a CRLF line may hold as many bytes as an LF one.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  if (raw.size() > kMaxLineBytes)
    return EndInvalid(lines_, "longer than " + std::to_string(kMaxLineBytes) + " bytes", step,
                      ErrorCode::kCommandTooLong, {}, static_cast<long long>(kMaxLineBytes));
  if (raw.find('\0') != std::string_view::npos)
    return EndInvalid(lines_, "a NUL byte", step, ErrorCode::kCommandNulByte);

  Line line;
  line.number = lines_;
  const size_t first = raw.find_first_not_of(' ');
  if (first != std::string_view::npos) {
    line.text = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    // Only spaces separate tokens; a tab stays part of its token. Runs of spaces give no empty
    // tokens, and a line of spaces alone leaves the list empty for Execute to refuse.
    for (size_t i = 0; i < line.text.size();) {
      const size_t end = std::min(line.text.find(' ', i), line.text.size());
      line.tokens.push_back(line.text.substr(i, end - i));
      line.offsets.push_back(i);
      i = line.text.find_first_not_of(' ', end);
      if (i == std::string_view::npos) break;
    }
  }
  // Only the command word is checked here; setText checks its own text in Mark.
  if (!line.tokens.empty() && !IsUtf8(line.tokens.front()))
    return EndInvalid(lines_, "the command word is not UTF-8", step, ErrorCode::kCommandNotUtf8);

  // An empty line counts as a command too, before Execute ends the run on it.
  ++figures_.commands;
  step.processed = true;
  // The recorded command has single spaces: "moveForward   3" becomes "moveForward 3". `line.text`
  // keeps the original spacing.
  for (size_t i = 0; i < line.tokens.size(); ++i) {
    if (i) step.command += ' ';
    step.command += line.tokens[i];
  }
  Execute(line, step);
}

// Looks up the command word and answers it. An unknown word or bad arguments end the run, except
// for marks, whose errors Mark only logs.
void Interpreter::Execute(const Line& line, Step& step) {
  if (line.tokens.empty()) {
    step.invalid = true;
    return EndInvalid(line.number, "an empty line", step, ErrorCode::kCommandEmpty);
  }
  const std::string_view name = line.tokens.front();
  const size_t args = line.tokens.size() - 1;
  const auto invalid = [&](const std::string& reason, ErrorCode code, std::string_view value) {
    step.invalid = true;
    EndInvalid(line.number, reason, step, code, value);
  };
  const auto noArguments = [&]() {
    if (args == 0) return true;
    invalid(std::string(name) + " takes no arguments", ErrorCode::kCommandNoArguments, name);
    return false;
  };
  // [N]: the count, 1 when absent; nullopt after ending the run.
  const auto optionalCount = [&]() -> std::optional<int64_t> {
    if (args > 1) {
      invalid(std::string(name) + " takes at most one argument", ErrorCode::kCommandOneArgument,
              name);
      return std::nullopt;
    }
    // One unit of the command: a half step for wall queries and moveForwardHalf, a full cell for
    // moveForward.
    if (args == 0) return 1;
    const auto n = ParseInteger(line.tokens[1]);
    if (!n) {
      invalid(Quoted(line.tokens[1]) + " is not a decimal integer", ErrorCode::kCommandNotInteger,
              line.tokens[1]);
    }
    return n;
  };

  const auto info =
      std::find_if(kWords.begin(), kWords.end(), [&](const WordInfo& w) { return w.name == name; });
  if (info == kWords.end())
    return invalid("unknown command " + Quoted(name), ErrorCode::kCommandUnknown, name);
  switch (info->word) {
    case Word::kMazeWidth:
    case Word::kMazeHeight:
      if (noArguments())
        step.reply = std::to_string(info->word == Word::kMazeWidth ? maze_.width : maze_.height);
      return;
    case Word::kWall:
      if (const auto n = optionalCount()) {
        // Counted only once the argument is accepted.
        ++figures_.wallQueries;
        // The count is in half steps, not doubled as for moveForward: `wallFront 2` from a centre
        // looks as far as the next centre.
        const bool blocked = BlockedWithin(maze_.walls, figures_.pose.at,
                                           Turned(figures_.pose.heading, info->arg), *n);
        step.reply = blocked ? "true" : "false";
      }
      return;
    case Word::kMoveForward:
      // Two half steps a cell. The parser stops at 2^60, so doubling gives at most 2^61 and still
      // fits.
      if (const auto n = optionalCount()) Move(2 * *n, step);
      return;
    case Word::kMoveForwardHalf:
      if (const auto n = optionalCount()) Move(*n, step);
      return;
    case Word::kTurn:
      if (noArguments()) Turn(info->arg, step);
      return;
    case Word::kMark:
      return Mark(line, static_cast<MarkEffect::Kind>(info->arg), step);
    case Word::kWasReset:
      if (noArguments()) step.reply = resetRequested_ ? "true" : "false";
      return;
    case Word::kAckReset:
      if (!noArguments()) return;
      // The effect takes the old pose, so it must be built before the pose is overwritten.
      step.effect = ResetEffect{figures_.pose};
      figures_.pose = HalfPose{};
      resetRequested_ = false;
      stats_.AckReset();
      step.reply = "ack";
      return;
    case Word::kGetStat: {
      if (args != 1)
        return invalid("getStat takes one statistic name", ErrorCode::kCommandNoStatistic, name);
      const auto stat = StatByName(line.tokens[1]);
      if (!stat) {
        return invalid("unknown statistic " + Quoted(line.tokens[1]),
                       ErrorCode::kCommandUnknownStatistic, line.tokens[1]);
      }
      step.reply = stats_.Format(*stat);
      return;
    }
  }
}

// Moves the mouse one half step at a time until it has gone `wanted` half steps, meets a wall or
// uses up the run's move limit. Steps made before a crash or cut stay made: the mouse stands where
// it stopped and the figures count them.
void Interpreter::Move(int64_t wanted, Step& step) {
  const HalfPose from = figures_.pose;
  int64_t made = 0;
  bool cut = false;
  // Fewer than one half step is a crash where the mouse stands.
  while (made < wanted) {
    // A blocked half step is tested before the limit: a crash is not a move.
    if (Blocked(maze_.walls, figures_.pose.at, figures_.pose.heading)) break;
    // With a limit of 10 and 8 half steps used, `moveForward 2` wants 4, makes 2 and is cut. A
    // move that ends exactly on the limit is acknowledged, and the next free half step is the one
    // that is cut.
    if (figures_.halfSteps >= limits_.maxMoves) {
      cut = true;
      break;
    }
    figures_.pose.at = Advanced(figures_.pose.at, figures_.pose.heading);
    ++made;
    ++figures_.halfSteps;
  }
  const bool crashed = !cut && (made < wanted || wanted < 1);
  // Only the point where the move ends counts; driving across a goal centre without stopping is no
  // arrival. A crash that leaves the mouse on a goal centre does count.
  const bool atGoal = maze_.IsGoalCentre(figures_.pose.at);
  stats_.Move(made, from.at == kStartCentre, atGoal, figures_.pose.at == kStartCentre);
  if (atGoal && !figures_.firstGoalHalfSteps) figures_.firstGoalHalfSteps = figures_.halfSteps;
  step.effect = MoveEffect{from, figures_.pose.at, made, crashed, cut};
  // A cut move ends the run and gets no reply.
  if (cut) return End(Outcome::kMoveLimit);
  if (!crashed) {
    step.reply = "ack";
    return;
  }
  step.reply = "crash";
  ++figures_.crashes;
  // From here wasReset answers true until ackReset clears the request.
  if (resetAfterCrash_) resetRequested_ = true;
  // The reply is already set, so the crash is still answered when it ends the run.
  if (limits_.stopOnCrash) End(Outcome::kCrashStop);
}

// Turning is never blocked, whatever point the mouse stands on, and uses none of the move limit.
void Interpreter::Turn(int eighths, Step& step) {
  const int from = figures_.pose.heading;
  figures_.pose.heading = Turned(from, eighths);
  ++figures_.turns;
  stats_.Turn();
  step.effect = TurnEffect{from, figures_.pose.heading};
  step.reply = "ack";
}

// Checks a mark and passes it on as the step's effect. Marks get no reply, and a wrong one leaves
// the outcome alone, unlike the errors in Execute.
void Interpreter::Mark(const Line& line, MarkEffect::Kind kind, Step& step) {
  const std::string_view name = line.tokens.front();
  const size_t args = line.tokens.size() - 1;
  // A wrong mark is logged and ignored: the run goes on.
  const auto ignore = [&](const std::string& reason, ErrorCode code, std::string_view given = {},
                          long long size = 0) {
    step.invalid = true;
    ++invalidLines_;
    Error facts;
    facts.code = code;
    facts.line = static_cast<int>(std::min<int64_t>(line.number, INT_MAX));
    facts.value = std::string(name);
    facts.wanted = std::string(given);
    facts.size = size;
    step.effect = LogEffect{line.number,
                            "line " + std::to_string(line.number) + ": " + std::string(name) +
                                ": " + reason + " (ignored)",
                            std::move(facts)};
  };
  if (kind == MarkEffect::kClearAllColor || kind == MarkEffect::kClearAllText) {
    if (args != 0) return ignore("takes no arguments", ErrorCode::kMarkNoArguments);
    MarkEffect all;
    all.kind = kind;
    step.effect = std::move(all);
    return;
  }
  size_t wanted = 2;
  if (kind == MarkEffect::kSetWall || kind == MarkEffect::kClearWall ||
      kind == MarkEffect::kSetColor)
    wanted = 3;
  if (kind == MarkEffect::kSetText) {
    // A text may contain spaces and so span several tokens; three arguments are the least, with no
    // upper bound.
    if (args < 3) return ignore("needs X Y TEXT", ErrorCode::kMarkNeedsText);
  } else if (args != wanted) {
    return ignore("takes " + std::to_string(wanted) + " arguments", ErrorCode::kMarkArgumentCount,
                  {}, static_cast<long long>(wanted));
  }
  const auto x = ParseInteger(line.tokens[1]), y = ParseInteger(line.tokens[2]);
  if (!x || !y) return ignore("coordinates are not decimal integers", ErrorCode::kMarkNotIntegers);
  MarkEffect mark;
  mark.kind = kind;
  // Off-grid values become -1 or kColumns, so they stay off the grid and a huge number cannot wrap
  // into a cell when narrowed to int.
  mark.x = static_cast<int>(std::clamp<int64_t>(*x, -1, kColumns));
  mark.y = static_cast<int>(std::clamp<int64_t>(*y, -1, kColumns));
  if (kind == MarkEffect::kSetWall || kind == MarkEffect::kClearWall) {
    const std::string_view d = line.tokens[3];
    constexpr std::string_view kSides = "nesw";
    constexpr std::array<uint8_t, 4> kSideCodes = {kNorth, kEast, kSouth, kWest};
    // The length is tested first, so "ne" is refused rather than read as north. The position found
    // also indexes kSideCodes, so the two lists must keep the same order.
    const size_t at = d.size() == 1 ? kSides.find(d.front()) : std::string_view::npos;
    if (at == std::string_view::npos)
      return ignore("unknown side " + Quoted(d), ErrorCode::kMarkUnknownSide, d);
    mark.side = kSideCodes[at];
  } else if (kind == MarkEffect::kSetColor) {
    const std::string_view c = line.tokens[3];
    if (c.size() != 1 || kColourCodes.find(c.front()) == std::string_view::npos)
      return ignore("unknown colour code " + Quoted(c), ErrorCode::kMarkUnknownColour, c);
    mark.colour = c.front();
  } else if (kind == MarkEffect::kSetText) {
    // Taken from the line rather than the tokens, so inner spaces survive: in "setText 1 2 a  b"
    // the offset is 12 and the text "a  b".
    const std::string_view text = line.text.substr(line.offsets[3]);
    if (!IsUtf8(text)) return ignore("the text is not UTF-8", ErrorCode::kMarkTextNotUtf8);
    mark.text = Utf8Prefix(text, kMaxTextCharacters);
  }
  // A well-formed mark outside the maze is dropped silently: no effect, no log entry, and the step
  // is not invalid.
  if (maze_.Contains(mark.x, mark.y)) step.effect = std::move(mark);
}

}  // namespace kelvaro::mouse
