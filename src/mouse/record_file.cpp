// Mouse program run records in JSON Lines: one object per line, in the order things happened.
//
//   {"type":"header","format":"kelvaro-run-record","version":1,"run":"mouse","width":16,
//    "height":16,"goals":[119,120,135,136],"program":["./mouse"],"max_moves":20000,
//    "max_commands":2000000,"stop_on_crash":false,"walls":"0e0a..."}   <- 1024 wall bytes
//   {"type":"command","line":1,"processed":true,"invalid":false,"command":"wallFront",
//    "reply":"false"}
//   {"type":"command","line":2,...,"command":"moveForward","reply":"ack","effect":"move",
//    "from":[1,1],"heading":"N","to":[1,3],"half_steps":2,"crashed":false,"cut":false}
//   {"type":"log","after":2,"text":"what the program wrote to stderr"}
//   {"type":"end","outcome":"exited","exit_code":0,"error":null,"commands":2,"half_steps":2,...}
//
// Points are half-cell coordinates [u, v]. A line with no reply has no "reply" key; a command with
// no effect no "effect" key. Nothing may follow the end line.
#include "mouse/record_file.h"

#include <cmath>
#include <type_traits>

#include "files/record_lines.h"
#include "mazefile/maze_file.h"

namespace kelvaro::mouse {

namespace {

using namespace record;

// Stands for "no upper limit" on the counters read below. WriteMouseRecord also passes it as a
// line number, to send out the log lines still left at the end.
constexpr int64_t kMaxCount = INT64_MAX;

// Indexed by MarkEffect::Kind: AddEffect looks a name up by kind, and EffectOf casts the index of
// a matching name back to the kind. The order here must therefore follow the enum, and a new kind
// needs its name at the same position.
const char* const kMarkNames[] = {"set_wall",        "clear_wall", "set_color",  "clear_color",
                                  "clear_all_color", "set_text",   "clear_text", "clear_all_text"};
constexpr std::string_view kSideLetters = "wnes";  // in the order of kDirections

json Point(HalfPoint p) { return json::array({p.u, p.v}); }

// The score is kept in twentieths but written in points: 40 is written as the integer 2, 45 as
// 2.25. ReadEnd multiplies by 20 to get the twentieths back.
json Score(Twentieths value) {
  if (value % 20 == 0) return value / 20;
  return static_cast<double>(value) / 20.0;
}

// Adds the effect's keys to a command line already begun by CommandLine. An effect that matches no
// branch, such as std::monostate, adds nothing, and EffectOf takes the missing "effect" key as no
// effect. Keys written here must stay those EffectOf reads.
void AddEffect(json& line, const Effect& effect) {
  std::visit(
      [&line](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MoveEffect>) {
          line.update(json{{"effect", "move"},
                           {"from", Point(e.from.at)},
                           {"heading", kHeadingNames[e.from.heading]},
                           {"to", Point(e.to)},
                           {"half_steps", e.halfSteps},
                           {"crashed", e.crashed},
                           {"cut", e.cut}});
        } else if constexpr (std::is_same_v<E, TurnEffect>) {
          line.update(json{
              {"effect", "turn"}, {"from", kHeadingNames[e.from]}, {"to", kHeadingNames[e.to]}});
        } else if constexpr (std::is_same_v<E, ResetEffect>) {
          line.update(json{{"effect", "reset"},
                           {"from", Point(e.from.at)},
                           {"heading", kHeadingNames[e.from.heading]}});
        } else if constexpr (std::is_same_v<E, MarkEffect>) {
          line["effect"] = kMarkNames[e.kind];
          // The two clear-all kinds concern no single cell, so they carry no coordinates; EffectOf
          // skips x and y for the same two.
          if (e.kind != MarkEffect::kClearAllColor && e.kind != MarkEffect::kClearAllText)
            line.update(json{{"x", e.x}, {"y", e.y}});
          // Only the wall kinds have a side. The comparison relies on them standing first in the
          // enum, up to kClearWall. The direction is written as the letter at the same index in
          // kSideLetters.
          for (size_t i = 0; i < kDirections.size(); ++i)
            if (e.kind <= MarkEffect::kClearWall && e.side == kDirections[i])
              line["side"] = std::string(1, kSideLetters[i]);
          if (e.kind == MarkEffect::kSetColor) line["colour"] = std::string(1, e.colour);
          if (e.kind == MarkEffect::kSetText) line["text"] = e.text;
        } else if constexpr (std::is_same_v<E, LogEffect>) {
          line.update(json{{"effect", "log"}, {"log_line", e.line}, {"message", e.message}});
        }
      },
      effect);
}

// Holds all that ReadHeader needs to set up the replay: the maze with its goals and walls, and the
// limits, which decide where the interpreter ends a run.
json HeaderLine(const MouseRunRecord& r) {
  json header = Header("mouse", kMouseRecordVersion);
  header.update(json{{"width", r.width},
                     {"height", r.height},
                     {"goals", r.goals},
                     {"program", r.program},
                     {"max_moves", r.limits.maxMoves},
                     {"max_commands", r.limits.maxCommands},
                     {"stop_on_crash", r.limits.stopOnCrash},
                     {"walls", Hex(r.walls.data(), r.walls.size())}});
  return header;
}

// A command that is not UTF-8 is kept byte for byte beside its readable form, so that it
// replays as the program sent it.
json CommandLine(const RecordEvent& e) {
  json line = {{"type", "command"},
               {"line", e.line},
               {"processed", e.processed},
               {"invalid", e.invalid},
               {"command", e.command}};
  // The extra key appears only when the text form would lose bytes, so ordinary commands stay
  // short. ReadCommand puts these bytes back in place of the readable command.
  if (!IsUtf8Text(e.command))
    line["command_bytes"] =
        Hex(reinterpret_cast<const uint8_t*>(e.command.data()), e.command.size());
  if (e.reply) line["reply"] = *e.reply;
  AddEffect(line, e.effect);
  return line;
}

json LogLine(const RecordLog& l) {
  return json{{"type", "log"}, {"after", l.afterLine}, {"text", l.text}};
}

// Used for writing and also for checking: ReadEnd builds this line from the recorded end and from
// the replayed one and compares the two, so a key added here is compared as well.
json EndLine(const RecordEnd& e) {
  const auto orNull = [](const auto& value) { return value ? json(*value) : json(nullptr); };
  return json{{"type", "end"},
              {"outcome", OutcomeName(e.outcome)},
              {"exit_code", orNull(e.exitCode)},
              {"error", e.error.empty() ? json(nullptr) : json(e.error)},
              {"commands", e.commands},
              {"half_steps", e.halfSteps},
              {"turns", e.turns},
              {"crashes", e.crashes},
              {"wall_queries", e.wallQueries},
              {"first_goal_half_steps", orNull(e.firstGoalHalfSteps)},
              {"final", Point(e.pose.at)},
              {"final_heading", kHeadingNames[e.pose.heading]},
              {"score", Score(e.score)}};
}

// Gives the index of the heading in kHeadingNames. The names passed on the way are collected for
// the error, which is thrown only after the loop has seen them all.
int HeadingOf(const json& line, const char* name) {
  const std::string text = Text(line, name);
  std::string names;
  for (int h = 0; h < kHeadings; ++h) {
    if (text == kHeadingNames[h]) return h;
    names += (h ? ", " : "") + std::string(kHeadingNames[h]);
  }
  throw LineError(std::string("'") + name + "' must be a heading N, NE, ... NW, not '" + text + "'",
                  Rule(ErrorCode::kRecordNotOneOf, name, text, names));
}

HalfPoint PointOf(const json& line, const char* name) {
  const json& v = Field(line, name);
  if (!v.is_array() || v.size() != 2)
    throw LineError(std::string("'") + name + "' must be a point [u, v]",
                    ErrorCode::kRecordNotPoint, name);
  // Int reads a named field of an object, so the two array elements are wrapped under the names
  // "u" and "v" to get the same type and range checks.
  const json one = {{"u", v[0]}, {"v", v[1]}};
  const HalfPoint p{Int(one, "u", 0, 2 * kMaxMazeSize), Int(one, "v", 0, 2 * kMaxMazeSize)};
  // Coordinates count half cells, so odd values lie at cell centres and even ones on wall lines.
  // [1,1] is the centre of a cell and [1,2] the middle of a wall's place, but [2,2] is where wall
  // lines cross.
  if (p.u % 2 == 0 && p.v % 2 == 0)
    throw LineError(std::string("'") + name + "' is a corner post, where no mouse stands",
                    Rule(ErrorCode::kRecordCornerPost, name, Dump(v)));
  return p;
}

// The reverse of AddEffect. It checks that the effect is well formed; whether the command really
// had this effect is decided later, when ReadCommand compares it with the replay.
Effect EffectOf(const json& line) {
  if (!line.contains("effect")) return std::monostate{};
  const std::string kind = Text(line, "effect");
  if (kind == "move") {
    MoveEffect e;
    e.from = {PointOf(line, "from"), HeadingOf(line, "heading")};
    e.to = PointOf(line, "to");
    // The upper bound also keeps the value small enough for the cast to int in the check below.
    e.halfSteps = Int64(line, "half_steps", 0, 4 * kMaxMazeSize);
    e.crashed = Bool(line, "crashed");
    e.cut = Bool(line, "cut");
    // The end point follows from the start, the heading and the distance, so it is worked out
    // again: from [1,1] heading N, 2 half steps must give [1,3].
    if (e.to != Advanced(e.from.at, e.from.heading, static_cast<int>(e.halfSteps)))
      throw LineError("the move does not end where its half steps lead",
                      ErrorCode::kRecordMoveOffCourse, "to");
    return e;
  }
  if (kind == "turn") return TurnEffect{HeadingOf(line, "from"), HeadingOf(line, "to")};
  if (kind == "reset") return ResetEffect{{PointOf(line, "from"), HeadingOf(line, "heading")}};
  // The last member is left empty because the record does not store it; AddEffect writes only the
  // line and the message, so the comparison with the replay does not depend on it.
  if (kind == "log")
    return LogEffect{Int64(line, "log_line", 1, kMaxCount), Text(line, "message"), {}};
  for (int k = 0; k <= MarkEffect::kClearAllText; ++k) {
    if (kind != kMarkNames[k]) continue;
    MarkEffect e;
    e.kind = static_cast<MarkEffect::Kind>(k);
    if (e.kind != MarkEffect::kClearAllColor && e.kind != MarkEffect::kClearAllText) {
      e.x = Int(line, "x", 0, kMaxMazeSize - 1);
      e.y = Int(line, "y", 0, kMaxMazeSize - 1);
    }
    if (e.kind <= MarkEffect::kClearWall) {
      const std::string side = Text(line, "side");
      // The length is tested first, so an empty string is never indexed and a longer one such as
      // "north" is not accepted for its first letter.
      const size_t i = side.size() == 1 ? kSideLetters.find(side[0]) : std::string_view::npos;
      if (i == std::string_view::npos) {
        throw LineError("'side' must be n, e, s or w",
                        Rule(ErrorCode::kRecordNotOneOf, "side", side, "n, e, s, w"));
      }
      e.side = kDirections[i];
    }
    if (e.kind == MarkEffect::kSetColor) {
      const std::string colour = Text(line, "colour");
      if (colour.size() != 1 || kColourCodes.find(colour[0]) == std::string_view::npos)
        throw LineError(
            "'colour' must be one of the colour codes " + std::string(kColourCodes),
            Rule(ErrorCode::kRecordNotOneOf, "colour", colour, std::string(kColourCodes)));
      e.colour = colour[0];
    }
    if (e.kind == MarkEffect::kSetText) e.text = Text(line, "text");
    return e;
  }
  std::string kinds = "move, turn, reset, log";
  for (const char* mark : kMarkNames) kinds += std::string(", ") + mark;
  throw LineError("unknown effect '" + kind + "'",
                  Rule(ErrorCode::kRecordNotOneOf, "effect", kind, kinds));
}

// For fields where null means "none", such as the exit code of a program that gave none. Negative
// values are allowed.
std::optional<int64_t> OptionalInt(const json& line, const char* name) {
  if (Field(line, name).is_null()) return std::nullopt;
  return Int64(line, name, INT64_MIN, kMaxCount);
}

// A record as it is read: what the lines above said, and the interpreter replaying them.
struct Reading {
  MouseRunRecord r;
  // Empty until ReadHeader has built it. ReadCommand and ReadEnd use it without asking, so the
  // header must be read before them.
  std::optional<Interpreter> replay;
};

// Fills the record's maze, program and limits, then starts the interpreter that later lines are
// checked against. The maze and limits must be complete before that last step, since the
// interpreter is built from them.
void ReadHeader(const json& line, Reading& reading) {
  MouseRunRecord& r = reading.r;
  CheckVersion(line, kMouseRecordVersion);
  const std::string run = Text(line, "run");
  if (run != "mouse")
    throw LineError("this records a run of kind '" + run + "', not a mouse program's",
                    Rule(ErrorCode::kRecordWrongKind, "run", run));
  r.width = Int(line, "width", kMinMazeSize, kMaxMazeSize);
  r.height = Int(line, "height", kMinMazeSize, kMaxMazeSize);
  const json& goals = Field(line, "goals");
  if (!goals.is_array() || goals.empty() || goals.size() > size_t{kCells})
    throw LineError("'goals' must be a list of 1 to 1024 cell indices",
                    Rule(ErrorCode::kRecordGoalCount, "goals", "", "", 1, kCells));
  // Each index is wrapped in an object for the same reason as in PointOf: Int checks a named
  // field.
  for (const json& g : goals) r.goals.push_back(Int(json{{"goal", g}}, "goal", 0, kCells - 1));
  const json& program = Field(line, "program");
  const LineError notWords("'program' must be a list of words", ErrorCode::kRecordNotWords,
                           "program");
  if (!program.is_array()) throw notWords;
  for (const json& word : program) {
    if (!word.is_string()) throw notWords;
    r.program.push_back(word.get<std::string>());
  }
  r.limits.maxMoves = Int64(line, "max_moves", 0, kMaxCount);
  r.limits.maxCommands = Int64(line, "max_commands", 0, kMaxCount);
  r.limits.stopOnCrash = Bool(line, "stop_on_crash");
  const std::vector<uint8_t> walls = Bytes(line, "walls");
  // The copy below writes as many bytes as were read into a map of fixed size, so the count has to
  // be exact before it runs.
  if (walls.size() != static_cast<size_t>(kCells))
    throw LineError("'walls' must hold 1024 wall bytes, it holds " + std::to_string(walls.size()),
                    Rule(ErrorCode::kRecordWallCount, "walls", "", "",
                         static_cast<long long>(walls.size()), kCells));
  std::copy(walls.begin(), walls.end(), r.walls.begin());
  MouseMaze maze;
  maze.walls = r.walls;
  maze.width = r.width;
  maze.height = r.height;
  maze.goals = r.goals;
  reading.replay.emplace(std::move(maze), r.limits);
}

// Runs of spaces as one, as the command keeps a setText's text.
std::string Squeezed(std::string_view text) {
  std::string s;
  // A space is dropped only when the result already ends in one. Leading and trailing runs shrink
  // to one space but do not vanish: two spaces, "a", two spaces, "b" gives one space, "a", one
  // space, "b".
  for (const char c : text)
    if (c != ' ' || s.empty() || s.back() != ' ') s += c;
  return s;
}

// The line a command was read from, as far as the record tells: a setText's text keeps its own
// spaces in the effect, the command only its words.
std::string SourceLine(const RecordEvent& e) {
  const auto* mark = std::get_if<MarkEffect>(&e.effect);
  if (!mark || mark->kind != MarkEffect::kSetText) return e.command;
  size_t at = 0;
  // Moves past the command word and the two coordinates, leaving `at` at the start of the text. A
  // command with fewer than three spaces has no text to restore and is returned as it is.
  for (int word = 0; word < 3; ++word) {
    at = e.command.find(' ', at);
    if (at == std::string::npos) return e.command;
    ++at;
  }
  const std::string_view rest = std::string_view(e.command).substr(at);
  const std::string squeezed = Squeezed(mark->text);
  // The effect's text replaces its squeezed form in the command: "setText 0 0 a b" with the effect
  // text "a", two spaces, "b" gets its second space back. What follows the squeezed text in the
  // command is kept. If the two do not match, the command is used unchanged.
  if (!rest.starts_with(squeezed)) return e.command;
  return e.command.substr(0, at) + mark->text + std::string(rest.substr(squeezed.size()));
}

// What the interpreter makes of the recorded line. A line refused before it was read as a command
// keeps only why; a wasReset answered true tells of a reset asked for from outside.
RecordEvent Replayed(const RecordEvent& e, Interpreter& interpreter) {
  Step step;
  const auto* log = std::get_if<LogEffect>(&e.effect);
  const auto refused = [&](std::string_view why) {
    return !e.processed && log && log->message.ends_with(why);
  };
  // The request itself has no line in the record, so it must be made before the command is fed;
  // otherwise the replay would not know of it when it answers.
  if (e.command == "wasReset" && e.reply == "true") interpreter.RequestReset();
  if (refused(" bytes") && log->message.find(": longer than ") != std::string::npos) {
    interpreter.FeedTooLong(step);
  } else if (refused(": a NUL byte")) {
    // The length is given explicitly, because a string_view made from the literal alone would stop
    // at the NUL and be empty.
    interpreter.Feed(std::string_view("\0", 1), step);
  } else if (refused(": the command word is not UTF-8")) {
    // The byte 0xff occurs nowhere in UTF-8, so this one-byte word brings about the same refusal.
    interpreter.Feed("\xff", step);
  } else {
    interpreter.Feed(SourceLine(e), step);
  }
  return {step.line,
          step.processed,
          step.invalid,
          std::move(step.command),
          std::move(step.reply),
          std::move(step.effect)};
}

// A missing key gives the bare word absent, which differs from the string "absent" because Dump
// keeps the quotes. Text over 80 characters is cut to 77 and three dots, to keep error messages
// short.
std::string Shown(const json& line, const std::string& key) {
  if (!line.contains(key)) return "absent";
  std::string text = Dump(line[key]);
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}

// Refuses a line the replay does not give again, naming the first field that differs.
void Agree(const json& recorded, const json& replayed, const char* what) {
  if (Dump(recorded) == Dump(replayed)) return;
  // Keys of both sides are gathered, so that one present only in the replay is looked at too. A
  // key on both sides comes up twice, which does no harm.
  std::vector<std::string> keys;
  for (const auto& [key, value] : recorded.items()) keys.push_back(key);
  for (const auto& [key, value] : replayed.items()) keys.push_back(key);
  for (const std::string& key : keys) {
    const std::string said = Shown(recorded, key), again = Shown(replayed, key);
    if (said != again)
      throw LineError(std::string(what) + " does not replay the same: '" + key + "' is " + said +
                          " in the record, " + again + " in the replay",
                      Rule(ErrorCode::kRecordNotReplayed, key, said, again));
  }
}

// Reads one command, feeds it to the interpreter and keeps what the interpreter made of it. Each
// call moves the replay on, so commands must come exactly once and in file order.
void ReadCommand(const json& line, Reading& reading) {
  MouseRunRecord& r = reading.r;
  RecordEvent e;
  const int64_t after = r.events.empty() ? 0 : r.events.back().line;
  e.line = Int64(line, "line", after + 1, kMaxCount);
  e.processed = Bool(line, "processed");
  e.invalid = Bool(line, "invalid");
  e.command = Text(line, "command");
  if (line.contains("command_bytes")) {
    const std::vector<uint8_t> bytes = Bytes(line, "command_bytes");
    std::string exact(bytes.begin(), bytes.end());
    // The file's "command" is the readable form of the bytes, so both are compared as Dump writes
    // them. Only then do the exact bytes take its place, before the replay needs them.
    if (Dump(json(exact)) != Dump(json(e.command)))
      throw LineError("'command_bytes' is not the command", ErrorCode::kRecordBytesNotCommand,
                      "command_bytes");
    e.command = std::move(exact);
  }
  if (line.contains("reply")) e.reply = Text(line, "reply");
  e.effect = EffectOf(line);
  RecordEvent replayed = Replayed(e, *reading.replay);
  if (replayed.line == 0)
    throw LineError(
        std::string("the run had ended (") + OutcomeName(reading.replay->outcome()) +
            ") before this line",
        Rule(ErrorCode::kRecordAfterRunEnd, "", OutcomeName(reading.replay->outcome())));
  Agree(CommandLine(e), CommandLine(replayed), "the command");
  // The replay's own: the bytes the program sent where the record could keep only their form.
  r.events.push_back(std::move(replayed));
}

void ReadLog(const json& line, Reading& reading) {
  MouseRunRecord& r = reading.r;
  // The numbers may repeat, since several log lines can follow one command, but may not fall.
  // WriteMouseRecord relies on this order.
  const int64_t after = r.log.empty() ? 0 : r.log.back().afterLine;
  r.log.push_back({Int64(line, "after", after, kMaxCount), Text(line, "text")});
}

// The end's figures must be those the lines above add up to: a record edited by hand or cut and
// pieced together is refused rather than replayed wrongly.
void ReadEnd(const json& line, Reading& reading) {
  MouseRunRecord& r = reading.r;
  RecordEnd& e = r.end;
  const std::string outcome = Text(line, "outcome");
  bool known = false;
  std::string names;
  for (Outcome o : {Outcome::kExited, Outcome::kInvalidCommand, Outcome::kMoveLimit,
                    Outcome::kCommandLimit, Outcome::kTimeout, Outcome::kCrashStop,
                    Outcome::kStopped, Outcome::kLogLimit, Outcome::kRecordLimit}) {
    // The loop does not stop at a match; it goes on so that `names` lists every accepted outcome
    // if none fits.
    if (outcome == OutcomeName(o)) e.outcome = o, known = true;
    names += (names.empty() ? "" : ", ") + std::string(OutcomeName(o));
  }
  if (!known) {
    throw LineError("'outcome' names no way a run ends: '" + outcome + "'",
                    Rule(ErrorCode::kRecordNotOneOf, "outcome", outcome, names));
  }
  if (!Field(line, "error").is_null()) e.error = Text(line, "error");
  if (const auto code = OptionalInt(line, "exit_code")) e.exitCode = static_cast<int>(*code);
  e.commands = Int64(line, "commands", 0, kMaxCount);
  e.halfSteps = Int64(line, "half_steps", 0, kMaxCount);  // the whole run's, unlike a move's
  e.turns = Int64(line, "turns", 0, kMaxCount);
  e.crashes = Int64(line, "crashes", 0, kMaxCount);
  e.wallQueries = Int64(line, "wall_queries", 0, kMaxCount);
  e.firstGoalHalfSteps = OptionalInt(line, "first_goal_half_steps");
  e.pose = {PointOf(line, "final"), HeadingOf(line, "final_heading")};
  const json& score = Field(line, "score");
  if (!score.is_number() || !std::isfinite(score.get<double>()))
    throw LineError("'score' must be a number",
                    Rule(ErrorCode::kRecordNotNumber, "score", Dump(score)));
  // Back to twentieths: 2.25 gives 45. Rounding absorbs the small error of fractions that binary
  // cannot hold exactly, such as 0.35, which gives 7.
  e.score = std::llround(score.get<double>() * 20);

  int64_t commands = 0, halfSteps = 0, turns = 0;
  for (const RecordEvent& event : r.events) {
    // The bool adds 0 or 1, so refused lines stand among the events but are not counted as
    // commands.
    commands += event.processed;
    if (const auto* move = std::get_if<MoveEffect>(&event.effect)) halfSteps += move->halfSteps;
    turns += std::holds_alternative<TurnEffect>(event.effect);
  }
  const auto agree = [](int64_t said, int64_t counted, const char* what, const char* key) {
    if (said != counted)
      throw LineError(std::string("the end counts ") + std::to_string(said) + " " + what +
                          ", the lines above " + std::to_string(counted),
                      Rule(ErrorCode::kRecordCountDiffers, key, "", "", said, counted));
  };
  // These figures can be counted from the events alone, which gives a clearer error. Crashes and
  // wall queries are left to the comparison with the interpreter's figures at the end.
  agree(e.commands, commands, "commands", "commands");
  agree(e.halfSteps, halfSteps, "half steps", "half_steps");
  agree(e.turns, turns, "turns", "turns");
  // Plays the recorded effects through to the last step, apart from the interpreter, to find where
  // the mouse ends up.
  if (RecordMomentAt(r, RecordSteps(r)).pose != e.pose)
    throw LineError("the end puts the mouse elsewhere than the moves above lead",
                    ErrorCode::kRecordEndPose, "final");

  // A run the interpreter did not end itself was ended from outside.
  Interpreter& replay = *reading.replay;
  if (!replay.Ended()) {
    const bool outside =
        e.outcome == Outcome::kExited || e.outcome == Outcome::kTimeout ||
        e.outcome == Outcome::kStopped || e.outcome == Outcome::kLogLimit ||
        e.outcome == Outcome::kRecordLimit ||
        (e.outcome == Outcome::kCommandLimit && replay.commands() >= replay.limits().maxCommands);
    if (!outside)
      throw LineError(std::string("the run ends ") + OutcomeName(e.outcome) +
                          ", but the replay of the lines above goes on",
                      Rule(ErrorCode::kRecordEndsTooSoon, "outcome", OutcomeName(e.outcome)));
    // Ends the replay with the recorded outcome, so that its figures can match. This must come
    // before they are taken below.
    replay.End(e.outcome);
  }
  // The interpreter cannot know the exit code, so it is copied from the record and always agrees.
  // The other figures and the score are the replay's own.
  const RecordEnd replayed{replay.figures(), e.exitCode, replay.stats().Value(Stat::kScore)};
  Agree(EndLine(e), EndLine(replayed), "the end");
}

}  // namespace

