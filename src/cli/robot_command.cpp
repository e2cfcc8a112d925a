// kelvaro-cli robot: one run of a robot's own firmware in the simulated robot on one maze,
// headless.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/contest_report.h"
#include "cli/error_text.h"
#include "cli/help_format.h"
#include "cli/json_output.h"
#include "cli/robot_options.h"
#include "cli/terminal_text.h"
#include "files/safe_writer.h"
#include "mouse/interrupt_watch.h"
#include "robot/firmware/robot_record.h"
#include "robot/firmware/robot_run.h"
#include "robot/firmware/robot_sheet.h"
#include "robot/robot_file.h"

namespace kelvaro::cli {

namespace {

using robot::FirmwareOutcome;

const char kRobotAbout[] =
    R"(kelvaro-cli robot MAZE --firmware FILE.so [options]

Runs FILE.so, a robot's firmware built against kelvaro/robot_hal.h, in the simulated robot in
MAZE: one 1 ms tick of the world per kelvaro_wait_tick, until the firmware returns, ends, crashes,
stops waiting for ticks, or the simulated time limit. The firmware runs in a process of its own;
what it prints goes to stderr. The report gives the outcome, the simulated time, when the robot's
axle first stood in a goal cell, its collisions and the distance it drove, and the contest sheet
(--rules): a run leaves the start cell and ends in a goal cell, timed by the simulated clock; a
run over cells entered before it is a fast run; a collision is a touch when the rules say so.
)";

// The statuses here follow from how Robot leaves: it returns 0, throws UsageError for what the
// user gave wrongly, or throws std::runtime_error when the record cannot be opened or committed.
// Change the text and the throws together.
const char kRobotFooter[] =
    R"(Outcomes: returned, time limit, exited, crashed, aborted, no tick, stopped.

The same maze, robot, firmware and seed give the same run bit for bit (trace_hash).

exit status: 0 when the run was made, whatever its outcome; 2 for bad arguments, an unreadable
maze or robot file, or a firmware that cannot be loaded; 1 when the record cannot be written.
)";

// The initial values are what a run uses when an option is absent, and the help text in
// AddRobotCommand repeats them. An empty string means the option was not given, which Robot tests
// for the maze, firmware, rules and record.
struct RobotArgs {
  std::string mazePath;
  std::string firmware;
  std::string robot = "classic";
  MazeChoice choice;
  std::string recordPath;
  std::uint64_t seed = 0;
  double timeLimit = 600;
  std::string rules;
  bool json = false;
};

// Values print with a fixed count of decimals, so Fixed(12.3456, 3) gives 12.346. snprintf cuts a
// number too long for the buffer instead of overrunning it.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A negative index stands for no cell, and it is tested before CellX and CellY take the index
// apart.
std::string CellText(int cell) {
  return cell < 0 ? "outside the maze"
                  : std::to_string(CellX(cell)) + "," + std::to_string(CellY(cell));
}

// The default covers west and any other value, so callers can build a std::string from the result
// without a null check.
const char* SideName(std::uint8_t side) {
  switch (side) {
    case kNorth:
      return "north";
    case kEast:
      return "east";
    case kSouth:
      return "south";
    default:
      return "west";
  }
}

