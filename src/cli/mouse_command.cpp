// kelvaro-cli mouse: one run of the user's own mouse program on one maze, headless.
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/contest_report.h"
#include "cli/error_text.h"
#include "cli/help_format.h"
#include "cli/mouse_run.h"
#include "cli/terminal_text.h"
#include "files/safe_writer.h"
#include "mouse/interrupt_watch.h"
#include "mouse/record_file.h"

namespace kelvaro::cli {

namespace {

// Runs a user's program as the mouse in one maze and reports the result. AddMouseCommand binds the
// options to a shared MouseArgs, and Mouse does the work in a fixed order: check arguments, load
// the inputs, check the file names, open the outputs, run, commit, report. The outputs are
// SafeWriters fed through callbacks during the run and take their final names only at Commit.
// Write errors are therefore held back until then, and an interrupt takes a path of its own that
// commits the transcript and log but drops the record.
const char kMouseAbout[] =
    R"(kelvaro-cli mouse MAZE [options] -- PROGRAM [ARGS...]

Runs PROGRAM (with its ARGS, no shell) as the mouse in MAZE: the program writes one command per
line on its stdout and reads the replies on its stdin, as in the mms simulator's protocol. The run
ends when the program exits, at an invalid command, or at a limit; Kelvaro then ends the program
and everything it started (SIGTERM to its process group, SIGKILL after a short grace). A wrong
set.../clear... line does not end the run: it is ignored, written to stderr with its line number
and counted (ignored invalid lines, invalid_lines).

The run is timed and scored as a contest (--rules, default alljapan; --profile): moves and turns
cost time under the profile's search model, wall queries and marks none; a run over cells the
mouse had entered before is timed as a fast run. The report ends with the contest sheet. Only
with rules given by --rules that count a crash as a touch does a crash make wasReset answer true
(the operator lifts the mouse) until ackReset.
)";

const char kMouseFooter[] =
    R"(Outcomes: exited, invalid-command, move-limit, command-limit, timeout, crash-stop,
log-limit, record-limit.

Size limits: the log (--log) holds at most --max-log-bytes of the program's stderr and the
record (--record) at most --max-record-bytes (each 268435456, 256 MiB, by default; the record no
more than that). The record is written while the run goes on, into a hidden file beside FILE
that takes its name at the end. When the log or the record reaches its limit the run ends, with
the outcome log-limit or record-limit; both files are complete up to there.

exit status: 0 when the run was made, whatever its outcome; 2 for bad arguments, an unreadable
maze or a program that cannot be started; 1 when the transcript, log or record cannot be
written.
)";

struct MouseArgs {
  std::string mazePath;
  std::vector<std::string> program;
  MazeChoice choice;
  MouseLimitArgs run;
  std::string logPath;
  std::string transcriptPath;
  std::string recordPath;
  // Both limits start at the same value, but --max-log-bytes may raise this one while the record's
  // can only be lowered.
  int64_t maxLogBytes = record::kMaxRecordBytes;
  int64_t maxRecordBytes = record::kMaxRecordBytes;
  std::string profilePath;
  std::string rules;
  bool json = false;
};

// The transcript or the log, written beside its file and put in its place at the end, so a run
// that cannot start leaves an existing file as it was.
std::optional<SafeWriter> OpenOutput(const std::string& path) {
  // An empty path means the option was not given; the empty optional then stands for "no such
  // output" in Mouse and in Commit.
  if (path.empty()) return std::nullopt;
  Result<SafeWriter> opened = SafeWriter::Open(path);
  if (!opened) throw std::runtime_error(ErrorText(opened.error()));
  return std::move(*opened);
}

// The place where a write that failed during the run comes to light, as the callbacks discard the
// result of Write. The exception ends the program with status 1.
void Commit(std::optional<SafeWriter>& output) {
  if (!output) return;
  if (auto committed = output->Commit(); !committed)
    throw std::runtime_error(ErrorText(committed.error()));
}

// A size in bytes from 1 to `most`.
std::function<int64_t(const std::string&)> ByteCount(int64_t most) {
  // Captures the limit by value, because the returned parser is called long after ByteCount has
  // returned.
  return [most](const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and a number too large for 64 bits both come back as an error from from_chars;
    // "10k" stops before the k and fails the end check.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
      throw UsageError("'" + text + "' is not a number of bytes from 1 to " + std::to_string(most));
    return value;
  };
}

