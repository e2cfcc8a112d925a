// kelvaro-cli explore: one headless exploration with the report the desktop program would show.
#include <iostream>
#include <memory>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/json_output.h"
#include "run/first_goal_host.h"
#include "run/run_record_file.h"

namespace kelvaro::cli {

namespace {

struct ExploreArgs {
  std::string mazePath;
  ExploreOptions options;
  bool json = false;
  bool showStepMap = false;
  std::string recordPath;
};

Json ReportJson(const RunResult& r) {
  return {{"outcome", OutcomeName(r.outcome)},
          {"steps", r.steps},
          {"route_length", r.routeLength},
          {"turns", r.turns},
          {"route_code", RouteCodeHex(r.routeCode)},
          {"plans", r.plans},
          {"final_cell", r.finalCell},
          {"final_heading", r.finalHeading},
          {"report", r.report},
          {"cycle_stop", r.cycleStop}};
}

int Explore(const CLI::App& app, const ExploreArgs& args) {
  RefuseExtras(app, "only one maze file can be explored");
  if (args.mazePath.empty())
    throw UsageError("no maze file given (see kelvaro-cli explore --help)");

  const LoadedMaze maze = LoadMaze(args.mazePath);
  const MazeValues values = ChooseMazeValues(maze, args.options.choice);
  Explorer explorer;
  FirstGoalHost host(maze.walls, values.Goal);
  RunRecord record;
  const RunResult r =
      explorer.Run(host, maze.walls, values, args.options.algorithm, args.options.turnCost,
                   args.recordPath.empty() ? nullptr : &record);
  if (!args.recordPath.empty()) {
    if (const auto error = SaveRunRecord(args.recordPath, record)) throw std::runtime_error(*error);
  }

  if (!args.json) {
    std::cout << r.caption << '\n' << r.report << '\n';
    return 0;
  }
  Json report = ReportJson(r);
  const auto firstGoal = host.FirstGoalSteps();
  report["first_goal_steps"] = firstGoal ? Json(*firstGoal) : Json(nullptr);
  if (args.showStepMap) {
    const auto& stepMap = explorer.Engine().StepMap;
    report["step_map"] = stepMap;
  }
  std::cout << JsonLine(report) << '\n';
  return 0;
}

}  // namespace

Command AddExploreCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("explore");
  DescribeCommand(*app, "explore a maze headlessly and print the end-of-run report",
                  R"(Explores MAZE from the start cell and prints the end-of-run report: the caption
("探索終了" or "探索不能") on the first line, then the report text.
)",
                  "exit status: 0 for either report, 2 for bad arguments or an unreadable maze "
                  "file,\n1 when the record cannot be written.\n");
  auto args = std::make_shared<ExploreArgs>();
  app->add_option("MAZE", args->mazePath);
  AddExploreOptions(*app, args->options,
                    "maze size, 1..32 each (default: the size the file gives, else 32x32)",
                    "a goal cell, 0..31 each; up to four, goals 2..4 repeat goal 1 when fewer\n"
                    "(default: the G cells of a drawing, 7,7 7,8 8,7 8,8 for a 16x16 binary,\n"
                    "else 16,16)");
  app->add_flag("--json", args->json,
                "print one JSON object instead: outcome, steps, route_length, turns,\n"
                "route_code, plans, final_cell, final_heading, report, cycle_stop,\n"
                "first_goal_steps (cells moved when the mouse first stood on a goal cell)");
  app->add_flag("--show-step-map", args->showStepMap,
                "with --json, also step_map: the 1024 step map entries at the end");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "also write the run's record to FILE (JSON Lines): the maze, the settings, every\n"
            "cell entered with the walls sensed, every plan, the result; render --record\n"
            "draws any step of it");
  return {app, [app, args] { return Explore(*app, *args); }};
}

}  // namespace kelvaro::cli
