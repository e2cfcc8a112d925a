// kelvaro-cli check: the contest rules over one maze or many, each with what breaks it. It
// reports; a maze that breaks a rule is no error.
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/json_output.h"
#include "maze/maze_check.h"

namespace kelvaro::cli {

namespace {

// Judges each named maze by the contest rules and prints one report per maze to standard output,
// as text or as a line of JSON. AddCheckCommand binds the options to a shared CheckArgs and
// returns the action to run after parsing. That action, Check, looks over the arguments, builds a
// CheckedMaze for each path through CheckOne, and passes the finished list to PrintText or
// PrintJson. A broken rule is only data in the result and leaves the exit status at 0, while bad
// arguments and unreadable files leave as exceptions.
struct CheckArgs {
  std::vector<std::string> mazePaths;
  MazeChoice choice;
  bool json = false;
};

// Holds what both printers need, so the LoadedMaze can go as soon as CheckOne returns.
struct CheckedMaze {
  std::string path;
  MazeSetup values;
  std::vector<int> goalArea;
  MazeCheck check;
};

// These names go into the JSON report, so changing one changes what its readers see. The switch
// has no default, which lets a compiler that warns about unhandled enumerators point here when a
// rule is added.
const char* RuleName(MazeRule rule) {
  switch (rule) {
    case MazeRule::kClosedBoundary:
      return "closed-boundary";
    case MazeRule::kEveryCellReachable:
      return "every-cell-reachable";
    case MazeRule::kStartOpenNorthOnly:
      return "start-open-north-only";
    case MazeRule::kGoalOneEntrance:
      return "goal-one-entrance";
    case MazeRule::kGoalCentreOpen:
      return "goal-centre-open";
    case MazeRule::kPostsHaveWalls:
      return "posts-have-walls";
    case MazeRule::kNoWallFollower:
      return "no-wall-follower";
  }
  return "";
}

// Anything but north, east or south comes out as "W", so the argument has to be one single side
// and not a combination of them.
const char* SideName(uint8_t side) {
  switch (side) {
    case kNorth:
      return "N";
    case kEast:
      return "E";
    case kSouth:
      return "S";
    default:
      return "W";
  }
}

const char* HandName(Hand hand) { return hand == Hand::kLeft ? "left" : "right"; }

std::string CellText(int cell) {
  return "(" + std::to_string(CellX(cell)) + "," + std::to_string(CellY(cell)) + ")";
}

// The steps depend on each other: the size and goals come from the file and the options together,
// the goal area from those values, and the check from all of them. A UsageError from loading or
// choosing passes straight through and ends the command.
CheckedMaze CheckOne(const std::string& path, const MazeChoice& choice) {
  const LoadedMaze maze = LoadMaze(path);
  CheckedMaze checked;
  checked.path = path;
  checked.values = ChooseMazeValues(maze, choice);
  // The rules and both reports use this area and not values.Goal, which can list other cells.
  checked.goalArea = CheckedGoalArea(checked.values);
  checked.check =
      CheckMaze(maze.walls, checked.values.MazeWidth, checked.values.MazeHeight, checked.goalArea);
  return checked;
}

// Words what a failed rule lists; PrintText calls it only when the rule did not pass. The result
// is empty when the rule lists no cells, walls or posts.
std::string FaultText(const RuleResult& r) {
  std::ostringstream out;
  // For this rule the cells are a follower's walk and not places at fault, so it gets a sentence
  // of its own and returns early.
  if (r.rule == MazeRule::kNoWallFollower) {
    for (size_t i = 0; i < r.hands.size(); ++i)
      out << (i ? " and " : "") << HandName(r.hands[i]) << "-hand";
    // The length is one less than the number of cells listed: with both hands and 41 cells the
    // text is "left-hand and right-hand followers reach the goal (the left-hand one in 40 cells)".
    // The first hand is read without a test, so a failed result must carry at least one hand and
    // one cell.
    out << " follower" << (r.hands.size() > 1 ? "s reach" : " reaches") << " the goal (the "
        << HandName(r.hands[0]) << "-hand one in " << r.cells.size() - 1 << " cells)";
    return out.str();
  }
  if (!r.cells.empty()) {
    out << r.cells.size() << (r.cells.size() == 1 ? " cell" : " cells");
    for (int cell : r.cells) out << ' ' << CellText(cell);
  }
  if (!r.walls.empty()) {
    // At the start cell an entry can be an opening where a wall belongs, hence "sides" for that
    // rule.
    out << (r.rule == MazeRule::kStartOpenNorthOnly ? "sides" : "walls");
    for (const CellSide& w : r.walls)
      out << ' ' << CellText(CellIndex(w.x, w.y)) << SideName(w.side);
  }
  if (!r.posts.empty()) {
    out << r.posts.size() << (r.posts.size() == 1 ? " post" : " posts");
    for (const Post& p : r.posts) out << " (" << p.x << ',' << p.y << ')';
  }
  return out.str();
}

const char* RuleText(MazeRule rule) {
  switch (rule) {
    case MazeRule::kClosedBoundary:
      return "the boundary is closed";
    case MazeRule::kEveryCellReachable:
      return "every cell can be reached from the start";
    case MazeRule::kStartOpenNorthOnly:
      return "the start cell is open only to the north";
    case MazeRule::kGoalOneEntrance:
      return "the goal area has no walls inside and one entrance";
    case MazeRule::kGoalCentreOpen:
      return "the posts inside the goal area have no wall";
    case MazeRule::kPostsHaveWalls:
      return "every other post has a wall";
    case MazeRule::kNoWallFollower:
      return "no wall follower reaches the goal";
  }
  return "";
}

void PrintText(const CheckedMaze& m) {
  std::cout << m.path << ": " << m.values.MazeWidth << 'x' << m.values.MazeHeight << ", goal area";
  for (int cell : m.goalArea) std::cout << ' ' << CellText(cell);
  std::cout << '\n';
  for (const RuleResult& r : m.check.rules) {
    // The number is the enumerator's own value, here and in the JSON, so renumbering MazeRule
    // would change both outputs and part them from the numbered list in the help text.
    std::cout << "  " << static_cast<int>(r.rule) << ' ' << (r.pass ? "pass" : "FAIL") << "  "
              << RuleText(r.rule);
    if (!r.pass) std::cout << ": " << FaultText(r);
    std::cout << '\n';
  }
  const MazeFigures& f = m.check.figures;
  // The figures are printed as item 8 with "info" because they have no pass or fail; the JSON
  // report gives them as keys of the maze object instead of an entry in "rules".
  std::cout << "  8 info  shortest route ";
  // A negative length stands for no route at all, and the count of routes is then left out.
  if (f.shortestRoute < 0) {
    std::cout << "none";
  } else {
    std::cout << f.shortestRoute << " cells (" << f.shortestRoutes
              << (f.shortestRoutes == 1 ? " route)" : " routes)");
  }
  std::cout << ", " << f.deadEnds << " dead ends, longest straight " << f.longestStraight
            << " cells\n";
}

Json CellJson(int cell) { return Json::array({CellX(cell), CellY(cell)}); }

void PrintJson(const CheckedMaze& m) {
  Json report;
  report["maze"] = m.path;
  report["width"] = m.values.MazeWidth;
  report["height"] = m.values.MazeHeight;
  // Set as an array first so that an empty list still prints as [] and not null; the lists inside
  // each rule are started the same way.
  report["goal_area"] = Json::array();
  for (int cell : m.goalArea) report["goal_area"].push_back(CellJson(cell));
  report["pass"] = m.check.AllPass();
  report["rules"] = Json::array();
  for (const RuleResult& r : m.check.rules) {
    Json rule;
    rule["rule"] = static_cast<int>(r.rule);
    rule["name"] = RuleName(r.rule);
    rule["pass"] = r.pass;
    rule["cells"] = Json::array();
    for (int cell : r.cells) rule["cells"].push_back(CellJson(cell));
    rule["walls"] = Json::array();
    for (const CellSide& w : r.walls)
      rule["walls"].push_back(Json::array({w.x, w.y, SideName(w.side)}));
    rule["posts"] = Json::array();
    for (const Post& p : r.posts) rule["posts"].push_back(Json::array({p.x, p.y}));
    // Only this rule has a "hands" key, so a reader of the JSON must not expect it in the others.
    if (r.rule == MazeRule::kNoWallFollower) {
      rule["hands"] = Json::array();
      for (Hand hand : r.hands) rule["hands"].push_back(HandName(hand));
    }
    report["rules"].push_back(rule);
  }
  const MazeFigures& f = m.check.figures;
  report["shortest_route"] = f.shortestRoute < 0 ? Json(nullptr) : Json(f.shortestRoute);
  report["shortest_routes"] = f.shortestRoutes;
  report["dead_ends"] = f.deadEnds;
  report["longest_straight"] = f.longestStraight;
  std::cout << JsonLine(report) << '\n';
}

int Check(const CLI::App& app, const CheckArgs& args) {
  // Comes before the test for missing files, so a mistyped option given without a maze is reported
  // by its name.
  RefuseExtras(app, "check takes maze files only");
  if (args.mazePaths.empty()) throw UsageError("no maze file given (see kelvaro-cli check --help)");
  // Only inputs are registered, since the reports go to standard output.
  IoGuard files;
  for (const std::string& path : args.mazePaths) files.Input(InputKind::kMaze, "MAZE", path);
  CheckFiles(files);
  // Every maze is read before the first report, so a bad name costs no half report.
  std::vector<CheckedMaze> checked;
  // A path given twice is checked and reported twice, and reports keep the order of the arguments.
  for (const std::string& path : args.mazePaths) checked.push_back(CheckOne(path, args.choice));
  for (const CheckedMaze& m : checked) args.json ? PrintJson(m) : PrintText(m);
  return 0;
}

}  // namespace

Command AddCheckCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("check");
  DescribeCommand(
      *app, "check mazes against the contest rules",
      R"(Checks each MAZE against the rules of a contest maze and prints, for each rule, pass or FAIL
with the cells, walls (cell and side) or posts (x,y of the post at a cell's south-west corner)
at fault:
  1  the boundary is closed
  2  every cell can be reached from the start
  3  the start cell is open only to the north
  4  the goal area has no walls inside and exactly one entrance
  5  the posts inside the goal area have no wall
  6  every other post has at least one wall
  7  neither a left-hand nor a right-hand wall follower reaches the goal from the start
  8  information only: the shortest route in cells and how many there are, dead ends (cells
     other than the start closed on three sides) and the longest straight
The goal area is the central 2x2 in a 16x16 maze, else a drawing's G cells, else the goals.
Real contest mazes may break a rule on purpose: a failed rule is reported, not refused.
)",
      "exit status: 0 when every maze was checked, whatever the rules found; 2 for "
      "bad arguments\nor an unreadable maze file.\n");
  // The options write into these fields during parsing, after this function has returned. They
  // therefore live on the heap, and the returned action shares ownership so that they last until
  // it has run.
  auto args = std::make_shared<CheckArgs>();
  // Not marked as required: Check tests for an empty list itself and points to the help.
  app->add_option("MAZE", args->mazePaths);
  AddMazeChoiceOptions(
      *app, args->choice, "maze size, 1..32 each (default: the size the file gives, else 32x32)",
      "a goal cell, 0..31 each, or X,Y,WxH a rectangle of them; any number\n(default: the G "
      "cells of a drawing, 7,7 7,8 8,7 8,8 for a 16x16 binary or cell list,\nelse the centre)");
  app->add_flag("--json", args->json,
                "print one JSON object per maze instead: maze, width, height, goal_area, pass,\n"
                "rules (rule, name, pass, cells, walls, posts, and hands for rule 7),\n"
                "shortest_route, shortest_routes, dead_ends, longest_straight");
  // The subcommand is held by plain pointer and belongs to the parent, so the action must not
  // outlive cli.
  return {app, [app, args] { return Check(*app, *args); }};
}

}  // namespace kelvaro::cli
