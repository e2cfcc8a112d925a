// kelvaro-cli render: the maze window's picture at the end of a run, or the mouse view at any step
// of a recorded run, drawn offscreen by the maze window's own drawing routines from the picture
// library.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/error_text.h"
#include "cli/help_format.h"
#include "cli/offscreen_gui.h"
#include "cli/robot_options.h"
#include "maze/maze_document.h"
#include "mouse/record_file.h"
#include "picture/maze_picture.h"
#include "picture/mouse_layers.h"
#include "picture/robot_picture.h"
#include "picture/run_picture.h"
#include "robot/firmware/robot_record.h"
#include "robot/robot_figure.h"
#include "robot/robot_file.h"
#include "robot/world.h"
#include "run/run_record_file.h"
#include "run/run_replay.h"

namespace kelvaro::cli {

namespace {

const char kRenderAbout[] =
    R"(Writes the 725x725 picture the desktop program's maze window shows at the end of a run: the maze
with S and the goal cells, and after a headless exploration the final shortest route in blue.
No display is needed.

With --route, it also draws the fast run over the walls the mouse knew at the end (unseen sides
count as walls), as explore reports it: "diagonal" in magenta through the side midpoints its
turns and diagonals pass, "orthogonal" in cyan along walls. With --no-run, the fast run the true
maze allows.

With --record, it draws instead what the mouse view window shows at a step of the recorded run
(kelvaro-cli explore --record writes one): the mouse, what it knew, the cells it had visited, the
route it was following and the route it aimed at. MAZE may then be left out; when given it must be
the maze the record was made on. A record of a mouse program's run (kelvaro-cli mouse --record)
is drawn as the desktop program's mouse view shows it: the program's cell colours, wall marks and
texts, the cells visited and the mouse, where step N is after the N-th command that moved or
turned the mouse. A record of a robot's run (kelvaro-cli robot --record) is drawn as the path its
axle drove up to tick N, with the robot there and its sensor rays out to the walls they meet.
)";

// "A:B:K" or "A:B": the steps A, A+K, ... up to B.
struct StepRange {
  // `last` is inclusive, but is drawn only when the stride lands on it: 0:10:5 means steps 0, 5
  // and 10, while 0:10:4 means 0, 4 and 8.
  int first = 0, last = 0, stride = 1;
};

StepRange ParseStepRange(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) throw UsageError("expected A:B or A:B:K, got '" + text + "'");
  // Looks for the optional third part. In "10:50:20" the colons are at 2 and 5, so the middle part
  // is the two characters from 3, "50", and the stride is "20". In "10:50" there is no second
  // colon: the middle part runs to the end and the stride stays 1.
  const size_t second = text.find(':', colon + 1);
  StepRange r;
  r.first = ParseInt(text.substr(0, colon));
  r.last = ParseInt(
      text.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1));
  if (second != std::string::npos) r.stride = ParseInt(text.substr(second + 1));
  // Past these three tests a range has 0 <= first <= last and a stride of at least 1. WriteFrames
  // relies on that when it divides by the stride to count frames. Whether the run has so many
  // steps is not known until the record is loaded, so ChosenSteps looks at that.
  if (r.first < 0) throw UsageError("the first step " + std::to_string(r.first) + " is below 0");
  if (r.last < r.first) throw UsageError("the range '" + text + "' runs backwards");
  if (r.stride < 1) throw UsageError("the stride " + std::to_string(r.stride) + " is below 1");
  return r;
}

// What the command line asked for, filled while parsing and only read afterwards. The optional
// fields tell "not given" from a real value: `step` may hold 0, which is the start of a run, while
// an empty `step` means the last step.
struct RenderArgs {
  std::string mazePath;
  std::string outPath;
  ExploreOptions options;
  bool stepMap = false;
  bool noRun = false;
  std::string recordPath;
  std::optional<int> step;
  std::optional<StepRange> steps;
  bool heatMap = false;
  std::optional<motion::RouteStyle> route;
  std::string profilePath;
  std::string robot;  // a preset or a robot file, for a robot run's record
};

motion::RouteStyle ParseRouteStyle(const std::string& text) {
  if (text == "orthogonal") return motion::RouteStyle::kOrthogonal;
  if (text == "diagonal") return motion::RouteStyle::kDiagonal;
  throw UsageError("expected orthogonal or diagonal, got '" + text + "'");
}

// The result refers into `runs`. A caller that passes a temporary has to copy the route within the
// same expression, as Render does by assigning it to its own `fastRun`.
const motion::FastRoute& OfStyle(const motion::FastRuns& runs, motion::RouteStyle style) {
  return style == motion::RouteStyle::kDiagonal ? runs.diagonal : runs.orthogonal;
}