// The kind decides which fields are read: post_x and post_y for a post, side and cell for a wall.
std::string ObstacleText(const robot::Obstacle& what) {
  if (what.kind == robot::Obstacle::Kind::kPost)
    return "the post at corner " + std::to_string(what.post_x) + "," + std::to_string(what.post_y);
  return "the " + std::string(SideName(what.side)) + " wall of cell " + CellText(what.cell);
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// A heading as a compass of the maze's frame: 0 east, 90 north, in 0..360.
double HeadingDegrees(double radians) {
  // fmod keeps the sign of its first operand, so a negative remainder needs a full turn added: -90
  // stays -90 and becomes 270, while 450 gives 90 at once.
  const double degrees = std::fmod(Degrees(radians), 360.0);
  return degrees < 0 ? degrees + 360 : degrees;
}

// The readable form of the facts that ReportJson gives as JSON. Numbers are rounded here for
// reading, whereas the JSON carries them unrounded.
std::string ReportText(const robot::RobotRunFacts& r) {
  std::ostringstream out;
  out << "outcome: " << robot::OutcomeName(r.end.outcome) << " (the firmware "
      << robot::DescribeEnd(r.end) << ")\n";
  out << "simulated time: " << Fixed(r.seconds(), 3) << " s (" << r.ticks << " ticks)\n";
  // A tick is 1 ms, so tick 12345 prints as 12.345 s. The test is whether goalTick holds a value,
  // not whether it is nonzero, so a goal at tick 0 would still count as reached.
  out << "goal: "
      << (r.goalTick ? "reached at " + Fixed(static_cast<double>(*r.goalTick) / 1000, 3) + " s"
                     : std::string("not reached"))
      << "\n";
  out << "collisions: " << r.collisions.size();
  // front() on an empty vector is undefined, so a run without collisions prints just the count 0.
  if (!r.collisions.empty()) {
    const robot::Collision& c = r.collisions.front();
    out << ", the first at " << Fixed(c.time_s, 4) << " s against " << ObstacleText(c.what)
        << ", the robot at (" << Fixed(c.where.x_mm, 1) << ", " << Fixed(c.where.y_mm, 1)
        << ") mm heading " << Fixed(HeadingDegrees(c.where.heading_rad), 1) << " deg";
  }
  out << "\n";
  out << "distance: " << Fixed(r.distance_mm, 1) << " mm\n";
  out << "final: cell " << CellText(r.finalCell) << ", (" << Fixed(r.finalPose.x_mm, 1) << ", "
      << Fixed(r.finalPose.y_mm, 1) << ") mm heading "
      << Fixed(HeadingDegrees(r.finalPose.heading_rad), 1) << " deg\n";
  out << "trace hash: " << robot::TraceHashText(r.traceHash) << "\n";
  return out.str();
}

// A cell outside the maze becomes null, so a reader never meets a negative coordinate made from a
// negative index.
Json CellJson(int cell) {
  return cell < 0 ? Json(nullptr) : Json::array({CellX(cell), CellY(cell)});
}

// The keys are the same for every outcome; those that do not apply hold null rather than being
// left out. Robot adds the contest key afterwards.
Json ReportJson(const robot::RobotRunFacts& r) {
  Json first = nullptr;
  if (!r.collisions.empty()) {
    const robot::Collision& c = r.collisions.front();
    const bool post = c.what.kind == robot::Obstacle::Kind::kPost;
    // A post has no cell or side and a wall has no post, so the fields of the other kind are null.
    first = Json{{"time_s", c.time_s},
                 {"x_mm", c.where.x_mm},
                 {"y_mm", c.where.y_mm},
                 {"heading_deg", HeadingDegrees(c.where.heading_rad)},
                 {"obstacle", post ? "post" : "wall"},
                 {"cell", post ? Json(nullptr) : CellJson(c.what.cell)},
                 {"side", post ? Json(nullptr) : Json(SideName(c.what.side))},
                 {"post", post ? Json::array({c.what.post_x, c.what.post_y}) : Json(nullptr)}};
  }
  // The signal is given for a crash or an abort and the exit code for an exit; for other outcomes
  // both are null, so a 0 there is not mistaken for a real value.
  const bool signalled =
      r.end.outcome == FirmwareOutcome::kCrashed || r.end.outcome == FirmwareOutcome::kAborted;
  return Json{
      {"outcome", robot::OutcomeName(r.end.outcome)},
      {"message", "the firmware " + robot::DescribeEnd(r.end)},
      {"signal", signalled ? Json(r.end.signal) : Json(nullptr)},
      {"exit_code", r.end.outcome == FirmwareOutcome::kExited ? Json(r.end.code) : Json(nullptr)},
      {"ticks", r.ticks},
      {"time_s", r.seconds()},
      {"reached_goal", r.goalTick.has_value()},
      {"goal_time_s", r.goalTick ? Json(static_cast<double>(*r.goalTick) / 1000) : Json(nullptr)},
      {"collisions", r.collisions.size()},
      {"first_collision", first},
      {"distance_mm", r.distance_mm},
      {"final_cell", CellJson(r.finalCell)},
      {"final_pose", Json{{"x_mm", r.finalPose.x_mm},
                          {"y_mm", r.finalPose.y_mm},
                          {"heading_deg", HeadingDegrees(r.finalPose.heading_rad)}}},
      {"trace_hash", robot::TraceHashText(r.traceHash)}};
}

// Arguments are checked first, then the maze is read, the files are checked and the robot is
// loaded; after that the record is opened and the firmware run. The record is committed before the
// report is printed, so a failed commit leaves stdout empty. The firmware's outcome does not
// change the returned 0.
int Robot(const CLI::App& app, const RobotArgs& args) {
  RefuseExtras(app, "robot takes one maze");
  if (args.mazePath.empty()) throw UsageError("no maze file given (see kelvaro-cli robot --help)");
  if (args.firmware.empty())
    throw UsageError("no firmware given: --firmware FILE.so (see kelvaro-cli robot --help)");
  const RulesChoice rules = args.rules.empty() ? RulesChoice() : RulesChoice(args.rules);
  const LoadedMaze loaded = LoadMaze(args.mazePath);
  const MazeSetup values = ChooseMazeValues(loaded, args.choice);
  // The guard collects the files this run reads and writes, and CheckFiles must see them before
  // SafeWriter::Open touches the record path. The rules are resolved earlier because rules.file is
  // one of them.
  IoGuard files;
  files.Input(InputKind::kMaze, "MAZE", args.mazePath);
  files.Input(InputKind::kFirmware, "--firmware", args.firmware);
  files.Input(InputKind::kRules, "--rules", rules.file);
  // A preset is a name and not a path, so it is kept out of the file check.
  if (!IsRobotPreset(args.robot)) files.Input(InputKind::kRobot, "--robot", args.robot);
  files.Output(OutputKind::kFile, "--record", args.recordPath);
  CheckFiles(files);

  Result<robot::RobotDescription> description = robot::LoadRobot(args.robot);
  if (!description) throw UsageError(ErrorText(description.error()));

  const robot::RobotMaze maze = robot::RobotMazeOf(loaded.walls, values);

  robot::RobotRunOptions options;
  options.seed = args.seed;
  // Rounding matters because decimal seconds are seldom exact in binary: 1.005 times 1000 comes
  // out just under 1005, and truncation would lose a tick. The least limit, 0.001, gives 1 tick.
  options.limits.timeLimitTicks = std::llround(args.timeLimit * 1000);
  // Firmware output goes to stderr so that stdout holds nothing but the report, which keeps --json
  // parseable. The length is passed because a string_view need not end in a null byte.
  options.output = [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stderr); };
  // The watch is installed before the run so that an interrupt during it is seen by the stop
  // callback below.
  mouse::InterruptWatch::Install();
  options.stop = [] { return mouse::InterruptWatch::Received() != 0; };

  // The record goes to its file as the run goes; a run that does not start leaves no file.
  std::optional<SafeWriter> recordFile;
  // The writer's callback refers to recordFile, so recordFile is declared first and destroyed
  // last. Both are filled together or not at all, which lets the later test of recordFile stand
  // for both.
  std::optional<robot::RobotRecordWriter> recordWriter;
  if (!args.recordPath.empty()) {
    Result<SafeWriter> opened = SafeWriter::Open(args.recordPath);
    if (!opened) throw std::runtime_error(ErrorText(opened.error()));
    recordFile.emplace(std::move(*opened));
    // A failed write is kept by the writer and reported at the commit.
    recordWriter.emplace(
        [&](std::string_view bytes) { (void)recordFile->Write(bytes); },
        robot::RobotRecordHead{maze.width, maze.height, maze.goals, maze.walls,
                               robot::DimensionsOf(*description, maze.width, maze.height).cell_mm,
                               description->name, args.firmware, args.seed});
    // The callback holds references to locals of this function, so options must not be used after
    // it returns. Without --record no callback is set here.
    options.onTick = [&](const robot::TraceRecord& trace, const robot::Actuators& drive) {
      recordWriter->Tick(trace, drive);
    };
  }

  auto ran = robot::RunRobot(maze, *description, args.firmware, options);
  // An Error here means there are no facts to report, so it is thrown before std::get reads them.
  // The throw also leaves the record uncommitted.
  if (auto* error = std::get_if<Error>(&ran)) throw UsageError(ErrorText(*error));
  // This comes before End and Commit, so the partial record of an interrupted run is never
  // committed.
  if (mouse::InterruptWatch::Received()) {
    recordFile.reset();  // the record of a run cut short is not kept
    mouse::InterruptWatch::ExitAsSignalled();
  }
  const robot::RobotRunFacts& facts = std::get<robot::RobotRunFacts>(ran);
  if (recordFile) {
    // End passes its bytes through recordFile->Write, so it must come before Commit. The cast is
    // needed because braces refuse to narrow size_t to a signed type.
    recordWriter->End({facts.end.outcome, facts.ticks,
                       static_cast<std::int64_t>(facts.collisions.size()), facts.traceHash});
    if (auto committed = recordFile->Commit(); !committed)
      throw std::runtime_error(ErrorText(committed.error()));
  }
  const motion::ContestSheet sheet = robot::RobotSheet(facts, maze, rules.rules);
  if (args.json) {
    Json report = ReportJson(facts);
    report["contest"] = ContestJson(sheet);
    std::cout << JsonLine(report) << '\n';
  } else {
    std::cout << ReportText(facts) << "\n" << ContestText(sheet);
  }
  return 0;
}

}  // namespace

