// The protocol interpreter as tables of command lines: replies and transcript lines, the invalid
// lines that end a run and those that are only logged, marks, limits, crashes, and the statistics
// and score over a scripted run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "mouse/interpreter.h"
#include "mouse/run_record.h"
#include "support/drawn_mouse_maze.h"

namespace kelvaro::mouse {
namespace {

using testing::DrawnMouseMaze;

// Feeds each line and expects its transcript line ("" for a line that was not processed).
struct Line {
  std::string in;
  // A processed command that gets no reply still has a transcript line, the command alone, so ""
  // can stand for a line that was not processed.
  std::string transcript;
};

// All lines go to the same interpreter in order, so each expectation depends on the pose, counts
// and ended state that the lines before it left behind.
void Expect(Interpreter& mouse, const std::vector<Line>& script) {
  for (const auto& line : script) {
    const Step step = mouse.Feed(line.in);
    EXPECT_EQ(step.processed ? step.TranscriptLine() : "", line.transcript) << "line " << line.in;
  }
}

// The lookup result is dereferenced without a check, so the name must be one that StatByName
// knows.
std::string Stat(const Interpreter& mouse, const char* name) {
  return mouse.stats().Format(*StatByName(name));
}

// The number after a wall query counts half steps: facing north from the start, four are free and
// the fifth meets the boundary. After turnRight the mouse faces east, so wallLeft 4 looks north
// again. A number too large for any integer type is still valid and simply reaches a wall.
TEST(MouseInterpreter, QueriesAndTurnsAtTheStart) {
  Interpreter mouse(DrawnMouseMaze(), {});
  Expect(mouse,
         {
             {"mazeWidth", "mazeWidth -> 3"},
             {"mazeHeight", "mazeHeight -> 3"},
             {"wallFront", "wallFront -> false"},
             {"wallRight", "wallRight -> true"},
             {"wallLeft", "wallLeft -> true"},
             {"wallBack", "wallBack -> true"},
             {"wallFrontRight", "wallFrontRight -> true"},
             {"wallFrontLeft", "wallFrontLeft -> true"},
             {"wallBackRight", "wallBackRight -> true"},
             {"wallBackLeft", "wallBackLeft -> true"},
             {"wallFront 4", "wallFront 4 -> false"},
             {"wallFront 5", "wallFront 5 -> true"},
             {"wallFront 0", "wallFront 0 -> false"},
             {"wallFront -7", "wallFront -7 -> false"},
             {"wallFront 99999999999999999999999", "wallFront 99999999999999999999999 -> true"},
             {"turnRight", "turnRight -> ack"},
             {"wallLeft 4", "wallLeft 4 -> false"},
             {"turnRight90", "turnRight90 -> ack"},
             {"turnLeft90", "turnLeft90 -> ack"},
             {"turnLeft", "turnLeft -> ack"},
             {"turnLeft45", "turnLeft45 -> ack"},
             {"turnRight45", "turnRight45 -> ack"},
             {"wasReset", "wasReset -> false"},
         });
  // Eight plain queries, five wallFront lines with a number and wallLeft 4 make 14. With six
  // turns, the two size queries and wasReset that gives the 23 commands below.
  EXPECT_EQ(mouse.wallQueries(), 14);
  EXPECT_EQ(mouse.turns(), 6);
  EXPECT_EQ(mouse.commands(), 23);
  // The turns cancel out, +90 +90 -90 -90 -45 +45, so the mouse faces north at the start as it did
  // before the first line.
  EXPECT_EQ(mouse.pose(), HalfPose{});
  EXPECT_FALSE(mouse.Ended());
}

// The path runs from {1, 1} to {1, 2}, where the north-east step onto {2, 3} is walled, then to
// {1, 4} and diagonally to {2, 5}. The last command heads south-east through {3, 4} and {4, 3} to
// {5, 2}, and its fourth half step would land on the boundary at {6, 1}.
TEST(MouseInterpreter, MovesHalfStepsAndDiagonals) {
  Interpreter mouse(DrawnMouseMaze(), {});
  Expect(mouse, {
                    {"moveForwardHalf", "moveForwardHalf -> ack"},
                    {"wallRight", "wallRight -> true"},  // along the side: a post
                    {"turnRight45", "turnRight45 -> ack"},
                    {"wallFront", "wallFront -> true"},  // lands on (0,1)'s east wall
                    {"moveForwardHalf", "moveForwardHalf -> crash"},
                    {"turnLeft45", "turnLeft45 -> ack"},
                    {"moveForwardHalf 2", "moveForwardHalf 2 -> ack"},
                    {"turnRight45", "turnRight45 -> ack"},
                    {"moveForwardHalf", "moveForwardHalf -> ack"},  // onto (0,2)'s east side
                    {"turnRight", "turnRight -> ack"},
                    {"wallFront", "wallFront -> false"},  // SE onto (1,1)'s north side
                    {"wallFront 4", "wallFront 4 -> true"},
                    {"moveForwardHalf 4", "moveForwardHalf 4 -> crash"},
                });
  // A diagonal run of three half steps, stopped by (2,0)'s east side.
  EXPECT_EQ(mouse.pose(), (HalfPose{{5, 2}, kSE}));
  // The moves add 1, 2, 1 and 3. A diagonal half step counts as one, and a move that crashes still
  // counts the half steps it made first.
  EXPECT_EQ(mouse.halfSteps(), 7);
  EXPECT_EQ(mouse.crashes(), 2);
}

// A count of zero or less crashes on the spot. The huge count moves the mouse as far as it can go,
// four half steps to {1, 5}, and then crashes, so the moveForward after it crashes at once. The
// last move adds two half steps eastward, which makes six in all.
TEST(MouseInterpreter, CrashesNeverMoveOrLockTheMouse) {
  Interpreter mouse(DrawnMouseMaze(), {});
  Expect(mouse,
         {
             {"moveForward 0", "moveForward 0 -> crash"},
             {"moveForward -2", "moveForward -2 -> crash"},
             {"moveForwardHalf 0", "moveForwardHalf 0 -> crash"},
             {"turnRight", "turnRight -> ack"},
             {"moveForward", "moveForward -> crash"},
             {"turnLeft", "turnLeft -> ack"},
             {"moveForward 99999999999999999999", "moveForward 99999999999999999999 -> crash"},
             {"moveForward", "moveForward -> crash"},
             {"turnRight", "turnRight -> ack"},
             {"moveForward", "moveForward -> ack"},
         });
  EXPECT_EQ(mouse.crashes(), 6);
  EXPECT_EQ(mouse.halfSteps(), 6);
  EXPECT_EQ(mouse.pose(), (HalfPose{{3, 5}, kE}));
  EXPECT_EQ(mouse.outcome(), Outcome::kRunning);
}

// The first move reaches (0,1), whose east side is walled. The crash reply must still come out
// before the run ends, since a program waiting for its answer would otherwise get none, and the
// turn after it is not counted.
TEST(MouseInterpreter, StopOnCrashRepliesThenEnds) {
  Interpreter mouse(DrawnMouseMaze(), {.stopOnCrash = true});
  Expect(mouse, {{"moveForward", "moveForward -> ack"},
                 {"turnRight", "turnRight -> ack"},
                 {"moveForward", "moveForward -> crash"},
                 {"turnLeft", ""}});
  EXPECT_EQ(mouse.outcome(), Outcome::kCrashStop);
  EXPECT_EQ(mouse.commands(), 3);
}

TEST(MouseInterpreter, MoveLimitKeepsTheAllowedHalfStepsAndGivesNoReply) {
  // maxMoves counts half steps, not commands: with one used, moveForward 2 asks for four more,
  // gets the two that are left and stops at {1, 4}.
  Interpreter mouse(DrawnMouseMaze(), {.maxMoves = 3});
  Expect(mouse, {
                    {"moveForwardHalf", "moveForwardHalf -> ack"},
                    {"turnRight", "turnRight -> ack"},
                    {"moveForward", "moveForward -> crash"},  // blocked is tested first
                    {"turnLeft", "turnLeft -> ack"},
                    {"moveForward 2", "moveForward 2"},
                    {"wallFront", ""},
                });
  EXPECT_EQ(mouse.outcome(), Outcome::kMoveLimit);
  EXPECT_EQ(mouse.halfSteps(), 3);
  EXPECT_EQ(mouse.pose().at, (HalfPoint{1, 4}));
  EXPECT_EQ(Stat(mouse, "current-run-distance"), "3");
}

// A line that is logged and ignored uses up the command limit like a valid one, so the bad
// setColor is the second command and turnLeft is refused. An unknown command ends the run itself,
// and the line fed afterwards does not change that outcome to the command limit.
TEST(MouseInterpreter, CommandLimitLeavesTheNextLineUnprocessed) {
  Interpreter mouse(DrawnMouseMaze(), {.maxCommands = 2});
  Expect(mouse,
         {{"wallFront", "wallFront -> false"}, {"bogus", "bogus -> (invalid)"}, {"turnLeft", ""}});
  EXPECT_EQ(mouse.outcome(), Outcome::kInvalidCommand) << "the invalid line came first";

  Interpreter limited(DrawnMouseMaze(), {.maxCommands = 2});
  Expect(limited, {{"wallFront", "wallFront -> false"},
                   {"setColor 9 9 Z", "setColor 9 9 Z -> (invalid)"},
                   {"turnLeft", ""},
                   {"turnLeft", ""}});
  EXPECT_EQ(limited.outcome(), Outcome::kCommandLimit);
  EXPECT_EQ(limited.commands(), 2);
  EXPECT_EQ(limited.turns(), 0);
}

// Command names are case-sensitive, a number takes no plus sign or fraction, a tab does not
// separate words, and a command without parameters accepts none. An empty or blank line is invalid
// too.
TEST(MouseInterpreter, InvalidLinesEndTheRunWithTheLineNumber) {
  const std::vector<std::string> lines = {
      "",
      "   ",
      "moveBackward",
      "MoveForward",
      "wallFront x",
      "wallFront 1 2",
      "wallFront +1",
      "moveForward 1.5",
      "moveForwardHalf -",
      "turnRight 1",
      "mazeWidth 3",
      "wasReset now",
      "ackReset 1",
      "getStat",
      "getStat speed",
      "getStat score score",
      "\tturnRight",
      "turnRight\t",
      "moveForward 1\r\r",  // one CR is the line end's, the second belongs to the token
  };
  for (const std::string& line : lines) {
    Interpreter mouse(DrawnMouseMaze(), {});
    mouse.Feed("wallFront");
    const Step step = mouse.Feed(line);
    EXPECT_TRUE(step.processed && step.invalid) << line;
    EXPECT_FALSE(step.reply) << line;
    EXPECT_EQ(mouse.outcome(), Outcome::kInvalidCommand) << line;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // error begins with the prefix.
    EXPECT_EQ(mouse.error().rfind("line 2: ", 0), 0u) << mouse.error();
    // An invalid line that was readable counts as a command, unlike the unreadable ones in the
    // next test.
    EXPECT_EQ(mouse.commands(), 2) << line;
    EXPECT_TRUE(std::holds_alternative<LogEffect>(step.effect)) << line;
  }
}

TEST(MouseInterpreter, UnreadableLinesEndTheRunUncounted) {
  // The explicit lengths keep the zero bytes, at which a plain literal would be cut short. The
  // other lines are one byte over the limit or not valid UTF-8.
  const std::vector<std::string> lines = {
      std::string("moveForward\0", 12),
      std::string("setText 0 0 a\0b", 15),
      std::string(kMaxLineBytes + 1, 'x'),
      "\xffturnRight",
      "turn\xc3\x28Right",
  };
  for (const auto& line : lines) {
    Interpreter mouse(DrawnMouseMaze(), {});
    const Step step = mouse.Feed(line);
    EXPECT_FALSE(step.processed);
    EXPECT_EQ(mouse.outcome(), Outcome::kInvalidCommand);
    EXPECT_EQ(mouse.error().rfind("line 1: ", 0), 0u) << mouse.error();
    EXPECT_EQ(mouse.commands(), 0);
  }
  // The longest line is allowed, and its CR does not count.
  Interpreter mouse(DrawnMouseMaze(), {});
  // The prefix "setText 0 0 " is 12 bytes long, so the padding brings the line to exactly
  // kMaxLineBytes before the carriage return is added.
  std::string longest = "setText 0 0 " + std::string(kMaxLineBytes - 12, 'x') + "\r";
  EXPECT_TRUE(mouse.Feed(longest).processed);
  EXPECT_FALSE(mouse.Ended());
  Step step;
  // FeedTooLong takes no text, so a caller can report an overlong line without holding it. It
  // still takes a line number, here 2, after the longest allowed line.
  mouse.FeedTooLong(step);
  EXPECT_EQ(mouse.outcome(), Outcome::kInvalidCommand);
  EXPECT_EQ(mouse.error().rfind("line 2: ", 0), 0u) << mouse.error();
}

// Spaces before, between and after words are dropped, and one carriage return at the end is
// ignored. The transcript is written with single spaces, even inside the text of setText, while
// the mark itself keeps them, as the case "a  b" in the effects test shows.
TEST(MouseInterpreter, SpacesAndLineEnds) {
  Interpreter mouse(DrawnMouseMaze(), {});
  Expect(mouse, {
                    {"  moveForward   1  \r", "moveForward 1 -> ack"},
                    {"wallFront\r", "wallFront -> false"},
                    {"setText  1  1   two  words  ", "setText 1 1 two words"},
                });
  EXPECT_EQ(mouse.halfSteps(), 2);
}

// A wrong mark does not end the run, because it changes only what is shown and no answer depends
// on it. Sides must be lower-case letters, colours a single known letter, and extra words are
// refused. Bytes that are not UTF-8 in a setText are ignored here, though they end the run in a
// movement command.
TEST(MouseInterpreter, WrongMarksAreLoggedAndIgnored) {
  const std::vector<std::string> lines = {
      "setWall 1 1",      "setWall 1 1 q",    "setWall 1 1 N",        "setWall x 1 n",
      "setWall 1 1 n s",  "clearWall 1 +1 e", "setColor 1 1 Z",       "setColor 1 1 bb",
      "setColor 1 1",     "clearColor 1",     "clearColor 1 1 b",     "clearAllColor 1",
      "setText 1 1",      "setText 1 y abc",  "setText 1 1 \xff\xfe", "clearText 1",
      "clearAllText now",
  };
  for (const auto& line : lines) {
    Interpreter mouse(DrawnMouseMaze(), {});
    const Step step = mouse.Feed(line);
    EXPECT_TRUE(step.processed && step.invalid) << line;
    EXPECT_FALSE(step.reply) << line;
    EXPECT_FALSE(mouse.Ended()) << line;
    ASSERT_TRUE(std::holds_alternative<LogEffect>(step.effect)) << line;
    EXPECT_NE(std::get<LogEffect>(step.effect).message.find("(ignored)"), std::string::npos);
  }
  // One run counts every line it ignored, with its number in the log; valid lines and marks
  // outside the maze are not counted.
  Interpreter mouse(DrawnMouseMaze(), {});
  // A valid mark outside the maze follows each bad line, so the bad lines get the numbers 1, 3, 5
  // and so on up to 33. The log must therefore count all lines, while invalidLines counts only the
  // 17 bad ones.
  int64_t number = 0;
  for (const auto& line : lines) {
    const Step step = mouse.Feed(line);
    EXPECT_EQ(std::get<LogEffect>(step.effect).line, ++number);
    EXPECT_EQ(
        std::get<LogEffect>(step.effect).message.rfind("line " + std::to_string(number) + ": ", 0),
        0u);
    mouse.Feed("setWall 9 9 n");
    ++number;
  }
  EXPECT_EQ(mouse.invalidLines(), static_cast<int64_t>(lines.size()));
  EXPECT_EQ(Interpreter(DrawnMouseMaze(), {}).invalidLines(), 0);
}

TEST(MouseInterpreter, MarksInsideTheMazeBecomeEffects) {
  // Fields that a command does not set stay zero or empty, and the comparison covers them too, so
  // a clearAllColor that carried a cell would fail.
  const auto mark = [](MarkEffect::Kind kind, int x, int y, uint8_t side = 0, char colour = 0,
                       std::string text = "") {
    MarkEffect m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    m.side = side;
    m.colour = colour;
    m.text = std::move(text);
    return m;
  };
  // A text is cut at 64 characters, not bytes: 65 letters lose one, and 70 three-byte characters
  // keep 64, which is 192 bytes, so no character is split.
  const std::string sixtyFive(65, 'a');
  std::string steps;  // 70 three-byte characters
  for (int i = 0; i < 70; ++i) steps += "\u6b69";
  struct {
    std::string line;
    MarkEffect effect;
  } const cases[] = {
      {"setWall 1 2 n", mark(MarkEffect::kSetWall, 1, 2, kNorth)},
      {"clearWall 0 0 w", mark(MarkEffect::kClearWall, 0, 0, kWest)},
      {"setColor 2 0 V", mark(MarkEffect::kSetColor, 2, 0, 0, 'V')},
      {"clearColor 2 2", mark(MarkEffect::kClearColor, 2, 2)},
      {"clearAllColor", mark(MarkEffect::kClearAllColor, 0, 0)},
      {"setText 1 1 a  b", mark(MarkEffect::kSetText, 1, 1, 0, 0, "a  b")},
      {"setText 0 1 " + sixtyFive, mark(MarkEffect::kSetText, 0, 1, 0, 0, sixtyFive.substr(1))},
      {"setText 0 2 " + steps, mark(MarkEffect::kSetText, 0, 2, 0, 0, steps.substr(0, 3 * 64))},
      {"clearText 0 1", mark(MarkEffect::kClearText, 0, 1)},
      {"clearAllText", mark(MarkEffect::kClearAllText, 0, 0)},
  };
  for (const auto& c : cases) {
    Interpreter mouse(DrawnMouseMaze(), {});
    const Step step = mouse.Feed(c.line);
    EXPECT_FALSE(step.invalid || step.reply) << c.line;
    ASSERT_TRUE(std::holds_alternative<MarkEffect>(step.effect)) << c.line;
    EXPECT_EQ(std::get<MarkEffect>(step.effect), c.effect) << c.line;
  }
  // Outside the maze: valid, and nothing to show.
  for (const char* line : {"setWall 3 0 n", "setColor -1 0 r", "setText 0 99999999999 x"}) {
    // A minus sign and a very large number are well-formed coordinates, so these lines are neither
    // invalid nor logged and their effect is empty.
    Interpreter mouse(DrawnMouseMaze(), {});
    const Step step = mouse.Feed(line);
    EXPECT_FALSE(step.invalid) << line;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(step.effect)) << line;
  }
}

// The request stays pending through repeated wasReset queries until ackReset clears it. An
// ackReset with no request pending is acknowledged as well.
TEST(MouseInterpreter, ResetRequestAndAcknowledgement) {
  Interpreter mouse(DrawnMouseMaze(), {});
  Expect(mouse, {{"moveForward", "moveForward -> ack"}, {"turnRight45", "turnRight45 -> ack"}});
  mouse.RequestReset();
  Expect(mouse, {{"wasReset", "wasReset -> true"},
                 {"wasReset", "wasReset -> true"},
                 {"ackReset", "ackReset -> ack"},
                 {"wasReset", "wasReset -> false"},
                 {"ackReset", "ackReset -> ack"}});
  // The mouse stood at {1, 3} facing north-east, so ackReset restores both the place and the
  // heading.
  EXPECT_EQ(mouse.pose(), HalfPose{});
}

// One scripted session: a run to the goal, a penalised run after a reset, an abandoned run, and
// every statistic along the way.
TEST(MouseInterpreter, StatisticsAndScoreOverAScriptedSequence) {
  Interpreter mouse(DrawnMouseMaze(), {});
  const auto stats = [&]() {
    std::string s;
    // The string follows the order of kStatNames, so a change in that order breaks every expected
    // string below.
    for (const char* name : kStatNames) s += std::string(s.empty() ? "" : " ") + Stat(mouse, name);
    return s;
  };
  // Order: total d/t/e, current d/t/e, best d/t/e, score.
  EXPECT_EQ(stats(), "0 0 0 -1 -1 -1 -1 -1 -1 2000");
  Expect(mouse, {{"turnLeft", "turnLeft -> ack"}, {"turnRight", "turnRight -> ack"}});
  // Turns before a run are not the run's.
  Expect(mouse, {{"moveForward 2", "moveForward 2 -> ack"}});
  // Distances are in half steps. The effective distance of one move counts its first two half
  // steps in full and the others by half, so four give 2 + 1 = 3. Before a first finished run the
  // best values stay -1 and the score stays 2000.
  EXPECT_EQ(stats(), "4 2 3 4 0 3 -1 -1 -1 2000");
  EXPECT_FALSE(mouse.firstGoalHalfSteps());
  // East through (1,2) to the goal, then a crash into the boundary: the run finishes anyway.
  Expect(mouse, {{"turnRight", "turnRight -> ack"},
                 {"moveForwardHalf 3", "moveForwardHalf 3 -> ack"},
                 {"moveForward 9", "moveForward 9 -> crash"}});
  // The goal centre {5, 5} is reached after 4 + 3 + 1 half steps. The last move asks for 18 and
  // makes only one before the boundary.
  EXPECT_EQ(mouse.firstGoalHalfSteps(), 8);
  // Best: 8 half steps, 1 turn, effective 3 + 2.5 + 1 = 6.5; score 1 + 6.5 + 0.1 x (3 + 6.5).
  EXPECT_EQ(stats(), "8 3 6.5 -1 -1 -1 8 1 6.5 8.45");
  EXPECT_EQ(mouse.Feed("getStat score").reply, "8.45");

  // Back to the start: passing the goal again or arriving at the start starts nothing.
  Expect(mouse, {{"turnRight", "turnRight -> ack"},
                 {"turnRight", "turnRight -> ack"},
                 {"moveForward 2", "moveForward 2 -> ack"},
                 {"turnLeft", "turnLeft -> ack"},
                 {"moveForward 2", "moveForward 2 -> ack"}});
  // The best run is unchanged, but the score still rises, because a tenth of all turns and all
  // effective distance is added: 1 + 6.5 + 0.1 x (6 + 12.5) = 9.35.
  EXPECT_EQ(stats(), "16 6 12.5 -1 -1 -1 8 1 6.5 9.35");
  EXPECT_EQ(mouse.firstGoalHalfSteps(), 8);

  // A reset: the next run starts 15 behind, one penalty however many resets.
  Expect(mouse, {{"ackReset", "ackReset -> ack"},
                 {"ackReset", "ackReset -> ack"},
                 {"moveForward", "moveForward -> ack"}});
  // The move's own effective distance is 2, and the 15 of the penalty appears only in the current
  // run, giving 17, while the total grows by 2 to 14.5.
  EXPECT_EQ(stats(), "18 6 14.5 2 0 17 8 1 6.5 9.55");
  // Back to the start abandons it; the move that does so is still counted in the totals.
  Expect(mouse, {{"turnRight", "turnRight -> ack"},
                 {"turnRight", "turnRight -> ack"},
                 {"moveForwardHalf 2", "moveForwardHalf 2 -> ack"}});
  EXPECT_EQ(stats(), "20 8 16.5 -1 -1 -1 8 1 6.5 9.95");
  // The next run carries no penalty, reaches the goal on a shorter effective distance
  // and becomes the best.
  Expect(mouse, {{"turnLeft", "turnLeft -> ack"},
                 {"turnLeft", "turnLeft -> ack"},
                 {"moveForward 2", "moveForward 2 -> ack"},
                 {"turnRight", "turnRight -> ack"},
                 {"moveForward 2", "moveForward 2 -> ack"}});
  // Two moves of four half steps give 3 + 3 = 6 with one turn inside the run, which beats 6.5. The
  // score is 1 + 6 + 0.1 x (11 + 22.5) = 10.35.
  EXPECT_EQ(stats(), "28 11 22.5 -1 -1 -1 8 1 6 10.35");
}

TEST(MouseInterpreter, RecordKeepsEveryStepThatDidSomething) {
  // With three commands allowed, the fourth line is not processed and Add leaves its step out. The
  // ignored setColor was processed and is kept as an event marked invalid.
  Interpreter mouse(DrawnMouseMaze(), {.maxCommands = 3});
  MouseRunRecord record = MouseRunRecord::For(mouse.maze());
  for (const char* line : {"moveForward", "setColor 0 0 Z", "turnRight", "wallFront"})
    record.Add(mouse.Feed(line));
  ASSERT_EQ(record.events.size(), 3u);
  EXPECT_EQ(record.events[0].reply, "ack");
  EXPECT_EQ(std::get<MoveEffect>(record.events[0].effect),
            (MoveEffect{HalfPose{}, {1, 3}, 2, false, false}));
  EXPECT_TRUE(record.events[1].invalid);
  EXPECT_EQ(std::get<TurnEffect>(record.events[2].effect), (TurnEffect{kN, kE}));
  EXPECT_EQ(record.goals, std::vector<int>{CellIndex(2, 2)});
}

// One unit is 0.05, fine enough for any score: effective distances come in halves, and a tenth of
// a half is one twentieth. So 3267 / 20 is written 163.35, without trailing zeros or rounding.
TEST(MouseStats, ValuesAreWrittenInTheirShortestExactForm) {
  const struct {
    Twentieths value;
    const char* text;
  } cases[] = {{0, "0"},         {-20, "-1"}, {40000, "2000"}, {50, "2.5"},
               {3267, "163.35"}, {1, "0.05"}, {2, "0.1"},      {-10, "-0.5"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTwentieths(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kelvaro::mouse
