// kelvaro-cli render: the maze window's picture at the end of a run, drawn offscreen by the
// desktop program's own drawing routines.
#include <memory>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/offscreen_gui.h"
#include "maze/maze_document.h"
#include "ui/maze_drawing.h"

namespace kelvaro::cli {

namespace {

const char kRenderAbout[] =
    R"(Writes the 725x725 picture the desktop program's maze window shows at the end of a run: the maze
with S and the goal cells, and after a headless exploration the final shortest route in blue.
No display is needed.
)";

struct RenderArgs {
  std::string mazePath;
  std::string outPath;
  ExploreOptions options;
  bool stepMap = false;
  bool noRun = false;
};

int Render(const CLI::App& app, const RenderArgs& args) {
  RefuseExtras(app, "only one maze file can be drawn");
  if (args.mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli render --help)");
  if (args.outPath.empty()) throw UsageError("no output file given: -o OUT.png");
  if (args.noRun && args.stepMap)
    throw UsageError("--step-map shows a run's step map and needs a run, not --no-run");
  const ExploreOptions& options = args.options;
  const std::string& outPath = args.outPath;

  RefuseSameFile(args.mazePath, outPath);
  const LoadedMaze maze = LoadMaze(args.mazePath);
  const MazeValues values = ChooseMazeValues(maze, options.choice);
  CheckOutput(outPath);
  const OffscreenGui gui;
  MazeDocument document;
  document.Walls = maze.walls;
  QImage picture = NewMazePicture();
  DrawMaze(picture, document, values.Goal);
  if (!args.noRun) {
    Explorer explorer;
    const RunResult r = explorer.Run(maze.walls, values, options.algorithm, options.turnCost);
    // What the desktop program adds when the planner ends the exploration; a run that found no
    // route leaves the maze as it is.
    if (r.outcome == RunResult::kComplete) {
      const TAdachForm& engine = explorer.Engine();
      if (r.hasRoute) DrawRoute(picture, &engine.RouteBuf[r.routeIndex], kStartCell, kNorth, 1);
      if (args.stepMap) {
        document.StepCounts = engine.StepMap;
        DrawStepMap(picture, document);
      }
    }
  }
  if (auto error = SavePng(picture, outPath)) throw std::runtime_error(*error);
  return 0;
}

}  // namespace

Command AddRenderCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("render");
  DescribeCommand(
      *app, "draw the maze window's picture after a headless exploration", kRenderAbout,
      R"(exit status: 0 when written; 2 for bad arguments or an unreadable maze; 1 when the PNG cannot be
written.
)");
  auto args = std::make_shared<RenderArgs>();
  app->add_option("MAZE", args->mazePath);
  AddOption(*app, "-o,--output", args->outPath, FileName(), "FILE",
            "the PNG file to write (required)");
  AddExploreOptions(*app, args->options, "maze size, as explore chooses it",
                    "a goal cell, up to four, as explore chooses them");
  app->add_flag("--step-map", args->stepMap,
                "also print the step numbers the last flood left, as the desktop program\n"
                "does when its run settings ask for the step map");
  app->add_flag("--no-run", args->noRun, "draw the maze alone, without exploring");
  return {app, [app, args] { return Render(*app, *args); }};
}

}  // namespace kelvaro::cli
