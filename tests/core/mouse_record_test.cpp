// The record of a mouse program's run as a file: what is written reads back as the same record,
// the state at a step is rebuilt from it, and a record that was cut, edited or is of another kind
// is refused with the line that is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "mouse/record_file.h"
#include "run/run_record_file.h"
#include "support/drawn_mouse_maze.h"

namespace kelvaro::mouse {
namespace {

using testing::DrawnMouseMaze;

// A scripted run in the drawn maze: marks of every kind, an ignored bad mark, moves with a crash,
// turns, a reset, a log line on stderr, and a text that is not UTF-8.
MouseRunRecord ScriptedRecord() {
  Interpreter mouse(DrawnMouseMaze(), {.maxMoves = 50});
  MouseRunRecord record = MouseRunRecord::For(mouse.maze());
  record.program = {"./mouse", "--fast", "two words"};
  for (const char* line :
       {"mazeWidth", "setWall 0 0 e", "setColor 1 1 r", "setColor 1 1 q", "setText 0 1 A  B",
        "moveForward 3", "turnRight", "turnRight45", "turnLeft45", "moveForward 2",
        "clearWall 0 0 e", "ackReset", "setText 2 2 \xff\xfe", "moveForwardHalf", "clearAllColor",
        "wallFront 2"}) {
    record.Add(mouse.Feed(line));
  }
  record.log = {{0, "started"}, {6, "crashed \xe9"}, {16, "done"}};
  mouse.End(Outcome::kExited);
  record.Finish(mouse, 0);
  return record;
}

std::string Written(const MouseRunRecord& record) {
  std::ostringstream out;
  WriteMouseRecord(out, record);
  return out.str();
}

MouseRecordReadResult Read(const std::string& text) {
  std::istringstream in(text);
  return ReadMouseRecord(in);
}

// The text with the first `from` replaced by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(MouseRecord, ReadsBackAsWrittenAndRebuildsEveryStep) {
  const MouseRunRecord record = ScriptedRecord();
  // North 4 half steps into the wall, east 4 to the goal, then one after the reset.
  ASSERT_EQ(record.end.halfSteps, 9);
  ASSERT_EQ(record.end.crashes, 1);
  ASSERT_EQ(record.end.firstGoalHalfSteps, 8);
  const std::string text = Written(record);
  const MouseRecordReadResult read = Read(text);
  ASSERT_TRUE(read.record) << read.error;
  // A log's bytes that are not UTF-8 come back as U+FFFD; the commands, replayed, exactly.
  MouseRunRecord expected = record;
  expected.log[1].text = "crashed \xef\xbf\xbd";
  EXPECT_EQ(*read.record, expected);
  EXPECT_EQ(Written(*read.record), Written(expected));

  // Steps: move, turn, turn, turn, move, reset, move.
  ASSERT_EQ(RecordSteps(record), 7);
  const struct {
    int64_t step;
    HalfPose pose;
    char colour;  // cell (1, 1)
    bool markedWall;
  } moments[] = {
      {0, {{1, 1}, kN}, 'r', true},  {1, {{1, 5}, kN}, 'r', true},  {2, {{1, 5}, kE}, 'r', true},
      {5, {{5, 5}, kE}, 'r', false}, {6, {{1, 1}, kN}, 'r', false}, {7, {{1, 2}, kN}, 0, false},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.step);
    const RecordMoment moment = RecordMomentAt(record, m.step);
    EXPECT_EQ(moment.pose, m.pose);
    EXPECT_EQ(moment.marks.colour(CellIndex(1, 1)), m.colour);
    EXPECT_EQ((moment.marks.walls()[CellIndex(0, 0)] & kEast) != 0, m.markedWall);
    EXPECT_EQ(moment.marks.text(CellIndex(0, 1)), "A  B");
  }
  EXPECT_EQ(RecordMomentAt(record, 7).pose, record.end.pose);
  EXPECT_EQ(RecordMomentAt(record, 7).halfSteps, record.end.halfSteps);
}

