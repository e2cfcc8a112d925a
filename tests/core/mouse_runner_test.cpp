// The process runner and the session with our own mouse programs: a flood-fill mouse that
// reaches the goal, a wall follower that never exits, and Python programs that misbehave in
// every way a real one might. Every test also checks that nothing of the program is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "mouse/mouse_session.h"
#include "mouse/program_process.h"
#include "mouse/program_words.h"
#include "support/cli_process.h"
#include "support/drawn_mouse_maze.h"

namespace kelvaro::mouse {
namespace {

using namespace std::chrono_literals;

// Starts real child processes and compares how each run ended with what the test expects. The
// session tests go through RunProgram, which joins an Interpreter on a maze to a ProgramProcess by
// a MouseSession and gathers the figures, transcript, stderr text and exit code in one Result. The
// checks for leftover processes sit inside RunProgram, so a session test makes them without
// asking. The Python tests add a fixture that finds the interpreter first and skips without it.
// Programs that start further processes write the pids to stderr, and the tests read them back
// from the log.
const std::string kPrograms = KELVARO_MOUSE_PROGRAMS_DIR;

// Signal 0 delivers nothing and only asks whether the target exists. ESRCH is required because
// another failure, such as EPERM, means that the process is there. An ended process that nobody
// has waited for still counts as existing, so true also means reaped. A negative pid asks about
// the process group of that number.
bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The Python interpreter on PATH, or empty.
std::string Python() {
  const char* path = std::getenv("PATH");
  // With PATH unset the stream is empty, the loop never runs and the result is the empty string
  // that makes the fixture skip.
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/python3";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The pid a test program wrote to stderr after `word `.
pid_t PidAfter(const std::string& log, const std::string& word) {
  // For the log "child 123" and the word "child", the number starts at 0 + 5 + 1 = 6, and atoi
  // stops at the first character that is not a digit. A missing word gives -1 and a word without a
  // number gives 0, so callers must check the value before passing it to kill.
  const size_t at = log.find(word + " ");
  return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + word.size() + 1);
}

// The interpreter's figures at the end, with what the process and its stderr add.
struct Result : RunFigures {
  // Empty when the program did not exit by itself, for instance when a limit ended the run.
  std::optional<int> exitCode;
  std::vector<std::string> transcript;
  std::string log;
  // Stays -1 when the program could not be started.
  pid_t pid = -1;
};

// Runs one program to the end of its session and returns what was seen. The process object is
// still alive when the checks at the end are made, so it is the session's Run, not a destructor,
// that must have ended and reaped everything. A failed start is recorded as a test failure and
// returns a Result with its defaults.
Result RunProgram(const std::vector<std::string>& argv, const MouseMaze& maze,
                  MouseLimits limits = {}, SessionOptions options = {}) {
  Result r;
  // The callback holds a reference to r, so r is declared before the process and outlives it.
  auto started = ProgramProcess::Start({argv, ""}, [&](std::string_view s) { r.log += s; });
  if (auto* error = std::get_if<std::string>(&started)) {
    ADD_FAILURE() << *error;
    return r;
  }
  auto& process = *std::get<std::unique_ptr<ProgramProcess>>(started);
  Interpreter interpreter(maze, limits);
  // The options are a copy, so this replaces an onStep of the caller for this run only. It has to
  // be set before the session is built from them.
  options.onStep = [&](const Step& step) {
    // Steps that were not processed stay out of the transcript.
    if (step.processed) r.transcript.push_back(step.TranscriptLine());
  };
  MouseSession session(interpreter, process, options);
  session.Run();
  // Assigns the base part alone, which keeps the log and transcript already collected in r.
  static_cast<RunFigures&>(r) = interpreter.figures();
  r.exitCode = session.ExitCode();
  r.pid = process.Pid();
  // Reaped: no zombie of ours, no process of the group.
  EXPECT_EQ(::waitpid(r.pid, nullptr, WNOHANG), -1);
  EXPECT_TRUE(Gone(r.pid));
  // The negative number asks about the whole group, so a single surviving member makes this fail
  // even when the program itself is gone.
  EXPECT_TRUE(Gone(-r.pid)) << "a member of the program's group is left";
  return r;
}

// Builds the maze the compiled mice run in. If the file cannot be read, the failure is recorded
// and the maze has boundary walls only, because a function that returns a value cannot use the
// ASSERT macros.
MouseMaze Contest16() {
  // A real 16x16 maze with the four centre goals, as explore sets up a 16x16 binary.
  const auto r = ReadMazeFile(std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz");
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  MouseMaze maze;
  maze.walls = r ? r->walls : WallMap{};
  maze.width = maze.height = 16;
  OrBoundaryWalls(maze.walls, 16, 16);
  // Cells count from 0, so the middle of 16 lies between 7 and 8 in both directions.
  maze.goals = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)};
  return maze;
}

TEST(ProgramWords, SplitLikeAShellWithoutExpansion) {
  using Words = std::vector<std::string>;
  // The C++ escapes hide what is typed: "a\\\\b" is a\\b and gives a\b, while inside either kind
  // of quotes a single backslash before the b stays as it is. Quoted pieces that touch join into
  // one word, so 'it''s' gives its, and '' alone still gives an empty word.
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"mouse", {"mouse"}},
      {"  python3   mouse.py  ", {"python3", "mouse.py"}},
      {"a 'two words' \"and \\\"three\\\" $HOME\"", {"a", "two words", "and \"three\" $HOME"}},
      {"x\\ y 'it''s' ''", {"x y", "its", ""}},
      {"'a\\b' \"a\\b\" a\\\\b", {"a\\b", "a\\b", "a\\b"}},
      {"*.py ~ $PATH `ls`", {"*.py", "~", "$PATH", "`ls`"}},
      {"java\t-cp .\nMouse", {"java", "-cp", ".", "Mouse"}},
  };
  for (const auto& c : cases) {
    const auto r = SplitProgramWords(c.text);
    // The message reads the other alternative of the variant. That works because it is evaluated
    // only when the assertion fails, which is when r holds the error string.
    ASSERT_TRUE(std::holds_alternative<Words>(r)) << c.text << ": " << std::get<std::string>(r);
    EXPECT_EQ(std::get<Words>(r), c.words) << c.text;
  }
  for (const char* bad : {"", "   ", "'open", "\"open", "trailing\\"})
    EXPECT_TRUE(std::holds_alternative<std::string>(SplitProgramWords(bad))) << bad;
}

