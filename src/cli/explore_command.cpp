// kelvaro-cli explore: one headless exploration with the report the desktop program would show.
#include <cstdio>
#include <iostream>

#include "cli/cli_common.h"
#include "cli/commands.h"

namespace kelvaro::cli {

namespace {

const char kExploreHelp[] = R"(usage: kelvaro-cli explore MAZE [options]

Explores MAZE from the start cell and prints the end-of-run report: the caption
("探索終了" or "探索不能") on the first line, then the report text.

options:
  --algorithm A      search algorithm 0..3 (default 2)
  --turn-cost K      turn-cost mode -1..5 (default 1)
  --size WxH         maze size, 1..32 each (default: the size the file gives, else 32x32)
  --goal X,Y         a goal cell, 0..31 each; up to four, goals 2..4 repeat goal 1 when fewer
                     (default: the G cells of a drawing, 7,7 7,8 8,7 8,8 for a 16x16 binary,
                     else 16,16)
  --json             print one JSON object instead: outcome, steps, route_length, turns,
                     route_code, plans, final_cell, final_heading, report, cycle_stop
  --show-step-map    with --json, also step_map: the 1024 step map entries at the end
  -h, --help         show this help

exit status: 0 for either report, 2 for bad arguments or an unreadable maze file.
)";

}  // namespace

int ExploreCommand(const std::vector<std::string>& args) {
  std::string mazePath;
  ExploreOptions options;
  bool json = false, showStepMap = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kExploreHelp, stdout);
      return 0;
    } else if (TakeExploreOption(args, i, options)) {
      continue;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--show-step-map") {
      showStepMap = true;
    } else if (IsOption(a)) {
      throw UsageError("unknown option " + a);
    } else if (mazePath.empty()) {
      mazePath = a;
    } else {
      throw UsageError("only one maze file can be explored, got '" + a + "' too");
    }
  }
  if (mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli explore --help)");

  const LoadedMaze maze = LoadMaze(mazePath);
  const MazeValues values = ChooseMazeValues(maze, options.choice);
  Explorer explorer;
  const RunResult r = explorer.Run(maze.walls, values, options.algorithm, options.turnCost);

  if (!json) {
    std::cout << r.caption << '\n' << r.report << '\n';
    return 0;
  }
  std::string s = "{";
  s += "\"outcome\": " + JsonString(OutcomeName(r.outcome));
  s += ", \"steps\": " + std::to_string(r.steps);
  s += ", \"route_length\": " + std::to_string(r.routeLength);
  s += ", \"turns\": " + std::to_string(r.turns);
  s += ", \"route_code\": " + JsonString(RouteCodeHex(r.routeCode));
  s += ", \"plans\": " + std::to_string(r.plans);
  s += ", \"final_cell\": " + std::to_string(r.finalCell);
  s += ", \"final_heading\": " + std::to_string(r.finalHeading);
  s += ", \"report\": " + JsonString(r.report);
  s += std::string(", \"cycle_stop\": ") + (r.cycleStop ? "true" : "false");
  if (showStepMap) {
    s += ", \"step_map\": [";
    for (int i = 0; i < kCells; ++i) {
      if (i) s += ',';
      s += std::to_string(explorer.Engine().StepMap[i]);
    }
    s += ']';
  }
  s += "}\n";
  std::cout << s;
  return 0;
}

}  // namespace kelvaro::cli