// The options write into args while the command line is parsed, after this function has returned.
// The shared pointer captured by the returned callable keeps args alive until then and through the
// run.
Command AddRobotCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("robot");
  DescribeCommand(*app, "run a robot's own firmware in the simulated robot, headless", kRobotAbout,
                  kRobotFooter);
  auto args = std::make_shared<RobotArgs>();
  // MAZE and --firmware are not marked as required to the parser; Robot tests for empty strings
  // and gives its own messages.
  app->add_option("MAZE", args->mazePath);
  AddOption(*app, "--firmware", args->firmware, FileName(), "FILE",
            "the firmware, a shared library with kelvaro_robot_main (required)");
  AddOption(*app, "--robot", args->robot, FileName(), "FILE",
            "the robot: a robot file (TOML), or the preset classic or half\n"
            "(default classic)");
  AddMazeChoiceOptions(*app, args->choice, "maze size, 1..32 each (default: as explore chooses it)",
                       "a goal cell, or X,Y,WxH a rectangle of them; any number (default: "
                       "as\nexplore chooses them)");
  AddOption(*app, "--seed", args->seed, ParseSeed, "N",
            "the sensors' noise, 0..18446744073709551615 (default 0)");
  AddOption(*app, "--time-limit", args->timeLimit, ParseTimeLimit, "SECONDS",
            "simulated time the run may last, 0.001 to 86400 (default 600)");
  AddOption(*app, "--record", args->recordPath, FileName(), "FILE",
            "write every tick to FILE as JSON Lines: pose, wheel speeds, motor voltages\n"
            "and sensor readings (about 250 bytes a tick)");
  AddRulesOption(*app, args->rules);
  app->add_flag("--json", args->json,
                "print one JSON object: outcome, message, signal, exit_code, ticks, time_s,\n"
                "reached_goal, goal_time_s, collisions, first_collision, distance_mm,\n"
                "final_cell, final_pose, trace_hash, contest");
  return {app, [app, args] { return Robot(*app, *args); }};
}

}  // namespace kelvaro::cli
