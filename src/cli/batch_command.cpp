// kelvaro-cli batch: every maze under every chosen configuration, in parallel, with a summary.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "cli/batch_configs.h"
#include "cli/batch_pipeline.h"
#include "cli/batch_programs.h"
#include "cli/batch_report.h"
#include "cli/batch_robots.h"
#include "cli/batch_run.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/contest_report.h"
#include "cli/error_text.h"
#include "cli/generated_mazes.h"
#include "cli/help_format.h"
#include "cli/mouse_run.h"
#include "cli/robot_options.h"
#include "cli/terminal_text.h"
#include "mouse/interrupt_watch.h"
#include "robot/robot_file.h"

namespace kelvaro::cli {

namespace {

// Plain text that nothing ties to the options: a change to the defaults of BatchArgs or to what
// Batch accepts must be carried here and into kBatchFooter by hand.
const char kBatchAbout[] =
    R"(Explores every maze under every configuration (search algorithm and turn-cost mode) and reports
each run and a summary per configuration, ranked by mean steps or the contest times (--rank-by).
A PATH is a maze file or a folder;
a folder gives every .maz and .txt file below it, in sorted order. Each maze uses its own size and
goals as explore chooses them. A maze that cannot be read is reported on its rows and in the
summary; the others still run. With --generate, the mazes are made from seeds in memory instead.
)";

// The CSV headers, outcome words and exit statuses are spelled out literally, so a new column or
// outcome needs an edit here too.
const char kBatchFooter[] =
    R"(Rows: maze, algorithm, turn cost, outcome (complete, no_route, unreadable), steps, route length
and turns of the final shortest route, the cells moved when the mouse first stood on a goal cell,
then the contest times in seconds under the maze's motion profile: search time, fast run along
walls and with diagonals over the walls the mouse knows, and the best fast run with diagonals the
true maze allows ("-" where there is no route), and the run's contest sheet under --rules
(default alljapan): its best score, its best run's time and its number of runs. Means and the
median are over completed runs; the total is the search time plus the fast run with diagonals.

With --program the rows are maze, program, outcome, reached goal, half steps to the first goal,
half steps, turns, crashes, score, then the contest sheet's best score, best run time, search
time (the clock when the first fast run started, else the whole clock) and runs (CSV header
maze,program,outcome,reached_goal,first_goal_half_steps,half_steps,turns,crashes,score,
contest_score_s,best_run_s,search_time_s,runs; values as in mouse --json), and the summary per
program gives runs, how many reached the goal, unreadable mazes (no runs), mean and median cells
to the first goal, mean cells moved and mean turns, and the means of the sheet's figures. Built-in
rows count the engine's cells as two half steps each and its quarter turns as turns; they have no
score, and their sheet is explore's. --rank-by steps, contest, best-run or search-time orders the
summary (and the chart) by that mean. Outcomes of a program's run: exited, invalid-command, move-limit, command-limit, timeout,
crash-stop; of a built-in run: complete, no_route, aborted; and unreadable (the maze) or
cannot-start (the program, with the reason after the summary). Each program is checked once before
the batch.

With --robot the rows are maze, firmware, outcome, reached goal, goal time (s), time (s),
collisions and distance (mm), each as robot reports that run, then its contest sheet under --rules
as for --program: best score, best run time, search time and runs (CSV header
maze,firmware,outcome,reached_goal,goal_time_s,time_s,collisions,distance_mm,contest_score_s,
best_run_s,search_time_s,runs); the outcomes are robot's, and unreadable or cannot-start. The
summary per firmware gives runs, how many reached a goal and how many had no collision, unreadable
mazes, the mean goal time over the runs that reached one, the mean collisions and distance over
every run, and the means of the sheet's figures. --rank-by contest, best-run or search-time orders
the summary (and the chart, one bar per firmware: by default its mean goal time) by that mean.
A progress bar is shown on stderr when it is a terminal.

With --format csv each row is written as soon as its run and those before it are done, so an
interrupted batch (Ctrl-C, a signal) keeps the rows it finished; the table and JSON forms are
written at the end. On SIGINT, SIGTERM, SIGHUP or SIGQUIT the running programs are ended and
kelvaro-cli ends by that signal.

exit status: 0 when the batch ran (unreadable mazes included), 2 for bad arguments or a
program that cannot be started at all, 1 when the chart cannot be written.
)";