// The files of the picture or the series against the files read, once the arguments are known to
// be good and before anything is drawn. `files` lives on while they are written: it holds a pipe
// open for its reader.
void CheckRenderFiles(const RenderArgs& args, IoGuard& files) {
  files.Input(InputKind::kMaze, "MAZE", args.mazePath);
  files.Input(InputKind::kRecord, "--record", args.recordPath);
  files.Input(InputKind::kProfile, "--profile", args.profilePath);
  // A preset is a name and not a file, so it is kept out of the comparison with the output.
  if (!IsRobotPreset(args.robot)) files.Input(InputKind::kRobot, "--robot", args.robot);
  // With --steps the output path is a pattern for many file names, so it is checked as one; only a
  // single picture may go to standard output.
  files.Output(args.steps ? OutputKind::kFramePattern : OutputKind::kFileOrStandardOutput, "-o",
               args.outPath);
  CheckFiles(files);
}

// Throws when the maze given beside a record (its walls as the run would see them) is not the one
// the record was made on.
void RefuseOtherMaze(const RenderArgs& args, const WallMap& walls, const WallMap& recorded) {
  // Only the first differing cell is reported, by its index in the wall map. The maps are compared
  // exactly, so callers must pass `walls` in the form the run recorded them; for a mouse program's
  // run that takes an extra step before the call.
  const auto differs = std::mismatch(walls.begin(), walls.end(), recorded.begin());
  if (differs.first != walls.end()) {
    throw UsageError(args.mazePath + " is not the maze " + args.recordPath + " was made on: cell " +
                     std::to_string(differs.first - walls.begin()) + " differs");
  }
}

// The steps to draw, from --step or --steps, within 0..last.
StepRange ChosenSteps(const RenderArgs& args, int last) {
  // Without --step or --steps the picture shows the end of the run, as a range of one step.
  StepRange range{last, last, 1};
  if (args.step) {
    // A single step outside the run is an error, while a series is only clipped at its end. With a
    // last step of 40, --step 50 is refused, but --steps 30:100:5 draws 30, 35 and 40.
    if (*args.step < 0 || *args.step > last)
      throw UsageError("--step " + std::to_string(*args.step) + " is outside 0.." +
                       std::to_string(last));
    range = {*args.step, *args.step, 1};
  } else if (args.steps) {
    range = *args.steps;
    if (range.first > last)
      throw UsageError("--steps starts at " + std::to_string(range.first) +
                       ", past the last step " + std::to_string(last));
    range.last = std::min(range.last, last);  // a range past the end stops at the last step
  }
  return range;
}

// Draws each chosen step with `draw` and writes it; a series as OUT-0000.png, OUT-0001.png, ...
// (one width for every run, as video tools number frames), then says how many were written, since
// frames of an earlier, longer series may still stand beside them.
void WriteFrames(const RenderArgs& args, const StepRange& range,
                 const std::function<void(QImage&, int)>& draw) {
  // Counts the first step too: for 0 to 10 with stride 4, 10 / 4 gives 2, plus 1 makes 3 frames,
  // at steps 0, 4 and 8.
  const int frames = (range.last - range.first) / range.stride + 1;
  // Tested before the files are checked and anything is drawn, so a refused series leaves no
  // frames behind. The range has been clipped to the run by now, so a huge B on a short run is
  // accepted.
  if (args.steps && frames > kMaxFrames) {
    throw UsageError("--steps would draw " + std::to_string(frames) + " frames, more than the " +
                     std::to_string(kMaxFrames) + " a series may have; give a stride (A:B:K)");
  }
  IoGuard files;
  CheckRenderFiles(args, files);
  const OffscreenGui gui;
  for (int frame = 0; frame < frames; ++frame) {
    // Each frame starts from a new picture, so nothing drawn for the step before shows through.
    QImage picture = NewMazePicture();
    draw(picture, range.first + frame * range.stride);
    const std::string path = args.steps ? FramePath(args.outPath, frame) : args.outPath;
    // A failed write ends the series at once; the frames written before it stay on disk.
    if (auto error = SavePng(picture, path)) throw std::runtime_error(*error);
  }
  // Only a series prints this line. A single picture may itself be going to standard output, where
  // extra text would spoil the PNG.
  if (args.steps) {
    std::cout << frames << (frames == 1 ? " frame" : " frames")
              << " written: " << FramePath(args.outPath, 0) << " to "
              << FramePath(args.outPath, frames - 1) << '\n';
  }
}