// The replayer's moments, played on from the ones it keeps, are the moments replayed from the
// start; the run is long enough for it to keep several, and has resets and crashes between them.
TEST(MouseRecord, ReplayerGivesTheMomentReplayedFromTheStart) {
  Interpreter mouse(DrawnMouseMaze(), {.maxMoves = 1'000'000});
  MouseRunRecord record = MouseRunRecord::For(mouse.maze());
  for (int i = 0; i < 3000; ++i) {
    const std::string text = "setText 1 " + std::to_string(i % 3) + " " + std::to_string(i);
    for (const std::string& line :
         {std::string("moveForward 1"), text, std::string("turnRight"),
          std::string("setColor 0 0 g"), std::string("turnRight"), std::string("moveForwardHalf"),
          std::string("clearAllColor"), std::string(i % 250 == 0 ? "ackReset" : "wallFront")})
      record.Add(mouse.Feed(line));
  }
  mouse.End(Outcome::kExited);
  record.Finish(mouse, 0);

  const RecordReplayer replayer(record);
  const int64_t last = RecordSteps(record);
  ASSERT_EQ(replayer.LastStep(), last);
  ASSERT_GT(record.events.size(), 4 * 4096u);
  for (int64_t step = 0; step <= last + 1; step += step < last - 3 ? 97 : 1) {
    SCOPED_TRACE(step);
    EXPECT_EQ(replayer.At(step), RecordMomentAt(record, step));
  }
  EXPECT_EQ(replayer.At(last).pose, record.end.pose);
  EXPECT_EQ(replayer.At(last).halfSteps, record.end.halfSteps);

  // A run this long reads back as written.
  ASSERT_GT(record.end.halfSteps, 4 * kMaxMazeSize);
  const MouseRecordReadResult read = Read(Written(record));
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, record);
}

TEST(MouseRecord, RefusesWhatWasCutEditedOrIsOfAnotherKind) {
  const std::string text = Written(ScriptedRecord());
  const std::string withoutEnd = text.substr(0, text.rfind("{\"type\":\"end\""));
  const struct {
    std::string text;
    const char* message;
    ErrorCode code;  // the same as a value, with the field to blame and what stands there
    const char* key;
    const char* value;
  } cases[] = {
      {"", "the record is empty", ErrorCode::kRecordEmpty, "", ""},
      {withoutEnd, "without its end line", ErrorCode::kRecordCutShort, "", ""},
      {withoutEnd.substr(0, withoutEnd.size() - 20), "not a JSON object", ErrorCode::kRecordNotJson,
       "", ""},
      {Edited(text, "\"version\":1", "\"version\":2"), "line 1: record version 2 is newer",
       ErrorCode::kRecordVersion, "version", ""},
      {Edited(text, "\"run\":\"mouse\"", "\"run\":\"explore\""), "not a mouse program's",
       ErrorCode::kRecordWrongKind, "run", "explore"},
      {Edited(text, "\"effect\":\"turn\"", "\"effect\":\"spin\""), "unknown effect 'spin'",
       ErrorCode::kRecordNotOneOf, "effect", "spin"},
      {Edited(text, "\"to\":[1,5]", "\"to\":[1,7]"), "does not end where its half steps lead",
       ErrorCode::kRecordMoveOffCourse, "to", ""},
      {Edited(text, "\"colour\":\"r\"", "\"colour\":\"q\""), "'colour' must be one of",
       ErrorCode::kRecordNotOneOf, "colour", "q"},
      {Edited(text, "\"half_steps\":9,", "\"half_steps\":10,"), "the end counts 10 half steps",
       ErrorCode::kRecordCountDiffers, "half_steps", ""},
      {Edited(text, "\"final\":[1,2]", "\"final\":[1,3]"), "elsewhere than the moves above",
       ErrorCode::kRecordEndPose, "final", ""},
      {text + "{\"type\":\"log\",\"after\":16,\"text\":\"\"}\n", "nothing may follow the end line",
       ErrorCode::kRecordAfterEnd, "", ""},
  };
  for (const auto& c : cases) {
    const MouseRecordReadResult read = Read(c.text);
    EXPECT_FALSE(read.record) << c.message;
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    EXPECT_EQ(read.detail.code, c.code) << read.error;
    EXPECT_EQ(read.detail.line, read.line) << read.error;
    EXPECT_EQ(read.detail.key, c.key) << read.error;
    EXPECT_EQ(read.detail.value, c.value) << read.error;
  }
  // The counts the end gives and those the lines above add up to.
  const MouseRecordReadResult counts =
      Read(Edited(text, "\"half_steps\":9,", "\"half_steps\":10,"));
  EXPECT_EQ(counts.detail.size, 10);
  EXPECT_EQ(counts.detail.expected, 9);
  // The version: the file's and the one read.
  const MouseRecordReadResult newer = Read(Edited(text, "\"version\":1", "\"version\":2"));
  EXPECT_EQ(newer.detail.size, 2);
  EXPECT_EQ(newer.detail.expected, 1);
}