// Every maze of the list holds a wall map, shard or not: a million take about a gigabyte.
constexpr int kMaxGenerated = 1'000'000;

// The match is exact and case-sensitive: "csv" passes, while "CSV" falls through to the error.
BatchFormat ParseFormat(const std::string& text) {
  if (text == "table") return BatchFormat::kTable;
  if (text == "csv") return BatchFormat::kCsv;
  if (text == "json") return BatchFormat::kJson;
  throw UsageError("'" + text + "' is not one of table, csv, json");
}

// Both ends are included: Every(-1, 2) gives -1, 0, 1, 2, and lo above hi gives an empty list. The
// loop steps v past hi before it stops, so hi must be below INT_MAX.
std::vector<int> Every(int lo, int hi) {
  std::vector<int> values;
  for (int v = lo; v <= hi; ++v) values.push_back(v);
  return values;
}

// The parsed command line. AddBatchCommand binds the options to these fields, and an option that
// is not given leaves its initial value here. A field with a default therefore cannot tell whether
// the user set it; where that matters, Batch and Programs ask app.count instead.
struct BatchArgs {
  std::vector<std::string> paths;
  std::vector<int> algorithms = Every(kMinAlgorithm, kMaxAlgorithm);
  std::vector<int> turnCosts = Every(kMinTurnCost, kMaxTurnCost);
  // hardware_concurrency may return 0 when the number is unknown; the maximum with 1 keeps at
  // least one worker. The 1u matches its unsigned type, which std::max needs to deduce a single
  // type.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  BatchFormat format = BatchFormat::kTable;
  std::string plotPath;
  std::pair<int, int> shard{1, 1};  // I/N
  RankBy rankBy = RankBy::kSteps;
  std::string profilePath;
  std::string rules;
  std::vector<BatchProgram> programs;
  MouseLimitArgs limits;
  // Its presence, not its value, switches Batch from paths to generated mazes.
  std::optional<int> generate;  // COUNT mazes made from seeds instead of paths
  // Optional rather than defaulting to 0, because 0 is a valid seed and GeneratedMazes must be
  // able to tell that none was given.
  std::optional<uint64_t> seedBase;
  std::pair<int, int> generateSize{16, 16};
  GeneratorStyle style = GeneratorStyle::kPlain;
  std::vector<BatchFirmware> firmwares;
  std::string robotFile = "classic";
  uint64_t seed = 0;
  // Simulated seconds; Batch converts them to whole milliseconds for the robot runner.
  double timeLimit = 600;
};

// Finds the measure by comparing the text with RankByOption's name for it, the same names Batch
// prints in its errors. A new measure has to be added to this list and to the message below. All
// six pass here; which of them suit programs or firmware is decided in Batch, once the other
// options are known.
RankBy ParseRankBy(const std::string& text) {
  for (RankBy r : {RankBy::kSteps, RankBy::kSearchTime, RankBy::kFastRun, RankBy::kTotal,
                   RankBy::kContest, RankBy::kBestRun}) {
    if (text == RankByOption(r)) return r;
  }
  throw UsageError("'" + text +
                   "' is not one of steps, search-time, fast-run, total, contest, best-run");
}

// Shards count from 1: "2/5" gives {2, 5}, while "0/5" and "6/5" are refused.
std::pair<int, int> ParseShard(const std::string& text) {
  const auto [index, count] = ParsePair(text, '/');
  if (count < 1 || index < 1 || index > count)
    throw UsageError("I/N needs 1 <= I <= N, got '" + text + "'");
  return {index, count};
}