// Sends the same text through both entry points, ReadProgramWords for the error code and
// SplitProgramWords for the wording, so the two cannot drift apart.
TEST(ProgramWords, EachFaultHasItsOwnCodeAndWords) {
  const struct {
    const char* text;
    ErrorCode code;
    const char* words;
  } cases[] = {
      {"", ErrorCode::kProgramNotGiven, "no program given"},
      {" \t", ErrorCode::kProgramNotGiven, "no program given"},
      {"mouse 'open", ErrorCode::kProgramUnclosedSingleQuote, "unclosed single quote"},
      {"mouse \"open", ErrorCode::kProgramUnclosedDoubleQuote, "unclosed double quote"},
      {"mouse trailing\\", ErrorCode::kProgramTrailingBackslash, "a backslash at the end"},
  };
  for (const auto& c : cases) {
    const auto r = ReadProgramWords(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().code, c.code) << c.text;
    EXPECT_EQ(std::get<std::string>(SplitProgramWords(c.text)), c.words) << c.text;
  }
}

// An executable file holding `text`.
std::string Script(const testing::ScratchDir& dir, const std::string& name,
                   const std::string& text) {
  const std::string path = dir / name;
  // The temporary stream is closed at the end of this statement. The text is then on file before
  // anything runs it, and Linux refuses to execute a file that is still open for writing.
  std::ofstream(path) << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// Each launch fails in the same way through TryStart, Start and CheckStartable, and the wording
// must agree between them.
TEST(ProgramProcess, ProgramsThatCannotStartSayWhy) {
  testing::ScratchDir dir;
  const std::string badInterpreter =
      Script(dir, "bad-interpreter", "#!/nonexistent-kelvaro-folder/python3\nprint(1)\n");
  // The system reports ENOENT both for a missing program and for a missing interpreter, so
  // systemError alone cannot tell them apart and the code has to. The last case names
  // ./bad-interpreter relative to the working folder, and gets the interpreter error only if the
  // name is looked up there.
  const struct {
    ProgramSpec launch;
    std::string reason;
    ErrorCode code;
    int systemError;
  } cases[] = {
      {{{"/nonexistent-kelvaro-folder/mouse"}, ""},
       "No such file",
       ErrorCode::kProgramCannotRun,
       ENOENT},
      {{{"kelvaro-no-such-program-anywhere"}, ""},
       "No such file",
       ErrorCode::kProgramCannotRun,
       ENOENT},
      {{{kPrograms + "/left_hand_mouse.cpp"}, ""},
       "Permission denied",
       ErrorCode::kProgramCannotRun,
       EACCES},
      {{{"true"}, "/nonexistent-kelvaro-folder"},
       "working folder",
       ErrorCode::kProgramFolderUnusable,
       ENOENT},
      {{{badInterpreter}, ""},
       "the interpreter /nonexistent-kelvaro-folder/python3 on its #! line: No such file",
       ErrorCode::kProgramBadInterpreter,
       ENOENT},
      {{{"./bad-interpreter"}, dir.Path().string()},
       "the interpreter",
       ErrorCode::kProgramBadInterpreter,
       ENOENT},
  };
  for (const auto& c : cases) {
    // The same fault as a value, for front ends that word it in their own language.
    const auto tried = ProgramProcess::TryStart(c.launch, nullptr);
    ASSERT_TRUE(std::holds_alternative<ProgramProcess::StartFailure>(tried)) << c.launch.argv[0];
    const Error& error = std::get<ProgramProcess::StartFailure>(tried).error;
    EXPECT_EQ(error.code, c.code) << c.launch.argv[0];
    EXPECT_EQ(error.systemError, c.systemError) << c.launch.argv[0];
    // The wording can be rebuilt from the error value alone.
    EXPECT_EQ(ProgramProcess::StartReason(error),
              std::get<ProgramProcess::StartFailure>(tried).reason);
    const auto r = ProgramProcess::Start(c.launch, nullptr);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.launch.argv[0];
    EXPECT_NE(std::get<std::string>(r).find(c.reason), std::string::npos)
        << std::get<std::string>(r);
    // Found without starting it, in the same words.
    EXPECT_EQ(ProgramProcess::CheckStartable(c.launch), std::get<std::string>(r))
        << c.launch.argv[0];
  }
  // A name found through PATH, the same name with a usable working folder, and a full path:
  // nullopt means there is no reason against starting.
  for (const ProgramSpec& fine : {ProgramSpec{{"true"}, ""}, ProgramSpec{{"true"}, "/"},
                                  ProgramSpec{{KELVARO_LEFT_HAND_MOUSE_PATH}, ""}})
    EXPECT_EQ(ProgramProcess::CheckStartable(fine), std::nullopt) << fine.argv[0];
}

TEST(MouseSession, FloodFillMouseReachesTheGoalAndExits) {
  const Result r = RunProgram({KELVARO_FLOOD_MOUSE_PATH}, Contest16());
  EXPECT_EQ(r.outcome, Outcome::kExited);
  EXPECT_EQ(r.exitCode, 0);
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(r.firstGoalHalfSteps);
  // Equal counts mean that not one half step was made after the first goal cell.
  EXPECT_EQ(*r.firstGoalHalfSteps, r.halfSteps) << "it stops at the first goal cell";
  EXPECT_NE(r.log.find("at the centre"), std::string::npos) << r.log;
}

// The same endless program is stopped by a different limit in each run, and the outcome must name
// the one that was met.
TEST(MouseSession, WallFollowerThatNeverExitsMeetsTheLimits) {
  const Result moves = RunProgram({KELVARO_LEFT_HAND_MOUSE_PATH}, Contest16(), {.maxMoves = 300});
  EXPECT_EQ(moves.outcome, Outcome::kMoveLimit);
  // A limit of 300 ends at exactly 300 half steps, so maxMoves counts half steps and not cells.
  EXPECT_EQ(moves.halfSteps, 300);
  EXPECT_FALSE(moves.exitCode);
  // The line has no "-> ack": the move that meets the limit is recorded but gets no reply.
  EXPECT_EQ(moves.transcript.back(), "moveForward");

  const Result commands =
      RunProgram({KELVARO_LEFT_HAND_MOUSE_PATH}, Contest16(), {.maxCommands = 1000});
  EXPECT_EQ(commands.outcome, Outcome::kCommandLimit);
  EXPECT_EQ(commands.commands, 1000);

  // The other two limits are put far out of reach, so only the 200 ms can end this run.
  const Result timeout =
      RunProgram({KELVARO_LEFT_HAND_MOUSE_PATH}, Contest16(),
                 {.maxMoves = 1LL << 40, .maxCommands = 1LL << 40}, {.timeout = 200ms});
  EXPECT_EQ(timeout.outcome, Outcome::kTimeout);
}

TEST(MouseSession, StoppedFromOutside) {
  int wake[2];
  ASSERT_EQ(::pipe(wake), 0);
  // The byte is in the pipe before the program starts, so the descriptor is readable from the
  // beginning and the result does not depend on timing.
  ASSERT_EQ(::write(wake[1], "x", 1), 1);
  const Result r = RunProgram({KELVARO_LEFT_HAND_MOUSE_PATH}, Contest16(), {}, {.wakeFd = wake[0]});
  EXPECT_EQ(r.outcome, Outcome::kStopped);
  ::close(wake[0]);
  ::close(wake[1]);
}

// The event-loop use: poll, take lines one at a time, answer, stop in the middle.
TEST(ProgramProcess, OneLineAtATimeForAnEventLoop) {
  auto started = ProgramProcess::Start({{KELVARO_LEFT_HAND_MOUSE_PATH}, ""}, nullptr);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ProgramProcess>>(started));
  auto& process = *std::get<std::unique_ptr<ProgramProcess>>(started);
  EXPECT_FALSE(process.ReadFds().empty());
  std::vector<std::string> lines;
  while (lines.size() < 3) {
    process.Pump(1000);
    std::string_view line;
    // One Pump may bring several lines or none, so the lines are drained until NextLine has no
    // more. Each view is copied into a string, which keeps the later checks independent of the
    // process's buffer.
    while (process.NextLine(line) == ProgramProcess::LineKind::kLine) {
      lines.emplace_back(line);
      // Only the first line is a query. Answering "false" to wallLeft says the left is open, which
      // is why turnLeft and moveForward are expected next.
      process.Reply(lines.size() == 1 ? "false" : "ack");
    }
  }
  EXPECT_EQ(lines[0], "wallLeft");
  EXPECT_EQ(lines[1], "turnLeft");
  EXPECT_EQ(lines[2], "moveForward");
  process.Stop();
  EXPECT_FALSE(process.Exited()) << "it did not exit by itself";
  EXPECT_TRUE(Gone(process.Pid()));
}