void WriteMouseRecord(std::ostream& out, const MouseRunRecord& r) {
  MouseRecordWriter writer([&out](std::string_view bytes) { out << bytes; }, r);
  // Log lines go out after the command line they followed.
  size_t log = 0;
  // `log` only moves forward, so each log line goes out at most once. This needs r.log sorted by
  // afterLine.
  const auto writeLogsUpTo = [&](int64_t line) {
    for (; log < r.log.size() && r.log[log].afterLine <= line; ++log) writer.Take(r.log[log]);
  };
  // Log lines from before the first command carry the number 0 and go out right after the header.
  writeLogsUpTo(0);
  for (const RecordEvent& e : r.events) {
    writer.Take(e);
    writeLogsUpTo(e.line);
  }
  // Sends out log lines whose number lies beyond the last event's line.
  writeLogsUpTo(kMaxCount);
  writer.End(r.end);
}

MouseRecordWriter::MouseRecordWriter(Output out, const MouseRunRecord& r, int64_t limitBytes)
    : out_(std::move(out)), limit_(limitBytes) {
  Put(Dump(HeaderLine(r)));
}

// The count includes the LF, so Bytes() equals what was handed to the output.
void MouseRecordWriter::Put(std::string line) {
  line += '\n';  // one write a line: the output may be unbuffered
  out_(line);
  bytes_ += static_cast<int64_t>(line.size());
}