// Maze i is generate --seed S+i with the same options, made when its slice runs.
std::vector<BatchMaze> GeneratedMazes(const BatchArgs& args) {
  if (!args.seedBase)
    throw UsageError("--generate needs --seed-base S (maze i is generate --seed S+i)");
  // The base and all sums with it stay in uint64_t, the full range of a seed.
  const uint64_t base = *args.seedBase;
  const auto count = static_cast<uint64_t>(*args.generate);
  // The last seed is base + count - 1. Comparing by subtraction avoids a sum that could itself
  // wrap: with base = 2^64 - 3 there is room for 2 more, so a count of 3 passes (2 > 2 is false)
  // and 4 is refused. The option's lower bound of 1 keeps count - 1 from wrapping.
  if (count - 1 > UINT64_MAX - base) {
    throw UsageError("--seed-base " + std::to_string(base) + " leaves no room for " +
                     std::to_string(count) + " seeds below 2^64");
  }
  // Every maze has the same options: the first shows whether the generator takes them.
  GeneratedBatchMaze(GenerateDefaults(args.generateSize, base, args.style), "");
  std::vector<BatchMaze> mazes(count);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t seed = base + i;
    BatchMaze& maze = mazes[i];
    // A name for the rows, not a file: seed 42 gives "gen-42".
    maze.path = "gen-" + std::to_string(seed);
    // Everything is captured by value, because the closure is called after this loop's variables
    // are gone. A set make is also how Batch recognises a maze that has no file behind it.
    maze.make = [size = args.generateSize, style = args.style, seed, name = maze.path] {
      return GeneratedBatchMaze(GenerateDefaults(size, seed, style), name);
    };
  }
  return mazes;
}

std::vector<BatchMaze> PathMazes(const std::vector<std::string>& paths) {
  std::vector<BatchMaze> mazes;
  // The loop keeps the returned list alive until it ends, and nothing else refers to it, so its
  // strings can be moved out instead of copied.
  for (MazePath& found : ExpandMazePaths(paths)) {
    BatchMaze& maze = mazes.emplace_back();
    maze.path = std::move(found.path);
    // A path with a problem stays in the list together with its error instead of stopping the
    // batch, so that it can be reported on its rows.
    maze.error = std::move(found.problem);
  }
  return mazes;
}