// Finds the interpreter before each test. A skip in SetUp also keeps the test body from running,
// so Run can rely on python_ being set.
class PythonMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    python_ = Python();
    if (python_.empty()) GTEST_SKIP() << "python3 is not installed";
  }
  // The script is passed as an argument to the interpreter, so it needs no execute permission of
  // its own.
  Result Run(const char* program, MouseLimits limits = {}, SessionOptions options = {}) {
    return RunProgram({python_, kPrograms + "/" + program}, testing::DrawnMouseMaze(), limits,
                      options);
  }
  std::string python_;
};

TEST_F(PythonMouse, HalfStepsDiagonalsAndQueriesAhead) {
  const Result r = Run("half_steps.py");
  EXPECT_EQ(r.outcome, Outcome::kExited);
  EXPECT_EQ(r.exitCode, 0);
  // The whole list is compared, so order, replies and count all matter. wallFront 4 and wallFront
  // 5 bracket the wall ahead and would show a distance that is off by one. The moves of 3 and 1
  // half steps give an effective distance of 3.5, so that figure is not a plain count of half
  // steps.
  const std::vector<std::string> expected = {
      "turnRight45 -> ack",
      "wallFront -> true",
      "turnLeft45 -> ack",
      "wallFront 4 -> false",
      "wallFront 5 -> true",
      "moveForwardHalf 3 -> ack",
      "turnRight45 -> ack",
      "moveForwardHalf -> ack",
      "wallFrontRight 2 -> false",
      "wallBackRight -> true",
      "getStat total-effective-distance -> 3.5",
  };
  EXPECT_EQ(r.transcript, expected);
}

