// kelvaro-cli mouse: one run of the user's own mouse program on one maze, headless.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/error_text.h"
#include "cli/help_format.h"
#include "cli/mouse_run.h"
#include "files/safe_writer.h"
#include "mouse/interrupt_watch.h"
#include "mouse/record_file.h"

namespace kelvaro::cli {

namespace {

const char kMouseAbout[] =
    R"(kelvaro-cli mouse MAZE [options] -- PROGRAM [ARGS...]

Runs PROGRAM (with its ARGS, no shell) as the mouse in MAZE: the program writes one command per
line on its stdout and reads the replies on its stdin, as in the mms simulator's protocol. The run
ends when the program exits, at an invalid command, or at a limit; Kelvaro then ends the program
and everything it started (SIGTERM to its process group, SIGKILL after a short grace).
)";

const char kMouseFooter[] =
    R"(Outcomes: exited, invalid-command, move-limit, command-limit, timeout, crash-stop.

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
  bool json = false;
};

// The transcript or the log, written beside its file and put in its place at the end, so a run
// that cannot start leaves an existing file as it was.
std::optional<SafeWriter> OpenOutput(const std::string& path) {
  if (path.empty()) return std::nullopt;
  Result<SafeWriter> opened = SafeWriter::Open(path);
  if (!opened) throw std::runtime_error(ErrorText(opened.error()));
  return std::move(*opened);
}

void Commit(std::optional<SafeWriter>& output) {
  if (!output) return;
  if (auto committed = output->Commit(); !committed)
    throw std::runtime_error(ErrorText(committed.error()));
}

// What parsing left over, but the "--" before the program, which CLI11 keeps among the extras.
void RefuseMouseExtras(const CLI::App& app) {
  for (const std::string& extra : app.remaining()) {
    if (extra == "--") continue;
    if (extra.size() > 1 && extra[0] == '-') throw UsageError("unknown option " + extra);
    throw UsageError("mouse takes one maze, then -- and the program, got '" + extra + "' too");
  }
}

int Mouse(const CLI::App& app, const MouseArgs& args) {
  RefuseMouseExtras(app);
  if (args.mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli mouse --help)");
  if (args.program.empty())
    throw UsageError("no program given: put it after -- (see kelvaro-cli mouse --help)");
  const mouse::MouseMaze maze = PrepareMouseMaze(LoadMaze(args.mazePath), args.choice);
  IoGuard files;  // every output before the run, not after it
  files.Input(InputKind::kMaze, "MAZE", args.mazePath);
  for (const std::string& file : ProgramFiles(args.program, args.run.cwd))
    files.Input(InputKind::kProgram, "PROGRAM", file);
  files.Output(OutputKind::kFile, "--log", args.logPath);
  files.Output(OutputKind::kFile, "--transcript", args.transcriptPath);
  files.Output(OutputKind::kFile, "--record", args.recordPath);
  CheckFiles(files);

  std::optional<SafeWriter> transcript = OpenOutput(args.transcriptPath);
  std::optional<SafeWriter> log = OpenOutput(args.logPath);

  MouseRunOptions options;
  options.limits = args.run.limits;
  options.timeout = std::chrono::milliseconds(static_cast<int64_t>(args.run.timeoutSeconds * 1000));
  options.cwd = args.run.cwd;
  if (log) {
    // A failed write is kept by the writer and reported at the commit.
    options.stderrSink = [&](std::string_view s) { (void)log->Write(s); };
  } else {
    options.stderrSink = [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stderr); };
  }
  if (transcript) {
    options.transcriptSink = [&](const std::string& line) {
      (void)transcript->Write(line);
      (void)transcript->Write("\n");
    };
  }
  options.wakeFd = mouse::InterruptWatch::Install();
  mouse::RunRecord record;
  if (!args.recordPath.empty()) options.record = &record;

  const MouseRunResult r = RunMouseProgram(maze, args.program, options);
  if (mouse::InterruptWatch::Received()) {
    // What the run wrote before it was stopped is kept, as far as it goes.
    for (std::optional<SafeWriter>* output : {&transcript, &log})
      if (*output) (void)(*output)->Commit();
    mouse::InterruptWatch::ExitAsSignalled();
  }
  Commit(transcript);
  Commit(log);
  if (!args.recordPath.empty()) {
    if (auto saved = mouse::SaveMouseRecord(args.recordPath, record); !saved)
      throw std::runtime_error(ErrorText(saved.error()));
  }

  if (args.json) {
    std::cout << JsonLine(MouseResultJson(r)) << '\n';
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
  auto args = std::make_shared<MouseArgs>();
  app->add_option("MAZE", args->mazePath);
  app->add_option("PROGRAM", args->program);
  AddMazeChoiceOptions(*app, args->choice, "maze size, 1..32 each (default: as explore chooses it)",
                       "a goal cell; up to four (default: as explore chooses them)");
  AddMouseLimitOptions(*app, args->run);
  AddOption(*app, "--log", args->logPath, FileName(), "FILE",
            "keep the program's stderr in FILE (default: passed to Kelvaro's stderr)");
  AddOption(*app, "--transcript", args->transcriptPath, FileName(), "FILE",
            "write each command line received, with ' -> ' and its reply, to FILE");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "write a record of the run to FILE: every command with its reply and effect\n"
            "(moves, turns, marks), the program's log lines and the result, as JSON Lines\n"
            "(render --record draws its steps)");
  app->add_flag("--json", args->json,
                "print one JSON object: outcome, exit_code, reached_goal,\n"
                "first_goal_half_steps, half_steps, turns, crashes, commands, wall_queries,\n"
                "final_cell, final_heading, stats, error, elapsed_ms");
  return {app, [app, args] { return Mouse(*app, *args); }};
}

}  // namespace kelvaro::cli