// Many runs side by side need many descriptors: the soft limit (often 1024) goes up to the hard
// one.
void RaiseOpenFileLimit() {
  rlimit limit{};
  // Nothing to do when the limit cannot be read or the soft limit has already reached the hard
  // one.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  // A process may raise its soft limit up to the hard one without privileges. If the call fails,
  // the batch goes on under the old limit.
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Users' programs, with the built-in configurations beside them only when they were asked for.
ProgramRunner Programs(const CLI::App& app, const BatchArgs& args,
                       const std::vector<BatchMaze>& mazes, ChartWriter writeChart,
                       const ProfileChoice& profiles, const RulesChoice& rules) {
  // The two lists are filled by default, so their contents cannot show a request. Either option is
  // enough: --algorithms 1 alone adds algorithm 1 under the full default list of turn costs.
  const bool builtIns = app.count("--algorithms") > 0 || app.count("--turn-costs") > 0;
  MouseRunOptions options;
  options.limits = args.limits.limits;
  // The cast cuts to whole milliseconds: 1.5 s becomes 1500 ms, and a remaining fraction is
  // dropped.
  options.timeout =
      std::chrono::milliseconds(static_cast<int64_t>(args.limits.timeoutSeconds * 1000));
  options.cwd = args.limits.cwd;
  options.wakeFd = mouse::InterruptWatch::Install();
  // Both conditions are needed: rules that apply merely by default do not switch the reset on,
  // although rules.rules still goes to the runner below.
  options.resetAfterCrash = rules.given && rules.rules.crashIsTouch;
  RaiseOpenFileLimit();
  // Left empty without --rank-by, so the runner can tell an explicit choice of steps from the
  // default in args.rankBy.
  const std::optional<RankBy> rank =
      app.count("--rank-by") > 0 ? std::optional<RankBy>(args.rankBy) : std::nullopt;
  return ProgramRunner(
      mazes,
      BatchEntries(args.programs, builtIns ? Configurations(args.algorithms, args.turnCosts)
                                           : std::vector<BatchConfig>{}),
      std::move(options), writeChart.entries, profiles, rules.rules, rank);
}

// Checks everything before the first run starts: first options that exclude each other, then the
// maze list, the ranking, the rules, the programs and firmware, and last the files. Then it picks
// one of three runners, for firmware, programs or built-in configurations, and returns what
// RunPipeline returns. A mistake found on the way is thrown as a UsageError.
int Batch(const CLI::App& app, const BatchArgs& args, ChartWriter writeChart) {
  RefuseExtras(app, "batch takes maze files and folders");
  const bool generating = args.generate.has_value();
  if (generating && !args.paths.empty()) {
    throw UsageError(
        "--generate makes its own mazes: give either maze files and folders or "
        "--generate, not both");
  }
  // Asks whether the options were given, since size and style hold usable defaults either way.
  if (!generating &&
      (app.count("--seed-base") > 0 || app.count("--size") > 0 || app.count("--style") > 0))
    throw UsageError("--seed-base, --size and --style go with --generate");
  if (!generating && args.paths.empty())
    throw UsageError("no maze files or folders given (see kelvaro-cli batch --help)");
  const bool robots = !args.firmwares.empty();
  if (robots && !args.programs.empty())
    throw UsageError("--robot runs firmware and --program runs mouse programs: give one of them");
  // These are refused rather than ignored, even when the value given equals the default.
  for (const char* option : {"--algorithms", "--turn-costs", "--profile"}) {
    if (robots && app.count(option) > 0)
      throw UsageError(std::string(option) +
                       " sets the built-in configurations, which do not run with --robot");
  }
  for (const char* option :
       {"--max-moves", "--max-commands", "--timeout", "--stop-on-crash", "--cwd"})
    if (robots && app.count(option) > 0)
      throw UsageError(std::string(option) + " goes with --program, not --robot");
  // The reverse check: --seed 0 without --robot is an error too, although 0 is the default.
  if (!robots)
    for (const char* option : {"--robot-file", "--seed", "--time-limit"})
      if (app.count(option) > 0) throw UsageError(std::string(option) + " goes with --robot");
  // Tested now, not when the chart is due, which would be after all the runs.
  if (!args.plotPath.empty() && !writeChart)
    throw UsageError("--plot needs a kelvaro-cli built with Qt (KELVARO_GUI=ON)");

  const ProfileChoice profiles(args.profilePath);
  // For generated mazes this makes one trial maze and otherwise just the closures; for paths it
  // expands the folders.
  std::vector<BatchMaze> mazes = generating ? GeneratedMazes(args) : PathMazes(args.paths);
  // No app.count here, unlike the firmware check below: the default, steps, is a measure programs
  // can be ranked by, so an option that was not given passes.
  if (!args.programs.empty() && !RanksPrograms(args.rankBy))
    throw UsageError(std::string("--rank-by ") + RankByOption(args.rankBy) +
                     " ranks the built-in configurations only; with --program rank by steps, "
                     "contest, best-run or search-time");
  // Steps is not measured for firmware, yet it is the value args.rankBy holds by default. Without
  // the app.count test, a plain --robot batch would be refused.
  if (robots && app.count("--rank-by") > 0 && !RanksFirmwares(args.rankBy))
    throw UsageError(std::string("--rank-by ") + RankByOption(args.rankBy) +
                     " is not measured for firmware runs; with --robot rank by contest, best-run "
                     "or search-time");
  const RulesChoice rules = args.rules.empty() ? RulesChoice() : RulesChoice(args.rules);
  if (const auto problem = CheckPrograms(args.programs, args.limits.cwd))
    throw UsageError(*problem);
  if (const auto problem = CheckFirmwares(args.firmwares)) throw UsageError(*problem);
  // The chart comes last; a chart that cannot be written should not cost the whole batch.
  IoGuard files;
  // Generated mazes are skipped, since their path is a made-up name and not a file to check.
  for (const BatchMaze& maze : mazes)
    if (!maze.make) files.Input(InputKind::kMaze, "PATH", maze.path);
  files.Input(InputKind::kProfile, "--profile", args.profilePath);
  // Takes the file from RulesChoice, not the text of --rules, which can be a name such as
  // alljapan.
  files.Input(InputKind::kRules, "--rules", rules.file);
  for (const BatchProgram& program : args.programs)
    for (const std::string& file : ProgramFiles(program.argv, args.limits.cwd))
      files.Input(InputKind::kProgram, "--program", file);
  for (const BatchFirmware& firmware : args.firmwares)
    files.Input(InputKind::kFirmware, "--robot", firmware.path);
  // A preset name such as classic is not a file, so it is not registered as an input.
  if (robots && !IsRobotPreset(args.robotFile))
    files.Input(InputKind::kRobot, "--robot-file", args.robotFile);
  files.Output(OutputKind::kFile, "--plot", args.plotPath);
  // Has to follow the registrations above, so that the inputs and the chart's output are checked
  // together, before any run.
  CheckFiles(files);
  // Initialised by position: the order must follow the fields of BatchSettings.
  const BatchSettings settings{args.format, args.jobs, args.shard, args.plotPath};
  if (robots) {
    // Loaded once for the whole batch, then moved into the runner's options; a robot that cannot
    // be loaded ends the command before any run.
    Result<robot::RobotDescription> description = robot::LoadRobot(args.robotFile);
    if (!description) throw UsageError(ErrorText(description.error()));
    // Without --rank-by no measure is passed on, and the firmware chart falls back to the mean
    // goal time.
    const std::optional<RankBy> rank =
        app.count("--rank-by") > 0 ? std::optional<RankBy>(args.rankBy) : std::nullopt;
    // The time limit is rounded, not cut: 1.005 * 1000 comes out just below 1005 in floating point
    // and would be cut to 1004 ms. The maze list goes to both the runner and RunPipeline, and C++
    // does not fix the order in which arguments are evaluated, so neither argument may move it
    // away.
    return RunPipeline(RobotRunner(mazes, args.firmwares,
                                   {std::move(*description), args.seed,
                                    std::llround(args.timeLimit * 1000), rules.rules},
                                   writeChart.firmwares, rank),
                       mazes, settings);
  }
  if (!args.programs.empty())
    return RunPipeline(Programs(app, args, mazes, writeChart, profiles, rules), mazes, settings);
  // Here args.rankBy is passed as it is: for built-in configurations the default, steps, is a real
  // ranking.
  return RunPipeline(ConfigRunner(mazes, Configurations(args.algorithms, args.turnCosts), profiles,
                                  args.rankBy, writeChart.configs, rules.rules),
                     mazes, settings);
}

}  // namespace