// A line or a record too long for any record is refused as soon as it passes the limit, naming the
// file and the line, before it is held whole.
TEST(MouseRecord, RefusesALineOrARecordPastTheLimitNamingTheFileAndLine) {
  const std::string text = Written(ScriptedRecord());
  const size_t second = text.find('\n') + 1;
  const std::string tooLong = text.substr(0, second) + std::string(record::kMaxLineBytes + 1, 'x') +
                              "\n" + text.substr(second);
  std::istringstream in(tooLong);
  const MouseRecordReadResult line = ReadMouseRecord(in);
  ASSERT_FALSE(line.record);
  EXPECT_EQ(line.line, 2);
  EXPECT_NE(line.error.find("line 2: longer than"), std::string::npos) << line.error;

  std::istringstream whole(text);
  const MouseRecordReadResult big = ReadMouseRecord(whole, {.recordBytes = 3000});
  ASSERT_FALSE(big.record);
  EXPECT_NE(big.error.find("passes 3000 bytes"), std::string::npos) << big.error;

  const std::string path =
      ::testing::TempDir() + "kelvaro-long-line-" + std::to_string(::getpid()) + ".jsonl";
  {
    std::ofstream out(path, std::ios::binary);
    out << tooLong;
  }
  const MouseRecordReadResult loaded = LoadMouseRecord(path);
  std::remove(path.c_str());
  EXPECT_EQ(loaded.error.rfind(path + ":2: longer than", 0), 0u) << loaded.error;
}

// The run of `lines` in the drawn maze, ended by the program's exit unless the lines ended it;
// `reset` asks for a reset from outside before the line of that index.
MouseRunRecord Recorded(const std::vector<std::string>& lines, int reset = -1) {
  Interpreter mouse(DrawnMouseMaze(), {.maxMoves = 50});
  MouseRunRecord record = MouseRunRecord::For(mouse.maze());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i) == reset) mouse.RequestReset();
    Step step;
    if (lines[i] == "(too long)") {
      mouse.FeedTooLong(step);
    } else {
      mouse.Feed(lines[i], step);
    }
    record.Add(step);
  }
  mouse.End(Outcome::kExited);
  record.Finish(mouse, mouse.outcome() == Outcome::kExited ? std::optional(0) : std::nullopt);
  return record;
}