TEST_F(PythonMouse, MisbehavingPrograms) {
  const Result invalid = Run("invalid_query.py");
  EXPECT_EQ(invalid.outcome, Outcome::kInvalidCommand);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(invalid.error.rfind("line 2: ", 0), 0u) << invalid.error;
  EXPECT_FALSE(invalid.exitCode);

  // Unlike the invalid query above, a bad colour does not end the run: the line is marked
  // (invalid) and the program goes on to its own exit.
  const Result colour = Run("bad_colour.py");
  EXPECT_EQ(colour.outcome, Outcome::kExited);
  EXPECT_EQ(colour.exitCode, 0) << "the move after the ignored line was answered";
  EXPECT_EQ(colour.transcript.front(), "setColor 0 0 Q -> (invalid)");

  const Result hang = Run("hang.py", {}, {.timeout = 1s});
  EXPECT_EQ(hang.outcome, Outcome::kTimeout);

  // So many commands pile up more replies than a pipe holds. If writing a reply could block, the
  // run would hang here instead of meeting the limit.
  const Result flood = Run("no_read.py", {.maxCommands = 200000});
  EXPECT_EQ(flood.outcome, Outcome::kCommandLimit) << "replies it never reads block nothing";

  const Result early = Run("exit_code.py");
  EXPECT_EQ(early.outcome, Outcome::kExited);
  EXPECT_EQ(early.exitCode, 3);
  EXPECT_EQ(early.commands, 1) << "bytes without an LF at the exit are not a line";
  EXPECT_EQ(early.log, "giving up early\n");

  const Result longLine = Run("long_line.py");
  EXPECT_EQ(longLine.outcome, Outcome::kInvalidCommand);
  EXPECT_EQ(longLine.error.rfind("line 2: ", 0), 0u) << longLine.error;
  // The overlong line ends the run but is not counted as a command.
  EXPECT_EQ(longLine.commands, 1);

  const Result spaces = Run("crlf_spaces.py");
  EXPECT_EQ(spaces.outcome, Outcome::kExited);
  EXPECT_EQ(spaces.exitCode, 0) << "a reply differed";
  EXPECT_EQ(spaces.transcript.front(), "moveForward -> ack");
  EXPECT_EQ(spaces.transcript.back(), "setText 1 1 two words");
}