// What parsing left over, but the "--" before the program, which CLI11 keeps among the extras.
void RefuseMouseExtras(const CLI::App& app) {
  for (const std::string& extra : app.remaining()) {
    if (extra == "--") continue;
    // A lone "-" is not taken for an option, so it gets the message about too many arguments
    // below.
    if (extra.size() > 1 && extra[0] == '-') throw UsageError("unknown option " + extra);
    throw UsageError("mouse takes one maze, then -- and the program, got '" + extra + "' too");
  }
}

// Returns 0 for any run that was made, whatever its outcome; failures leave as exceptions, which
// main turns into status 2 for a UsageError and 1 for the others.
int Mouse(const CLI::App& app, const MouseArgs& args) {
  RefuseMouseExtras(app);
  if (args.mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli mouse --help)");
  if (args.program.empty())
    throw UsageError("no program given: put it after -- (see kelvaro-cli mouse --help)");
  const ProfileChoice profiles(args.profilePath);
  const RulesChoice rules = args.rules.empty() ? RulesChoice() : RulesChoice(args.rules);
  const mouse::MouseMaze maze = PrepareMouseMaze(LoadMaze(args.mazePath), args.choice);
  // The profile is chosen for a maze size, so only the width and height are filled in, taken from
  // the prepared maze so that a size given as an option counts.
  MazeValues size;
  size.MazeWidth = maze.width;
  size.MazeHeight = maze.height;
  const motion::MotionProfile profile = profiles.For(size);
  IoGuard files;  // every output before the run, not after it
  files.Input(InputKind::kMaze, "MAZE", args.mazePath);
  files.Input(InputKind::kProfile, "--profile", args.profilePath);
  files.Input(InputKind::kRules, "--rules", rules.file);
  for (const std::string& file : ProgramFiles(args.program, args.run.cwd))
    files.Input(InputKind::kProgram, "PROGRAM", file);
  files.Output(OutputKind::kFile, "--log", args.logPath);
  files.Output(OutputKind::kFile, "--transcript", args.transcriptPath);
  files.Output(OutputKind::kFile, "--record", args.recordPath);
  CheckFiles(files);

  // Opened before the program starts, so a path that cannot be written fails at once and not after
  // a long run.
  std::optional<SafeWriter> transcript = OpenOutput(args.transcriptPath);
  std::optional<SafeWriter> log = OpenOutput(args.logPath);

  MouseRunOptions options;
  options.limits = args.run.limits;
  // Scaled before the cast, so fractions of a second survive: 1.5 becomes 1500 ms. Anything below
  // a millisecond is cut off.
  options.timeout = std::chrono::milliseconds(static_cast<int64_t>(args.run.timeoutSeconds * 1000));
  options.cwd = args.run.cwd;
  // The options hold pointers to locals here and for the rules, and the callbacks below capture
  // the writers by reference; all of them must stay alive until RunMouseProgram returns.
  options.profile = &profile;
  options.rules = &rules.rules;
  // Needs both: rules that count a crash as a touch have no such effect when they are merely the
  // default.
  options.resetAfterCrash = rules.given && rules.rules.crashIsTouch;
  if (log) {
    // A failed write is kept by the writer and reported at the commit.
    options.stderrSink = [&](std::string_view s) { (void)log->Write(s); };
  } else {
    options.stderrSink = [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stderr); };
  }
  if (transcript) {
    // Commands arrive without a line end, so it is added here to keep one per line.
    options.transcriptSink = [&](const std::string& line) { (void)transcript->Write(line + '\n'); };
  }
  // Ignored lines leave a trace without a transcript too.
  options.ignoredSink = [](const std::string& message) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", TerminalText(message).c_str());
  };
  // Applies only with --log; stderr that is passed straight through is not held to
  // --max-log-bytes.
  if (log) options.stderrLimit = args.maxLogBytes;
  // Installed before the run so that a signal is noted and checked for below, leaving time to
  // settle the output files, instead of ending the process midway.
  options.wakeFd = mouse::InterruptWatch::Install();
  // The record goes to its file as the run goes, so that a long run holds none of it in memory.
  std::optional<SafeWriter> recordFile = OpenOutput(args.recordPath);
  std::optional<mouse::MouseRecordWriter> recordWriter;
  if (recordFile) {
    // The head is handed to the writer's constructor, so the program and limits must be filled in
    // before emplace.
    mouse::MouseRunRecord head = mouse::MouseRunRecord::For(maze);
    head.program = args.program;
    head.limits = options.limits;
    // A failed write is kept by the writer and reported at the commit.
    recordWriter.emplace([&](std::string_view bytes) { (void)recordFile->Write(bytes); }, head,
                         args.maxRecordBytes);
    // Points into the optional, which must not be reset or filled again during the run. It is
    // declared after recordFile, whose writer its callback uses, and so is destroyed first.
    options.recordWriter = &*recordWriter;
  }

  // Blocks until the run is over; the callbacks set above have written the transcript, log and
  // record along the way.
  const MouseRunResult r = RunMouseProgram(maze, args.program, options);
  if (mouse::InterruptWatch::Received()) {
    // What the run wrote before it was stopped is kept, as far as it goes.
    for (std::optional<SafeWriter>* output : {&transcript, &log})
      if (*output) (void)(*output)->Commit();
    // Done by hand before ExitAsSignalled, since ending the process there would not run the
    // destructors of this function's locals.
    recordFile.reset();  // the record of a run cut short is not kept
    mouse::InterruptWatch::ExitAsSignalled();
  }
  // The files are committed before the report is printed, so a failed save ends in an error with
  // no report. They go one by one: a transcript already in place stays there if the log then
  // fails.
  Commit(transcript);
  Commit(log);
  Commit(recordFile);
  // A signal during the save let it finish (no half-written file is left); it still counts.
  if (mouse::InterruptWatch::Received()) mouse::InterruptWatch::ExitAsSignalled();

  if (args.json) {
    Json report = MouseResultJson(r);
    // Added here from the prepared maze, so the report names the goals actually used, including
    // those chosen by default.
    report["goals"] = GoalsJson(maze.goals);
    std::cout << JsonLine(report) << '\n';
  } else {
    std::cout << MouseReportText(r);
  }
  return 0;
}

}  // namespace

