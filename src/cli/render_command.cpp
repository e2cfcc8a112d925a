// kelvaro-cli render: the maze window's picture at the end of a run, drawn offscreen by the
// maze window's own drawing routines from the picture library.
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/offscreen_gui.h"
#include "maze/maze_document.h"
#include "picture/maze_picture.h"

namespace kelvaro::cli {

namespace {

const char kRenderHelp[] = R"(usage: kelvaro-cli render MAZE -o OUT.png [options]

Writes the 725x725 picture the desktop program's maze window shows at the end of a run: the maze
with S and the goal cells, and after a headless exploration the final shortest route in blue.
No display is needed.

options:
  -o, --output FILE  the PNG file to write (required)
  --algorithm A      search algorithm 0..3 (default 2)
  --turn-cost K      turn-cost mode -1..5 (default 1)
  --size WxH         maze size, as explore chooses it
  --goal X,Y         a goal cell, up to four, as explore chooses them
  --step-map         also print the step numbers the last flood left, as the desktop program
                     does when its run settings ask for the step map
  --no-run           draw the maze alone, without exploring
  -h, --help         show this help

exit status: 0 when written; 2 for bad arguments or an unreadable maze; 1 when the PNG cannot be
written.
)";

}  // namespace

int RenderCommand(const std::vector<std::string>& args) {
  std::string mazePath, outPath;
  ExploreOptions options;
  bool stepMap = false, run = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kRenderHelp, stdout);
      return 0;
    } else if (a == "-o" || a == "--output") {
      outPath = OptionValue(args, i);
      if (outPath.empty()) throw UsageError(a + " needs a file name");
    } else if (TakeExploreOption(args, i, options)) {
      continue;
    } else if (a == "--step-map") {
      stepMap = true;
    } else if (a == "--no-run") {
      run = false;
    } else if (IsOption(a)) {
      throw UsageError("unknown option " + a);
    } else if (mazePath.empty()) {
      mazePath = a;
    } else {
      throw UsageError("only one maze file can be drawn, got '" + a + "' too");
    }
  }
  if (mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli render --help)");
  if (outPath.empty()) throw UsageError("no output file given: -o OUT.png");
  if (!run && stepMap)
    throw UsageError("--step-map shows a run's step map and needs a run, not --no-run");

  const LoadedMaze maze = LoadMaze(mazePath);
  const MazeValues values = ChooseMazeValues(maze, options.choice);
  const OffscreenGui gui;
  MazeDocument document;
  document.Walls = maze.walls;
  QImage picture = NewMazePicture();
  DrawMaze(picture, document, values.Goal);
  if (run) {
    Explorer explorer;
    const RunResult r = explorer.Run(maze.walls, values, options.algorithm, options.turnCost);
    // What the desktop program adds when the planner ends the exploration; a run that found no
    // route leaves the maze as it is.
    if (r.outcome == RunResult::kComplete) {
      const TAdachForm& engine = explorer.Engine();
      if (r.hasRoute) DrawRoute(picture, &engine.RouteBuf[r.routeIndex], kStartCell, kNorth, 1);
      if (stepMap) {
        document.StepCounts = engine.StepMap;
        DrawStepMap(picture, document);
      }
    }
  }
  if (auto error = SavePng(picture, outPath)) throw std::runtime_error(*error);
  return 0;
}

}  // namespace kelvaro::cli