TEST_F(PythonMouse, NothingIsLeftBehind) {
  const Result stubborn = Run("ignore_term.py", {.maxCommands = 1}, {.grace = 100ms});
  EXPECT_EQ(stubborn.outcome, Outcome::kCommandLimit);
  const pid_t pid = PidAfter(stubborn.log, "pid");
  // The pid the program reports for itself is the one RunProgram checked, so those checks were
  // about the program and not some process in between.
  EXPECT_EQ(pid, stubborn.pid);

  const Result parent = Run("leave_child.py");
  EXPECT_EQ(parent.outcome, Outcome::kExited);
  EXPECT_EQ(parent.exitCode, 0);
  const pid_t child = PidAfter(parent.log, "child");
  // ASSERT, because 0 or -1 would make Gone ask about our own group or about every process.
  ASSERT_GT(child, 0) << parent.log;
  EXPECT_TRUE(Gone(child)) << "the child it left was ended and reaped";

  // Helpers that left its group came to us as orphans: ended and reaped as well.
  const Result helpers = Run("leave_helpers.py");
  EXPECT_EQ(helpers.outcome, Outcome::kExited);
  EXPECT_EQ(helpers.exitCode, 0);
  // These helpers are outside the program's group, so the group check in RunProgram cannot see
  // them and each is looked up by its own pid.
  for (const char* kind : {"daemon", "session", "group"}) {
    const pid_t helper = PidAfter(helpers.log, kind);
    ASSERT_GT(helper, 0) << helpers.log;
    EXPECT_TRUE(Gone(helper)) << "the " << kind << " helper is left";
    // Cleans up after a failed check, so that a broken runner does not leave helpers running on
    // the machine.
    if (!Gone(helper)) ::kill(helper, SIGKILL);
  }
}

// The group is signalled before its input closes: a program that would take the end of its input
// for a failure (and say so) never sees it, and a plain limit does not look like a crash.
TEST_F(PythonMouse, TheGroupEndsBeforeItsInputCloses) {
  const Result r = Run("end_of_input.py", {.maxCommands = 1}, {.grace = 100ms});
  EXPECT_EQ(r.outcome, Outcome::kCommandLimit);
  // Comparing with the empty log also catches a traceback that Python would print.
  EXPECT_EQ(r.log, "") << "it saw its input end";
}

}  // namespace
}  // namespace kelvaro::mouse