int RenderMouseRecord(const RenderArgs& args) {
  if (args.stepMap)
    throw UsageError("--step-map shows the built-in search's plans; " + args.recordPath +
                     " records a mouse program's run");
  // RenderRecord has loaded the file only far enough to learn its kind, so it is read again here
  // by the loader for mouse records.
  const mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(args.recordPath);
  if (!read.record) throw UsageError(read.error);
  const mouse::MouseRunRecord& record = *read.record;
  if (!args.mazePath.empty()) {
    MazeValues values;
    values.MazeWidth = record.width;
    values.MazeHeight = record.height;
    // The run saw the file's walls with the boundary of its size added.
    RefuseOtherMaze(args, mouse::MakeMouseMaze(LoadMaze(args.mazePath).walls, values).walls,
                    record.walls);
  }
  const std::vector<int32_t>& goals = record.goals;
  // A series of frames replays from the kept moments, not each frame from the first line.
  const mouse::RecordReplayer replayer(record);
  // The replayer counts steps in 64 bits and StepRange in int, so the last step is capped at the
  // largest int before the cast.
  const StepRange range = ChosenSteps(
      args,
      static_cast<int>(std::min<int64_t>(replayer.LastStep(), std::numeric_limits<int>::max())));
  // The callback captures the record and the replayer by reference; that holds because WriteFrames
  // makes all its calls before it returns.
  WriteFrames(args, range, [&](QImage& picture, int step) {
    const mouse::RecordMoment moment = replayer.At(step);
    DrawMouseProgramView(picture, moment.marks.walls(), record.walls, moment.marks, goals,
                         moment.pose, args.heatMap);
  });
  return 0;
}

std::string Millimetres(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", mm);
  return text;
}

int RenderRobotRecord(const RenderArgs& args) {
  if (args.stepMap || args.heatMap)
    throw UsageError(std::string(args.stepMap ? "--step-map" : "--heat-map") +
                     " draws what a mouse knew; " + args.recordPath + " records a robot's run");
  const robot::RobotRecordReadResult read = robot::LoadRobotRecord(args.recordPath);
  if (!read.record) throw UsageError(read.error);
  const robot::RobotRecord& record = *read.record;
  // The walls are compared as loaded, without the boundary that RenderMouseRecord adds for a mouse
  // program's maze.
  if (!args.mazePath.empty())
    RefuseOtherMaze(args, LoadMaze(args.mazePath).walls, record.head.walls);
  const std::vector<int32_t> goals(record.head.goals.begin(), record.head.goals.end());
  std::vector<RobotPose> poses;
  poses.reserve(record.ticks.size());
  // One pose per tick and in the same order, so a tick's number is also its index in `poses`.
  for (const robot::RobotRecordTick& t : record.ticks)
    poses.push_back({t.trace.x_mm, t.trace.y_mm, t.trace.heading_rad});
  // The robot's figure and its rays need the robot: --robot, else the record's when it is a
  // preset; without one, a marker at its pose.
  const std::string robotName = !args.robot.empty()                ? args.robot
                                : IsRobotPreset(record.head.robot) ? record.head.robot
                                                                   : std::string();
  // These two are set together or not at all, so the drawing callback tests only `figured` before
  // it uses both.
  std::optional<robot::RobotDescription> figured;
  std::optional<robot::MazeGeometry> geometry;
  if (!robotName.empty()) {
    Result<robot::RobotDescription> described = robot::LoadRobot(robotName);
    if (!described) throw UsageError(ErrorText(described.error()));
    // Worked out from the record's maze size, and before `described` is moved from below, since
    // the move takes its contents away.
    const robot::MazeDimensions dimensions =
        robot::DimensionsOf(*described, record.head.width, record.head.height);
    // The poses are in millimetres of the maze the robot ran in, so a robot with another cell size
    // would be drawn against walls that do not fit its path. The sizes must be equal exactly;
    // there is no tolerance.
    if (dimensions.cell_mm != record.head.cell_mm) {
      throw UsageError("--robot " + robotName + " has " + Millimetres(dimensions.cell_mm) +
                       " mm cells in this maze, the run had " + Millimetres(record.head.cell_mm) +
                       " mm: not the robot that ran");
    }
    figured = std::move(*described);
    geometry.emplace(record.head.walls, record.head.width, record.head.height, dimensions);
  }
  MazeDocument document;
  document.Walls = record.head.walls;
  const StepRange range = ChosenSteps(args, static_cast<int>(record.ticks.size()) - 1);
  WriteFrames(args, range, [&](QImage& picture, int tick) {
    DrawMaze(picture, document, goals);
    // The path up to and including the chosen tick: tick 0 gives one pose, tick 9 gives ten. Its
    // last pose is where the robot stands in the picture.
    const auto upTo = std::span(poses).first(static_cast<std::size_t>(tick) + 1);
    if (!figured) {
      DrawRobotRun(picture, upTo, record.head.cell_mm);
      return;
    }
    DrawRobotTrack(picture, upTo, record.head.cell_mm);
    const RobotPose& at = upTo.back();
    DrawRobotFigure(picture,
                    robot::FigureAt(*figured, *geometry, {at.x_mm, at.y_mm, at.heading_rad}),
                    record.head.cell_mm);
  });
  return 0;
}