Command AddMouseCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("mouse");
  DescribeCommand(*app, "run your own mouse program in a maze, headless, and report the run",
                  kMouseAbout, kMouseFooter);
  // Shared with the returned closure, because the options fill it during parsing, after this
  // function has returned.
  auto args = std::make_shared<MouseArgs>();
  app->add_option("MAZE", args->mazePath);
  // A list, so it takes the program's name together with the arguments that follow it.
  app->add_option("PROGRAM", args->program);
  AddMazeChoiceOptions(*app, args->choice, "maze size, 1..32 each (default: as explore chooses it)",
                       "a goal cell, or X,Y,WxH a rectangle of them; any number (default: "
                       "as\nexplore chooses them)");
  AddMouseLimitOptions(*app, args->run);
  AddOption(*app, "--log", args->logPath, FileName(), "FILE",
            "keep the program's stderr in FILE (default: passed to Kelvaro's stderr)");
  AddOption(*app, "--transcript", args->transcriptPath, FileName(), "FILE",
            "write each command line received, with ' -> ' and its reply, to FILE");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "write a record of the run to FILE: every command with its reply and effect\n"
            "(moves, turns, marks), the program's log lines and the result, as JSON Lines\n"
            "(render --record draws its steps)");
  AddOption(*app, "--max-log-bytes", args->maxLogBytes, ByteCount(int64_t{1} << 62), "N",
            "end the run (log-limit) when the log would pass N bytes (default 256 MiB)");
  // The upper bound equals the default, so this option can only lower the record's limit.
  AddOption(*app, "--max-record-bytes", args->maxRecordBytes, ByteCount(record::kMaxRecordBytes),
            "N",
            "end the run (record-limit) when the record passes N bytes (default and\n"
            "most 256 MiB)");
  AddProfileOption(*app, args->profilePath);
  AddRulesOption(*app, args->rules);
  app->add_flag("--json", args->json,
                "print one JSON object: outcome, exit_code, reached_goal,\n"
                "first_goal_half_steps, half_steps, turns, crashes, commands, wall_queries,\n"
                "invalid_lines, final_cell, final_heading, stats, error, elapsed_ms, contest and\n"
                "goals (the goal cells used, [x, y] in cell-index order)");
  return {app, [app, args] { return Mouse(*app, *args); }};
}

}  // namespace kelvaro::cli
