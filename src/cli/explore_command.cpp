// kelvaro-cli explore: one headless exploration with the report the desktop program would show.
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/contest_report.h"
#include "cli/error_text.h"
#include "cli/explore_report.h"
#include "cli/help_format.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "run/run_record_file.h"

namespace kelvaro::cli {

namespace {

struct ExploreArgs {
  std::string mazePath;
  ExploreOptions options;
  std::string profilePath;
  std::string rules;
  bool json = false;
  bool showStepMap = false;
  std::string recordPath;
};

// Seconds to the microsecond; null when there is no route.
Json Seconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
Json Seconds(const motion::FastRoute& route) {
  return route.found ? Seconds(route.seconds) : Json(nullptr);
}
Json Moves(const motion::FastRoute& route) {
  return route.found ? Json(motion::FormatMoves(route.moves)) : Json(nullptr);
}

void AddTimesJson(Json& report, const motion::MotionProfile& profile,
                  const motion::ContestTimes& t) {
  report["profile"] = profile.name;
  report["search_time_s"] = Seconds(t.search.seconds);
  report["fast_run_s"] = Seconds(t.known.orthogonal);
  report["fast_run_diagonal_s"] = Seconds(t.known.diagonal);
  report["best_possible_fast_run_diagonal_s"] = Seconds(t.bestPossible);
  report["fast_run_route"] = Moves(t.known.orthogonal);
  report["fast_run_diagonal_route"] = Moves(t.known.diagonal);
  report["best_possible_fast_run_diagonal_route"] = Moves(t.bestPossible);
}

std::string RouteLine(const char* what, const motion::FastRoute& route) {
  if (!route.found) return std::string(what) + ": - (no route)\n";
  return std::string(what) + ": " + motion::FormatSeconds(route) + " s  " +
         motion::FormatMoves(route.moves) + '\n';
}

// The lines after the report: the profile, the search time and the three fast runs with routes.
std::string TimesText(const motion::MotionProfile& profile, const motion::ContestTimes& t) {
  return "\nprofile: " + TerminalText(profile.name) +
         "\nsearch time: " + motion::FormatSeconds(t.search.seconds) + " s\n" +
         RouteLine("fast run", t.known.orthogonal) +
         RouteLine("fast run with diagonals", t.known.diagonal) +
         RouteLine("best possible fast run with diagonals", t.bestPossible);
}

Json ReportJson(const RunResult& r) {
  return {{"outcome", OutcomeName(r.outcome)},
          {"steps", r.steps},
          {"route_length", r.routeLength},
          {"turns", r.turns},
          {"route_code", RouteCodeHex(r.routeCode)},
          {"plans", r.plans},
          {"final_cell", r.finalCell},
          {"final_heading", r.finalHeading},
          {"report", ExploreReport(r)},
          {"cycle_stop", r.cycleStop}};
}

int Explore(const CLI::App& app, const ExploreArgs& args) {
  RefuseExtras(app, "only one maze file can be explored");
  if (args.mazePath.empty())
    throw UsageError("no maze file given (see kelvaro-cli explore --help)");
  if (args.showStepMap && !args.json)
    throw UsageError("--show-step-map adds to the JSON report and needs --json");

  const ProfileChoice profiles(args.profilePath);
  const RulesChoice rules = args.rules.empty() ? RulesChoice() : RulesChoice(args.rules);
  const LoadedMaze maze = LoadMaze(args.mazePath);
  const MazeSetup values = ChooseMazeValues(maze, args.options.choice);
  IoGuard files;
  files.Input(InputKind::kMaze, "MAZE", args.mazePath);
  files.Input(InputKind::kProfile, "--profile", args.profilePath);
  files.Input(InputKind::kRules, "--rules", rules.file);
  files.Output(OutputKind::kFile, "--record", args.recordPath);
  CheckFiles(files);
  Explorer explorer;
  const RunResult r = explorer.Run(maze.walls, values, args.options.algorithm,
                                   args.options.turnCost, !args.recordPath.empty());
  if (!args.recordPath.empty()) {
    if (auto saved = SaveRunRecord(args.recordPath, *explorer.Last().record); !saved)
      throw std::runtime_error(ErrorText(saved.error()));
  }
  const motion::MotionProfile profile = profiles.For(values);
  const motion::ContestTimes times = explorer.Times(maze.walls, profile);
  const motion::ContestSheet sheet = motion::ExplorationSheet(
      rules.rules, profile, explorer.Last().track, explorer.Last().firstGoalSteps, times);

  if (!args.json) {
    std::cout << ExploreCaption(r) << '\n'
              << ExploreReport(r) << '\n'
              << TimesText(profile, times) << '\n'
              << ContestText(sheet);
    return 0;
  }
  Json report = ReportJson(r);
  const auto firstGoal = explorer.Last().firstGoalSteps;
  report["first_goal_steps"] = firstGoal ? Json(*firstGoal) : Json(nullptr);
  report["goals"] = GoalsJson(values.Goal);
  if (args.showStepMap) {
    const auto& stepMap = explorer.Engine().StepMap;
    report["step_map"] = stepMap;
  }
  AddTimesJson(report, profile, times);
  report["contest"] = ContestJson(sheet);
  std::cout << JsonLine(report) << '\n';
  return 0;
}

}  // namespace

Command AddExploreCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("explore");
  DescribeCommand(*app, "explore a maze headlessly and print the end-of-run report",
                  R"(Explores MAZE from the start cell and prints the end-of-run report: the caption
("探索終了" or "探索不能") on the first line, then the report text. Then, after an empty
line, what the run is worth in a contest under the motion profile: the search time, the
fastest run along walls and with diagonals over the walls the mouse knows (unseen sides
count as walls), and the best fast run the true maze allows, each with its route as a
move list (S3 straight cells, D4 diagonal steps, F45R F90L F135R F180L FV90R FS90L turns).
Last, the contest sheet under --rules (default alljapan): run 1 is the exploration up to the
first goal arrival, the clock runs on through the rest of it, and run 2 is the fast run with
diagonals over what the mouse learnt.
)",
                  "exit status: 0 for either report, 2 for bad arguments or an unreadable maze "
                  "file,\n1 when the record cannot be written.\n");
  auto args = std::make_shared<ExploreArgs>();
  app->add_option("MAZE", args->mazePath);
  AddExploreOptions(*app, args->options,
                    "maze size, 1..32 each (default: the size the file gives, else 32x32)",
                    "a goal cell, 0..31 each, or X,Y,WxH a W by H rectangle of them with (X,Y)\n"
                    "its south-west cell; any number, every cell a goal (default: the G cells\n"
                    "of a drawing, 7,7 7,8 8,7 8,8 for a 16x16 binary, else 16,16)");
  AddProfileOption(*app, args->profilePath);
  AddRulesOption(*app, args->rules);
  app->add_flag("--json", args->json,
                "print one JSON object instead: outcome, steps, route_length, turns,\n"
                "route_code, plans, final_cell, final_heading, report, cycle_stop,\n"
                "first_goal_steps (cells moved when the mouse first stood on a goal cell),\n"
                "goals (the goal cells used, [x, y] in cell-index order), (step_map,) profile,\n"
                "search_time_s, fast_run_s, fast_run_diagonal_s,\n"
                "best_possible_fast_run_diagonal_s and the three routes: fast_run_route,\n"
                "fast_run_diagonal_route, best_possible_fast_run_diagonal_route, and the\n"
                "contest sheet: contest");
  app->add_flag("--show-step-map", args->showStepMap,
                "with --json, also step_map: the 1024 step map entries at the end");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "also write the run's record to FILE (JSON Lines): the maze, the settings, every\n"
            "cell entered with the walls sensed, every plan, the result; render --record\n"
            "draws any step of it");
  return {app, [app, args] { return Explore(*app, *args); }};
}

}  // namespace kelvaro::cli