int RenderRecord(const CLI::App& app, const RenderArgs& args) {
  for (const char* name :
       {"--algorithm", "--turn-cost", "--size", "--goal", "--no-run", "--route", "--profile"}) {
    // `count` tells whether the option was given at all, so one given with its default value is
    // refused too.
    if (app.count(name))
      throw UsageError(std::string(name) + " does not apply to --record: the record holds its run");
  }
  if (args.step && args.steps) throw UsageError("--step and --steps exclude each other");
  const RecordReadResult read = LoadRunRecord(args.recordPath);
  // The exploration loader comes first. When it cannot read the file but recognises its kind, the
  // file goes to the drawing function for that kind; any other failure is reported as the loader's
  // error. What follows deals with an exploration's record only.
  if (!read.record && read.kind == "mouse") return RenderMouseRecord(args);
  if (!read.record && read.kind == "robot") return RenderRobotRecord(args);
  if (!read.record) throw UsageError(read.error);
  if (!args.robot.empty()) throw UsageError("--robot draws the robot of a robot run's record");
  const RunRecord& record = *read.record;
  if (!args.mazePath.empty()) RefuseOtherMaze(args, LoadMaze(args.mazePath).walls, record.walls);
  // The pictures come from replaying the run, so a record whose replay turns out differently is
  // refused before anything is drawn; its frames would not show the recorded run. An empty text
  // means there is no difference.
  if (const std::string difference = ReplayDifference(record); !difference.empty())
    throw UsageError(args.recordPath + ": the record does not replay: " + difference);

  RunReplayer replayer(record);
  // The last step is held to the number of recorded cells as well as to the replayer's own last
  // step, whichever is smaller.
  const int last = std::min<int>(replayer.LastStep(), static_cast<int>(record.cells.size()));
  RunPictureLayers layers;
  layers.stepMap = args.stepMap;
  layers.heatMap = args.heatMap;
  WriteFrames(args, ChosenSteps(args, last), [&](QImage& picture, int step) {
    DrawRunMoment(picture, record, replayer.At(step), layers);
  });
  return 0;
}