// Only declares the subcommand and its options; nothing is run or checked until the returned
// closure is called, after parsing.
Command AddBatchCommand(CLI::App& cli, ChartWriter writeChart) {
  CLI::App* app = cli.add_subcommand("batch");
  DescribeCommand(*app,
                  "explore many mazes under many configurations, in parallel, and\n"
                  "rank the configurations by mean steps or contest time (table, CSV,\n"
                  "JSON, chart)",
                  kBatchAbout, kBatchFooter);
  // Shared because parsing writes into these fields after this function has returned. The closure
  // returned at the end holds a reference as well, so they live until Batch has read them.
  auto args = std::make_shared<BatchArgs>();
  // Not marked as required, since --generate takes the place of paths; Batch checks that exactly
  // one of the two is there.
  app->add_option("PATH", args->paths);
  AddOption(
      *app, "--algorithms", args->algorithms,
      [](const std::string& t) { return ParseIntList(t, kMinAlgorithm, kMaxAlgorithm); }, "LIST",
      "search algorithms, e.g. 0-3 or 1,2 (default 0-3)");
  // In -1-5 the first dash is a sign and the second makes the range, giving the seven modes -1 to
  // 5. With the four default algorithms that is 28 runs per maze.
  AddOption(
      *app, "--turn-costs", args->turnCosts,
      [](const std::string& t) { return ParseIntList(t, kMinTurnCost, kMaxTurnCost); }, "LIST",
      "turn-cost modes, e.g. -1-5 or -1,0,5 (default -1-5)");
  AddOption(*app, "--jobs", args->jobs, IntIn(1, 1024), "N",
            "worker threads, one engine each (default: the number of cores); the\n"
            "output is the same for any N");
  AddOption(*app, "--format", args->format, ParseFormat, "FORM",
            "table (default): aligned rows, then the summary\n"
            "csv: a header line and one line per run on stdout, the summary on stderr\n"
            "json: {\"runs\": [...], \"summary\": [...], \"unreadable\": [...]}");
  // The parser takes all six names in any mode; Batch narrows them for --program and --robot.
  AddOption(*app, "--rank-by", args->rankBy, ParseRankBy, "MEASURE",
            "steps (default), search-time, fast-run (with diagonals), total (search\n"
            "time + fast run), contest (the contest sheet's best score) or best-run (its\n"
            "best run's time): the mean the summary ranks by and the chart shows; with\n"
            "--program steps (cells to the first goal), contest, best-run or search-time;\n"
            "with --robot contest, best-run or search-time");
  AddProfileOption(*app, args->profilePath);
  AddRulesOption(*app, args->rules);
  AddOption(*app, "--plot", args->plotPath, FileName(), "FILE",
            "also draw a PNG chart of the --rank-by mean per algorithm and turn-cost\n"
            "mode; with --program, per program and configuration (by default the mean\n"
            "cells to the first goal); with --robot, per firmware (by default the mean\n"
            "goal time)");
  AddRepeatedOption(*app, "--program", args->programs, ParseProgram, "NAME=COMMAND",
                    "run your own mouse program too (repeatable): one process per maze,\n"
                    "COMMAND split into words as a shell would, without expansion; the\n"
                    "built-in configurations then run only when --algorithms or --turn-costs\n"
                    "is given; the programs' stderr is dropped");
  AddMouseLimitOptions(*app, args->limits);
  AddRepeatedOption(*app, "--robot", args->firmwares, ParseFirmware, "NAME=FILE.so",
                    "run a robot's firmware in the simulated robot instead (repeatable), as\n"
                    "robot --firmware runs it: one runner process per maze, its sheet under\n"
                    "--rules; not with --program or the built-in configurations' options");
  AddOption(*app, "--robot-file", args->robotFile, FileName(), "FILE",
            "the robot of --robot: a robot file (TOML), or the preset classic or\n"
            "half (default classic, as robot takes it)");
  AddOption(*app, "--seed", args->seed, ParseSeed, "N",
            "the sensors' noise of --robot, 0..18446744073709551615 (default 0)");
  // The lower bound of 0.001 s becomes 1 ms after rounding, so a run's limit does not become 0.
  AddOption(*app, "--time-limit", args->timeLimit, ParseTimeLimit, "SECONDS",
            "simulated time each --robot run may last, 0.001 to 86400 (default 600)");
  // For example, 10 mazes under 28 configurations make 280 items, and shard 2/4 takes items 71 to
  // 140. It starts at the 15th configuration of the third maze, so a slice may begin or end in the
  // middle of a maze.
  AddOption(*app, "--shard", args->shard, ParseShard, "I/N",
            "run only the I-th (1-based) of N equal contiguous slices of the work list\n"
            "(each maze under each configuration, maze by maze); only shard 1 writes\n"
            "the CSV header, so the CSV outputs of shards 1..N concatenate in order to\n"
            "the output of the whole batch");
  // The lower bound of 1 also protects the count - 1 in GeneratedMazes; the upper one limits the
  // memory the list takes.
  AddOption(*app, "--generate", args->generate, IntIn(1, kMaxGenerated), "COUNT",
            "run COUNT generated mazes instead of maze files: maze i (from 0) is the\n"
            "maze generate --seed S+i makes with the same --size and --style, named\n"
            "gen-<S+i> in the rows; made in memory, no files; needs --seed-base");
  AddOption(*app, "--seed-base", args->seedBase, ParseSeed, "S",
            "the first seed of --generate, 0..18446744073709551615");
  AddOption(*app, "--size", args->generateSize, PairOf('x'), "WxH",
            "the size of the --generate mazes, as generate takes it (default 16x16)");
  AddOption(*app, "--style", args->style, ParseStyle, "STYLE",
            "the style of the --generate mazes, plain (default) or contest, as\n"
            "generate takes it");
  // The closure copies the shared pointer and the chart writer, but holds app as a plain pointer:
  // cli owns the subcommand and must outlive the closure.
  return {app, [app, args, writeChart] { return Batch(*app, *args, writeChart); }};
}

}  // namespace kelvaro::cli
