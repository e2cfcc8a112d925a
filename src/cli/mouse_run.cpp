// Running a mouse program for the command line, and its report.
#include "cli/mouse_run.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <variant>

#include "cli/cli_options.h"
#include "cli/contest_report.h"
#include "cli/terminal_text.h"
#include "contest/program_contest.h"
#include "mouse/mouse_session.h"
#include "mouse/program_process.h"

namespace kelvaro::cli {

using namespace kelvaro::mouse;

namespace {

// A count from 0 to 2^62; longer ones are refused rather than wrapped.
int64_t ParseCount(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` short of
  // the text's end and is refused, as are an empty text and a number too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > (int64_t{1} << 62))
    throw UsageError("'" + text + "' is not a count from 0 to 2^62");
  return value;
}

// Below a millisecond every run would end at once; the top keeps the milliseconds in range.
constexpr double kMinSeconds = 0.001, kMaxSeconds = 1e6;

double ParseSeconds(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves `value` alone when the number is out of a double's range, so one beyond the
  // limits takes its place: -1 for a text starting with a minus, 2000000 otherwise. Either fails
  // the range test below.
  if (error == std::errc::result_out_of_range) value = text.find('-') == 0 ? -1 : 2 * kMaxSeconds;
  // from_chars also reads "inf" and "nan". Both comparisons are false for a NaN, so isfinite is
  // what refuses it.
  if ((error != std::errc() && error != std::errc::result_out_of_range) ||
      end != text.data() + text.size() || !std::isfinite(value) || value < kMinSeconds ||
      value > kMaxSeconds)
    throw UsageError("'" + text + "' is not a number of seconds from 0.001 to 1000000");
  return value;
}

// How long a run waits for open files or processes to become free before the batch gives up.
constexpr std::chrono::seconds kStartPatience{120};

}  // namespace

void AddMouseLimitOptions(CLI::App& app, MouseLimitArgs& args) {
  AddOption(app, "--max-moves", args.limits.maxMoves, ParseCount, "N",
            "half steps the mouse may move (default 20000)");
  AddOption(app, "--max-commands", args.limits.maxCommands, ParseCount, "N",
            "command lines the program may send (default 2000000)");
  AddOption(app, "--timeout", args.timeoutSeconds, ParseSeconds, "SECONDS",
            "wall-clock limit of a run, 0.001 to 1000000 (default 30)");
  app.add_flag("--stop-on-crash", args.limits.stopOnCrash,
               "end the run at the first move that crashes");
  AddOption(app, "--cwd", args.cwd, FileName(), "DIR",
            "the program's working folder (default: the current one); a program\n"
            "path with a slash is taken from there");
}

std::vector<std::string> ProgramFiles(const std::vector<std::string>& argv,
                                      const std::string& cwd) {
  std::vector<std::string> files;
  const auto from = [&](const std::string& path) {
    return cwd.empty() || path.starts_with('/') ? path : cwd + "/" + path;
  };
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    if (arg.empty()) continue;
    if (i == 0 && arg.find('/') == std::string::npos) {
      // Where the search of the starting program finds it.
      const char* path = std::getenv("PATH");
      const std::string dirs = path ? path : "/usr/bin:/bin";
      // Walks the folders between the colons. For "/usr/bin:/bin" the first colon is at 8, so
      // `start` moves to 9; the next find gives npos, and substr clips the huge length to what is
      // left, "/bin".
      for (size_t start = 0;;) {
        const size_t colon = dirs.find(':', start);
        const std::string dir = dirs.substr(start, colon - start);
        // An empty entry in PATH means the current folder. Relative entries go through `from` too,
        // so that they are looked up from cwd.
        const std::string file = from((dir.empty() ? "." : dir) + "/" + arg);
        if (::access(file.c_str(), X_OK) == 0) {
          files.push_back(file);
          break;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
      }
      continue;
    }
    const std::string file = from(arg);
    struct stat info {};
    // A program path with a slash is listed whether or not the file exists. Other arguments count
    // only when stat finds a regular file, which leaves out folders and plain options; a link to a
    // file counts, since stat follows it.
    if (i == 0 || (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)))
      files.push_back(file);
  }
  return files;
}

MouseMaze PrepareMouseMaze(const LoadedMaze& maze, const MazeChoice& choice) {
  return MakeMouseMaze(maze.walls, ChooseMazeValues(maze, choice));
}

// The interpreter holds the state of the run and the session joins it to the process. Clock,
// record keeper and sinks are fed from callbacks that capture locals by reference; those the
// stderr callback uses are declared before the process, so they outlive it. A callback that has to
// stop the run calls End on the interpreter with the outcome.
MouseRunResult RunMouseProgram(const MouseMaze& maze, const std::vector<std::string>& argv,
                               const MouseRunOptions& options) {
  Interpreter interpreter(maze, options.limits);
  interpreter.SetResetAfterCrash(options.resetAfterCrash);
  std::optional<contest::ProgramClock> clock;
  if (options.profile && options.rules)
    clock.emplace(*options.profile, *options.rules, maze, options.planner);
  mouse::MouseRunRecord
      scratch;  // the header and the end only, when the lines are written as they come
  mouse::MouseRunRecord* record = options.record         ? options.record
                                  : options.recordWriter ? &scratch
                                                         : nullptr;
  std::optional<RecordKeeper> keeper;
  if (record) keeper.emplace(*record, maze, argv, options.recordWriter);
  const auto endWhenFull = [&] {
    if (options.recordWriter && options.recordWriter->Full())
      interpreter.End(Outcome::kRecordLimit);
  };
  int64_t stderrLeft = options.stderrLimit;
  bool finished = false;  // nothing goes into the record after its end
  auto stderrSink = [&](std::string_view bytes) {
    // The chunk that crosses the limit is cut, not dropped. With 100 bytes allowed and 90 already
    // passed, a chunk of 20 passes its first 10, the run ends with log-limit and nothing is left.
    // A negative `stderrLeft` means no limit and is never counted down.
    if (stderrLeft >= 0 && static_cast<int64_t>(bytes.size()) > stderrLeft) {
      bytes = bytes.substr(0, static_cast<size_t>(stderrLeft));
      interpreter.End(Outcome::kLogLimit);
    }
    if (stderrLeft >= 0) stderrLeft -= static_cast<int64_t>(bytes.size());
    if (options.stderrSink) options.stderrSink(bytes);
    if (keeper && !finished) keeper->TakeStderr(bytes);
    endWhenFull();
  };
  // Gathers the figures at either end of this function: a stop while waiting to start, or a
  // finished run. It ends the clock before reading its sheet, and each path calls it once.
  const auto result = [&](std::optional<int> exitCode, int64_t elapsedMs) {
    std::vector<Twentieths> stats;
    for (int s = 0; s < kStatCount; ++s)
      stats.push_back(interpreter.stats().Value(static_cast<Stat>(s)));
    MouseRunResult r{interpreter.figures(),      exitCode,    std::move(stats), elapsedMs,
                     interpreter.invalidLines(), std::nullopt};
    if (clock) {
      clock->End();
      r.contest = clock->Sheet();
    }
    return r;
  };
  const std::string name = argv.empty() ? std::string() : argv.front();
  auto started = ProgramProcess::TryStart({argv, options.cwd}, stderrSink);
  // Open files or processes running out (many runs side by side) is no fault of the program and
  // no result: wait for other runs to give theirs back.
  const auto waitFrom = std::chrono::steady_clock::now();
  // `failure` points into `started`, and each new try overwrites that variant, so the pointer is
  // fetched again before it is tested.
  for (auto* failure = std::get_if<ProgramProcess::StartFailure>(&started);
       failure && failure->transient;
       failure = std::get_if<ProgramProcess::StartFailure>(&started)) {
    if (std::chrono::steady_clock::now() - waitFrom > kStartPatience)
      throw std::runtime_error("cannot start " + name + ": " + failure->reason);
    // This poll is also the 20 ms pause between tries. Without a wakeFd it is given no descriptors
    // and just sleeps; with one, a stop request cuts the wait short and the run is reported as
    // stopped, with no exit code and 0 ms.
    pollfd wake{options.wakeFd, POLLIN, 0};
    if (::poll(&wake, options.wakeFd >= 0 ? 1 : 0, 20) > 0) {
      interpreter.End(Outcome::kStopped);
      return result(std::nullopt, 0);
    }
    started = ProgramProcess::TryStart({argv, options.cwd}, stderrSink);
  }
  if (const auto* failure = std::get_if<ProgramProcess::StartFailure>(&started))
    throw UsageError("cannot start " + name + ": " + failure->reason);
  ProgramProcess& process = *std::get<std::unique_ptr<ProgramProcess>>(started);
  SessionOptions session;
  session.timeout = options.timeout;
  session.wakeFd = options.wakeFd;
  int64_t ignored = 0;
  // The callback is set only when something listens to steps. A record writer needs no test of its
  // own, since giving one always creates `keeper`.
  if (options.transcriptSink || options.ignoredSink || keeper || clock) {
    session.onStep = [&](const Step& step) {
      if (clock) clock->Take(step.effect);
      if (keeper) keeper->TakeStep(step);
      if (options.transcriptSink && step.processed) options.transcriptSink(step.TranscriptLine());
      endWhenFull();
      // A log effect alone does not show that a line was ignored; a rise of the interpreter's
      // count does. If `ignored` is 2 and the count is now 3, this step's message goes to
      // ignoredSink.
      if (interpreter.invalidLines() == ignored) return;
      ignored = interpreter.invalidLines();
      const auto* log = std::get_if<LogEffect>(&step.effect);
      if (options.ignoredSink && log) options.ignoredSink(log->message);
    };
  }
  MouseSession run(interpreter, process, session);
  run.Run();

  const MouseRunResult r = result(run.ExitCode(), run.Elapsed().count());
  finished = true;
  if (keeper) keeper->Finish(interpreter, r.exitCode);
  // Comes after Finish, so that the record's end is there to write. `record` cannot be null here:
  // with a writer and no record of the caller's, it points to `scratch`.
  if (options.recordWriter) options.recordWriter->End(record->end);
  return r;
}

// 240 twentieths give the integer 12, and 250 give 12.5.
Json StatJson(Twentieths value) {
  if (value % 20 == 0) return value / 20;
  return static_cast<double>(value) / 20.0;
}

Json MouseResultJson(const MouseRunResult& r) {
  Json stats = Json::object();
  for (int s = 0; s < kStatCount; ++s) stats[kStatNames[s]] = StatJson(r.stats[s]);
  const auto orNull = [](const auto& value) { return value ? Json(*value) : Json(nullptr); };
  Json j = {{"outcome", OutcomeName(r.outcome)},
            {"exit_code", orNull(r.exitCode)},
            {"reached_goal", r.firstGoalHalfSteps.has_value()},
            {"first_goal_half_steps", orNull(r.firstGoalHalfSteps)},
            {"half_steps", r.halfSteps},
            {"turns", r.turns},
            {"crashes", r.crashes},
            {"commands", r.commands},
            {"wall_queries", r.wallQueries},
            {"invalid_lines", r.invalidLines},
            {"final_cell", {CellXOf(r.pose.at), CellYOf(r.pose.at)}},
            {"final_heading", kHeadingNames[r.pose.heading]},
            {"stats", stats},
            {"error", r.error.empty() ? Json(nullptr) : Json(r.error)},
            {"elapsed_ms", r.elapsedMs}};
  if (r.contest) j["contest"] = ContestJson(*r.contest);
  return j;
}

// A half step is half a cell, or 10 twentieths: 25 half steps become 250 twentieths, printed as
// 12.5.
std::string CellsText(int64_t halfSteps) { return FormatTwentieths(10 * halfSteps); }

std::string MouseReportText(const MouseRunResult& r) {
  std::string s = std::string("outcome: ") + OutcomeName(r.outcome);
  if (r.exitCode) s += " (exit code " + std::to_string(*r.exitCode) + ")";
  if (!r.error.empty()) s += " (" + TerminalText(r.error) + ")";
  s += "\ngoal: ";
  s += r.firstGoalHalfSteps ? "reached after " + CellsText(*r.firstGoalHalfSteps) + " cells"
                            : std::string("not reached");
  s += "\nmoved: " + CellsText(r.halfSteps) + " cells, " + std::to_string(r.turns) + " turns, " +
       std::to_string(r.crashes) + " crashes";
  s += "\nfinal: cell " + std::to_string(CellXOf(r.pose.at)) + "," +
       std::to_string(CellYOf(r.pose.at)) + " heading " + kHeadingNames[r.pose.heading];
  s += "\ncommands: " + std::to_string(r.commands) + " (" + std::to_string(r.wallQueries) +
       " wall queries)";
  s += "\nignored invalid lines: " + std::to_string(r.invalidLines);
  // Score() reads the last entry of `stats`, so a result must carry its statistics before it is
  // reported.
  s += "\nscore: " + FormatTwentieths(r.Score());
  s += "\ntime: " + std::to_string(r.elapsedMs) + " ms\n";
  if (r.contest) s += "\n" + ContestText(*r.contest);
  return s;
}

}  // namespace kelvaro::cli