int Render(const CLI::App& app, const RenderArgs& args) {
  RefuseExtras(app, "only one maze file can be drawn");
  if (args.outPath.empty()) throw UsageError("no output file given: -o OUT.png");
  // A recorded run leaves here, before the test for MAZE, because its record holds the walls and
  // MAZE is optional there. Everything below draws a maze file, which is why the options for
  // recorded runs are refused next.
  if (!args.recordPath.empty()) return RenderRecord(app, args);
  if (args.step || args.steps || args.heatMap || !args.robot.empty())
    throw UsageError(
        "--step, --steps, --heat-map and --robot draw a recorded run: give --record FILE");
  if (args.mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli render --help)");
  if (args.noRun && args.stepMap)
    throw UsageError("--step-map shows a run's step map and needs a run, not --no-run");
  if (!args.profilePath.empty() && !args.route)
    throw UsageError("--profile times the fast run --route draws: give --route too");
  const ProfileChoice profiles(args.profilePath);
  const ExploreOptions& options = args.options;
  const std::string& outPath = args.outPath;

  const LoadedMaze maze = LoadMaze(args.mazePath);
  const MazeSetup values = ChooseMazeValues(maze, options.choice);
  IoGuard files;
  CheckRenderFiles(args, files);
  const OffscreenGui gui;
  MazeDocument document;
  document.Walls = maze.walls;
  QImage picture = NewMazePicture();
  // The bottom layer. The route, the step numbers and the fast run are painted over it in that
  // order, so moving a call changes what covers what.
  DrawMaze(picture, document, values.Goal);
  const motion::MotionProfile profile = profiles.For(values);
  std::optional<motion::FastRoute> fastRun;
  // With no exploration there are no known walls, so the fast run is planned on the maze's true
  // walls. When there is one, `fastRun` is set after it, from what the mouse knew.
  if (args.noRun && args.route) {
    motion::FastRoutePlanner planner(profile);
    const motion::OpenSides sides =
        motion::OpenSides::FromWallsAsRun(maze.walls, values.MazeWidth, values.MazeHeight);
    fastRun = OfStyle(motion::PlanFastRuns(planner, sides, values.Goal), *args.route);
  }
  if (!args.noRun) {
    Explorer explorer;
    const RunResult r = explorer.Run(maze.walls, values, options.algorithm, options.turnCost);
    // What the desktop program adds when the planner ends the exploration; a run that found no
    // route leaves the maze as it is.
    if (r.outcome == RunResult::kComplete) {
      // A reference into `explorer`, which keeps the route and the step map after Run has
      // returned; `explorer` must live until both are drawn.
      const TAdachForm& engine = explorer.Engine();
      if (r.hasRoute) DrawRoute(picture, &engine.RouteBuf[r.routeIndex], kStartCell, kNorth, 1);
      // Does not depend on `hasRoute`: a completed exploration that found no route can still show
      // its step map.
      if (args.stepMap) {
        document.StepCounts = engine.StepMap;
        DrawStepMap(picture, document);
      }
    }
    // Outside the test for a complete run, so a fast run is looked for however the exploration
    // ended.
    if (args.route) fastRun = OfStyle(explorer.Times(maze.walls, profile).known, *args.route);
  }
  // Last, over the step numbers: a picture asked for a fast run shows it whole.
  if (fastRun && fastRun->found) DrawFastRun(picture, fastRun->moves, *args.route);
  // Finding no fast run is no failure: the picture is still written and the exit status stays 0.
  // The note goes to stderr because standard output may be carrying the PNG.
  if (fastRun && !fastRun->found) {
    std::cerr << "kelvaro-cli: no fast run reaches a goal "
              << (args.noRun ? "in the maze" : "over the walls the mouse knew") << "; none drawn\n";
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
  // Parsing and the command itself happen after this function has returned, while the options keep
  // references into these arguments. The callbacks and the returned action share ownership, so the
  // arguments live as long as any of them.
  auto args = std::make_shared<RenderArgs>();
  app->add_option("MAZE", args->mazePath);
  AddOption(*app, "-o,--output", args->outPath, FileName(), "FILE",
            "the PNG file to write (required); '-' for standard output");
  AddExploreOptions(
      *app, args->options, "maze size, as explore chooses it",
      "a goal cell, or X,Y,WxH a rectangle of them; any number, as explore chooses them");
  app->add_flag("--step-map", args->stepMap,
                "also print the step numbers the last flood left, as the desktop program\n"
                "does when its run settings ask for the step map; with --record, those of\n"
                "the plan the mouse was following at the step");
  app->add_flag("--no-run", args->noRun, "draw the maze alone, without exploring");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "draw a step of the run recorded in FILE (by explore, mouse or robot --record)");
  // ParseInt is used in the check and again in the callback that stores the number. Whether the
  // step lies within the run is tested later, by ChosenSteps.
  app->add_option_function<std::string>(
         "--step", [args](const std::string& text) { args->step = ParseInt(text); },
         "with --record, the step to draw (default: the last)")
      ->check(Checked<int>(ParseInt))
      ->option_text("N");
  app->add_option_function<std::string>(
         "--steps", [args](const std::string& text) { args->steps = ParseStepRange(text); },
         "with --record, the steps A, A+K, ... up to B (K 1 when left out), each to\n"
         "OUT-0000.png, OUT-0001.png, ... in the order drawn, at most 10000 frames;\n"
         "prints how many were written")
      ->check(Checked<StepRange>(ParseStepRange))
      ->option_text("A:B[:K]");
  app->add_flag("--heat-map", args->heatMap,
                "with --record, tint each cell by how often the mouse had entered it");
  AddOption(*app, "--route", args->route, ParseRouteStyle, "STYLE",
            "also draw the fast run: diagonal (magenta, through side midpoints) or\n"
            "orthogonal (cyan, along walls)");
  AddOption(*app, "--profile", args->profilePath, FileName(), "FILE",
            "with --route, the motion profile (TOML) the fast run is timed by (default:\n"
            "the half-size preset for a maze wider or taller than 16 cells, else classic)");
  AddOption(*app, "--robot", args->robot, FileName(), "FILE|classic|half",
            "with a robot run's --record, the robot drawn with its sensor rays (default:\n"
            "the record's robot when it is a preset; else only a marker at its pose)");
  // Run only after parsing, when `args` has been filled; the tests of how options combine are
  // therefore in Render and not here.
  return {app, [app, args] { return Render(*app, *args); }};
}

}  // namespace kelvaro::cli
