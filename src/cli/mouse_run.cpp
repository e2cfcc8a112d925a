// Running a mouse program for the command line, and its report.
#include "cli/mouse_run.h"

#include <memory>
#include <variant>

#include "mouse/mouse_session.h"
#include "mouse/program_process.h"

namespace kelvaro::cli {

using namespace kelvaro::mouse;

MouseMaze PrepareMouseMaze(const LoadedMaze& maze, const MazeChoice& choice) {
  return MakeMouseMaze(maze.walls, ChooseMazeValues(maze, choice));
}

MouseRunResult RunMouseProgram(const MouseMaze& maze, const std::vector<std::string>& argv,
                               const MouseRunOptions& options) {
  auto started = ProgramProcess::Start({argv, options.cwd}, options.stderrSink);
  if (const auto* reason = std::get_if<std::string>(&started))
    throw UsageError("cannot start " + (argv.empty() ? std::string() : argv.front()) + ": " +
                     *reason);
  ProgramProcess& process = *std::get<std::unique_ptr<ProgramProcess>>(started);
  Interpreter interpreter(maze, options.limits);
  SessionOptions session;
  session.timeout = options.timeout;
  session.wakeFd = options.wakeFd;
  if (options.transcriptSink) {
    session.onStep = [&](const Step& step) {
      if (step.processed) options.transcriptSink(step.TranscriptLine());
    };
  }
  MouseSession run(interpreter, process, session);
  run.Run();

  MouseRunResult r;
  r.outcome = interpreter.outcome();
  r.exitCode = run.ExitCode();
  r.firstGoalHalfSteps = interpreter.firstGoalHalfSteps();
  r.halfSteps = interpreter.halfSteps();
  r.turns = interpreter.turns();
  r.crashes = interpreter.crashes();
  r.commands = interpreter.commands();
  r.wallQueries = interpreter.wallQueries();
  r.finalX = CellXOf(interpreter.pose().at);
  r.finalY = CellYOf(interpreter.pose().at);
  r.finalHeading = interpreter.pose().heading;
  for (int s = 0; s < kStatCount; ++s)
    r.stats.push_back(interpreter.stats().Value(static_cast<Stat>(s)));
  r.error = interpreter.error();
  r.elapsedMs = run.Elapsed().count();
  return r;
}

std::string CellsText(int64_t halfSteps) { return FormatTwentieths(10 * halfSteps); }

std::string MouseReportText(const MouseRunResult& r) {
  std::string s = std::string("outcome: ") + OutcomeName(r.outcome);
  if (r.exitCode) s += " (exit code " + std::to_string(*r.exitCode) + ")";
  if (!r.error.empty()) s += " (" + r.error + ")";
  s += "\ngoal: ";
  s += r.firstGoalHalfSteps ? "reached after " + CellsText(*r.firstGoalHalfSteps) + " cells"
                            : std::string("not reached");
  s += "\nmoved: " + CellsText(r.halfSteps) + " cells, " + std::to_string(r.turns) + " turns, " +
       std::to_string(r.crashes) + " crashes";
  s += "\nfinal: cell " + std::to_string(r.finalX) + "," + std::to_string(r.finalY) +
       " heading " + kHeadingNames[r.finalHeading];
  s += "\ncommands: " + std::to_string(r.commands) + " (" + std::to_string(r.wallQueries) +
       " wall queries)";
  s += "\nscore: " + FormatTwentieths(r.Score());
  s += "\ntime: " + std::to_string(r.elapsedMs) + " ms\n";
  return s;
}

}  // namespace kelvaro::cli