// Every line reads back as the program sent it and the interpreter answered it: texts with their
// own spaces cut at 64 characters, lines refused unread, a reset asked for from outside.
TEST(MouseRecord, ReplaysTheLinesAsTheProgramSentThem) {
  const std::string spaced = std::string(62, 'a') + "   b  c";  // cut inside the spaces
  const std::vector<std::vector<std::string>> runs = {
      {"setText 1 1 " + spaced, "setText  2   2  x  y ", "wallFront 1", "moveForward"},
      {"setColor 0 0 \xff", "getStat score", "moveForward 9", "getStat crashes"},
      {"moveForward", std::string("turn\0Left", 9)},
      {"wallLeft", "\xff\xfe"},
      {"turnLeft45", "(too long)"},
      {"moveForward 2", "wasReset", "wasReset", "ackReset", "wasReset", "wallFront"},
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    const MouseRunRecord record = Recorded(runs[i], i + 1 == runs.size() ? 2 : -1);
    const MouseRecordReadResult read = Read(Written(record));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, record);
  }
}

// A record whose lines are each well formed but which the interpreter would not have given is
// refused at the line where the replay parts from it.
TEST(MouseRecord, RefusesALineThatDoesNotReplayTheSame) {
  using Spoil = void (*)(MouseRunRecord&);
  const struct {
    const char* what;
    std::vector<std::string> lines;
    Spoil spoil;
    int line;
    const char* message;
  } cases[] = {
      {"a changed reply",
       {"wallFront", "wallLeft"},
       [](MouseRunRecord& r) {
         r.events[1].reply = r.events[1].reply == "true" ? "false" : "true";
       },
       3,
       "'reply' is"},
      {"a move through a wall",
       {"turnLeft", "turnRight", "moveForward 3"},
       [](MouseRunRecord& r) {
         r.events[2].reply = "ack";
         r.events[2].effect = MoveEffect{{{1, 1}, kN}, {1, 7}, 6, false, false};
         r.end.halfSteps = 6, r.end.crashes = 0, r.end.pose.at = {1, 7};
       },
       4,
       "'reply' is \"ack\" in the record, \"crash\" in the replay"},
      {"a move from elsewhere",
       {"moveForward", "moveForward"},
       [](MouseRunRecord& r) {
         r.events[1].effect = MoveEffect{{{3, 3}, kN}, {3, 5}, 2, false, false};
         r.end.pose.at = {3, 5};
       },
       3,
       "'from' is [3,3] in the record, [1,3] in the replay"},
      {"a turn its command does not make",
       {"turnRight"},
       [](MouseRunRecord& r) {
         r.events[0].effect = TurnEffect{kN, kW};
         r.end.pose.heading = kW;
       },
       2,
       "'to' is \"W\" in the record, \"E\" in the replay"},
      {"a line after the run ended",
       {"moveForward", "bogus"},
       [](MouseRunRecord& r) {
         r.events.push_back({3, true, false, "wallFront", "false", {}});
       },
       4,
       "the run had ended (invalid-command) before this line"},
      {"an end the replay does not reach",
       {"moveForward"},
       [](MouseRunRecord& r) { r.end.outcome = Outcome::kCrashStop; },
       3,
       "the run ends crash-stop, but the replay of the lines above goes on"},
      {"an end with other figures",
       {"wallFront", "moveForward"},
       [](MouseRunRecord& r) { r.end.wallQueries = 2; },
       4,
       "'wall_queries' is 2 in the record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MouseRunRecord record = Recorded(c.lines);
    ASSERT_TRUE(Read(Written(record)).record) << "the record as run reads";
    c.spoil(record);
    const MouseRecordReadResult read = Read(Written(record));
    ASSERT_FALSE(read.record);
    EXPECT_EQ(read.line, c.line) << read.error;
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
  }
}

TEST(MouseRecord, TheExplorationReaderNamesAMouseRecordForWhatItIs) {
  std::istringstream in(Written(ScriptedRecord()));
  const RecordReadResult read = ReadRunRecord(in);
  EXPECT_FALSE(read.record);
  EXPECT_EQ(read.kind, "mouse");
  EXPECT_NE(read.error.find("line 1: this records a mouse program's run"), std::string::npos)
      << read.error;
}

}  // namespace
}  // namespace kelvaro::mouse