void MouseRecordWriter::Take(RecordEvent event) {
  Put(Dump(CommandLine(event)));
  // The command line is written first and the limit tested afterwards, so the total may pass the
  // limit by part of a command line.
  full_ = full_ || bytes_ >= limit_;
}

void MouseRecordWriter::Take(RecordLog log) {
  if (full_) return;
  const std::string line = Dump(LogLine(log));
  // The 1 is the LF that Put adds. With a limit of 1000 and 900 bytes written, a line of 99 still
  // fits and one of 100 does not. After the first refusal shorter log lines are dropped too, so
  // the log has no gaps in its middle.
  if (bytes_ + static_cast<int64_t>(line.size()) + 1 > limit_) {
    full_ = true;
    return;
  }
  Put(line);
}

// Written even when Full(), so that a record stopped by its limit still has its end line.
void MouseRecordWriter::End(const RecordEnd& end) { Put(Dump(EndLine(end))); }

MouseRecordReadResult ReadMouseRecord(std::istream& in, const ReadLimits& limits) {
  MouseRecordReadResult result;
  Reading r;
  const FrameResult frame = ReadLines(
      in, [&](const json& line) { ReadHeader(line, r); },
      [&](const json& line) {
        const std::string type = Text(line, "type");
        if (type == "command") {
          ReadCommand(line, r);
        } else if (type == "log") {
          ReadLog(line, r);
        } else if (type == "end") {
          ReadEnd(line, r);
          // Returning true marks this as the end line; the other kinds return false, so reading
          // goes on.
          return true;
        } else {
          throw LineError("unknown line type '" + type + "'",
                          Rule(ErrorCode::kRecordNotOneOf, "type", type, "command, log, end"));
        }
        return false;
      },
      limits);
  // On failure `record` stays empty, so a caller never gets a partly read run.
  if (!frame.ok) {
    result.line = frame.line;
    result.error = frame.error;
    result.detail = frame.detail;
    return result;
  }
  result.record = std::move(r.r);
  return result;
}

Result<void> SaveMouseRecord(const std::string& path, const MouseRunRecord& record) {
  return SaveLines(path, [&](std::ostream& out) { WriteMouseRecord(out, record); });
}

MouseRecordReadResult LoadMouseRecord(const std::string& path) {
  return LoadLines(path, &ReadMouseRecord);
}

}  // namespace kelvaro::mouse
