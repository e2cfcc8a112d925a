// kelvaro-cli render and batch --plot, which draw with Qt: the rendered picture is the one the
// desktop program's drawing routines make at the end of a run, with the route blue along its
// cells, the fast run drawn on it when asked, and the chart shows one colour per turn-cost mode,
// a bar per program and configuration, and a bar per firmware.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/offscreen_gui.h"
#include "maze/maze_document.h"
#include "mazefile/maze_file.h"
#include "picture/maze_picture.h"
#include "support/cli_process.h"
#include "support/test_firmware.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;

const std::string kFixtures = KELVARO_FIXTURES_DIR;
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kMagenta = qRgb(255, 0, 255);

struct Case {
  std::string maze;
  int algorithm, turnCost;
  std::vector<std::pair<int, int>> goals;
  bool run, stepMap;

  std::vector<std::string> Args(const std::string& out) const {
    std::vector<std::string> args = {
        "render",      kFixtures + "/" + maze,    "-o",          out,
        "--algorithm", std::to_string(algorithm), "--turn-cost", std::to_string(turnCost)};
    for (const auto& [x, y] : goals)
      args.insert(args.end(), {"--goal", std::to_string(x) + "," + std::to_string(y)});
    if (!run) args.push_back("--no-run");
    if (stepMap) args.push_back("--step-map");
    return args;
  }
};

const Case kCases[] = {
    {"small-16x16.maz", 2, 1, {}, true, false},
    {"small-16x16.maz", 1, 3, {{3, 4}}, true, false},
    {"small-16x16.maz", 3, 0, {{3, 4}}, true, true},
    {"tiny-5x3-crlf.txt", 0, -1, {}, true, true},
    {"small-16x16.maz", 2, 1, {{9, 9}}, false, false},
};

class CliRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gui = new cli::OffscreenGui; }
  static void TearDownTestSuite() { delete gui; }
  static inline cli::OffscreenGui* gui = nullptr;
};

// The desktop program's picture at the end of the run, and the cells of the route in order.
QImage DesktopPicture(const Case& c, std::vector<int>& routeCells) {
  const LoadedMaze maze = *ReadMazeFile(kFixtures + "/" + c.maze);
  const MazeSetup values = cli::ChooseMazeValues(maze, {std::nullopt, c.goals});
  MazeDocument document;
  document.Walls = maze.walls;
  QImage picture = NewMazePicture();
  DrawMaze(picture, document, values.Goal);
  if (!c.run) return picture;
  cli::Explorer explorer;
  const RunResult r = explorer.Run(maze.walls, values, c.algorithm, c.turnCost);
  EXPECT_TRUE(r.hasRoute);
  DrawRoute(picture, &explorer.Engine().RouteBuf[r.routeIndex], kStartCell, kNorth, 1);
  if (c.stepMap) {
    document.StepCounts = explorer.Engine().StepMap;
    DrawStepMap(picture, document);
  }
  int x = 0, y = 0;
  uint8_t heading = kNorth;
  routeCells = {kStartCell};
  for (const RouteElement e : RouteCode::InReadingOrder(r.routeCode)) {
    for (int n = e.RunLength(); n > 0; --n) {
      x += MoveDelta(heading) / kColumns;
      y += MoveDelta(heading) % kColumns;
      routeCells.push_back(CellIndex(x, y));
    }
    heading = e.HeadingAfter(heading);
  }
  return picture;
}

TEST_F(CliRender, ThePictureIsTheDesktopProgramsAtTheEndOfARun) {
  testing::ScratchDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.maze + (c.run ? "" : " --no-run") + (c.stepMap ? " --step-map" : ""));
    const CliRun run = RunCli(c.Args(dir / "out.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage got =
        QImage(QString::fromStdString(dir / "out.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(got.size(), QSize(kPictureSize, kPictureSize));

    std::vector<int> route;
    const QImage want = DesktopPicture(c, route);
    bool anyBlue = false;
    for (int y = 0; y < got.height() && !anyBlue; ++y)
      for (int x = 0; x < got.width() && !anyBlue; ++x) anyBlue = got.pixel(x, y) == kBlue;
    EXPECT_EQ(anyBlue, c.run);
    // The step numbers' boxes cover cell centres and posts; without them the route shows blue
    // through every cell it passes, and posts stand at every corner of the 32x32 grid.
    if (!c.stepMap) {
      for (const int cell : route) {
        const QPoint p = CellCentre(CellX(cell), CellY(cell));
        EXPECT_EQ(got.pixel(p), kBlue) << "route cell " << cell;
      }
      for (int k = 0; k <= kColumns; k += 4)
        EXPECT_EQ(got.pixel(GridPos(k) + 2, 722 - GridPos(k)), kRed) << "post " << k;
    }
    for (int y = 0; y < want.height(); ++y) {
      for (int x = 0; x < want.width(); ++x) {
        if (got.pixel(x, y) != want.pixel(x, y)) {
          ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
          y = want.height();
          break;
        }
      }
    }
  }
}

// A staircase to the north-east: along walls the run turns in every cell, with diagonals it cuts
// across on one diagonal from the side north of the start cell to the side west of the goal.
const char kStaircase[] =
    "+---+---+---+---+\n"
    "|   |   |     G |\n"
    "+---+---+   +---+\n"
    "|   |       |   |\n"
    "+---+   +---+---+\n"
    "|       |   |   |\n"
    "+   +---+---+---+\n"
    "| S |   |   |   |\n"
    "+---+---+---+---+\n";

// Points of the picture by the half cells they stand on: a cell centre, or the middle of the side
// between two cells.
QPoint Centre(int x, int y) { return CellCentre(x, y); }
QPoint NorthSide(int x, int y) { return {CellCentre(x, y).x(), GridLineY(y + 1)}; }
QPoint WestSide(int x, int y) { return {GridLineX(x), CellCentre(x, y).y()}; }

TEST_F(CliRender, TheFastRunIsDrawnInItsStylesColourThroughItsPoints) {
  testing::ScratchDir dir;
  const std::string maze = dir / "staircase.txt";
  std::ofstream(maze) << kStaircase;
  // Turns so slow that no diagonal pays: the run with diagonals is the one along walls.
  const std::string slowTurns = dir / "slow.toml";
  std::ofstream(slowTurns) << "[turn_ms]\nf45 = 60000\nf90 = 60000\nf135 = 60000\n";
  const std::vector<QPoint> diagonal = {Centre(0, 0),    NorthSide(0, 0), WestSide(1, 1),
                                        NorthSide(1, 1), WestSide(2, 2),  NorthSide(2, 2),
                                        WestSide(3, 3),  Centre(3, 3)};
  const std::vector<QPoint> alongWalls = {Centre(0, 1),  Centre(1, 1), Centre(1, 2),
                                          Centre(2, 2),  Centre(2, 3), NorthSide(0, 0),
                                          WestSide(1, 1)};
  struct RouteCase {
    std::vector<std::string> options;
    QRgb colour;
    std::vector<QPoint> drawn;
    std::vector<QPoint> clear;  // of the route's colour
  };
  const RouteCase cases[] = {
      {{"--route", "diagonal"}, kMagenta, diagonal, {Centre(1, 1), Centre(2, 2)}},
      {{"--route", "diagonal", "--no-run"}, kMagenta, diagonal, {Centre(1, 2)}},
      {{"--route", "orthogonal"}, kCyan, alongWalls, {Centre(1, 0), Centre(0, 2)}},
      {{"--route", "diagonal", "--profile", slowTurns}, kMagenta, alongWalls, {Centre(1, 0)}},
  };
  for (const RouteCase& c : cases) {
    std::vector<std::string> args = {"render", maze, "-o", dir / "out.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string shown;
    for (const std::string& a : c.options) shown += " " + a;
    SCOPED_TRACE(shown);
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage got =
        QImage(QString::fromStdString(dir / "out.png")).convertToFormat(QImage::Format_RGB32);
    for (const QPoint p : c.drawn) EXPECT_EQ(got.pixel(p), c.colour) << p.x() << "," << p.y();
    for (const QPoint p : c.clear) EXPECT_NE(got.pixel(p), c.colour) << p.x() << "," << p.y();
    const QRgb other = c.colour == kCyan ? kMagenta : kCyan;
    bool otherStyle = false;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) otherStyle |= got.pixel(x, y) == other;
    EXPECT_FALSE(otherStyle) << "the other style's colour is drawn too";
  }
}

// A goal walled in on every side: the picture is written without a fast run, and stderr says why.
TEST_F(CliRender, AFastRunThatReachesNoGoalIsNotDrawnAndSaidSo) {
  testing::ScratchDir dir;
  const std::string maze = dir / "staircase.txt";
  std::ofstream(maze) << kStaircase;
  const struct {
    std::vector<std::string> extra;
    std::string where;
  } cases[] = {{{}, "over the walls the mouse knew"}, {{"--no-run"}, "in the maze"}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"render", maze,  "-o",      dir / "out.png",
                                     "--goal", "3,0", "--route", "diagonal"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "kelvaro-cli: no fast run reaches a goal " + c.where + "; none drawn\n");
    const QImage got =
        QImage(QString::fromStdString(dir / "out.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(got.isNull());
    EXPECT_NE(got.pixel(NorthSide(0, 0)), kMagenta);
  }
}

TEST_F(CliRender, TheChartHasAColourForEachTurnCostModeAndReportsAnUnwritableFile) {
  testing::ScratchDir dir;
  const std::string maze = kFixtures + "/small-16x16.maz";
  const CliRun run = RunCli({"batch", maze, "--turn-costs", "0,1", "--plot", dir / "chart.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage chart(QString::fromStdString(dir / "chart.png"));
  ASSERT_FALSE(chart.isNull());
  // The first three colours of the chart's palette: modes 0 and 1 get the first two.
  const std::vector<QRgb> palette = {qRgb(0x4e, 0x79, 0xa7), qRgb(0xf2, 0x8e, 0x2b),
                                     qRgb(0xe1, 0x57, 0x59)};
  std::set<QRgb> found;
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x) found.insert(chart.pixel(x, y));
  EXPECT_TRUE(found.count(palette[0]) && found.count(palette[1]));
  EXPECT_FALSE(found.count(palette[2]));

  const CliRun bad = RunCli({"batch", maze, "--algorithms", "2", "--turn-costs", "1", "--plot",
                             "/nonexistent-kelvaro-folder/chart.png"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "kelvaro-cli: cannot save /nonexistent-kelvaro-folder/chart.png: the folder "
            "/nonexistent-kelvaro-folder does not exist\n");
  EXPECT_EQ(bad.out, "") << "the batch ran although its chart could not be written";
}

TEST_F(CliRender, TheProgramChartHasABarForEachProgramAndConfiguration) {
  testing::ScratchDir dir;
  const std::string maze = kFixtures + "/small-16x16.maz";
  const std::vector<std::string> batch = {
      "batch",        maze, "--program",    std::string("flood=") + KELVARO_FLOOD_MOUSE_PATH,
      "--algorithms", "2",  "--turn-costs", "1",
      "--plot"};
  std::vector<std::string> args = batch;
  args.push_back(dir / "chart.png");
  const CliRun run = RunCli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage chart(QString::fromStdString(dir / "chart.png"));
  ASSERT_FALSE(chart.isNull());
  // Built-in bars in the palette's first colour, programs in its second; each bar is a column of
  // its colour rising from the axis.
  const QRgb builtIn = qRgb(0x4e, 0x79, 0xa7), program = qRgb(0xf2, 0x8e, 0x2b);
  const auto columns = [&](QRgb colour) {
    int count = 0;
    for (int x = 100; x < chart.width() - 170; ++x)
      count += chart.pixel(x, chart.height() - 81) == colour;
    return count;
  };
  EXPECT_GT(columns(builtIn), 50);
  EXPECT_GT(columns(program), 50);
  // The bar met first from the left along the axis, for a chart in the given order.
  const auto firstBar = [&](const QImage& image) {
    for (int x = 100; x < image.width() - 170; ++x) {
      const QRgb c = image.pixel(x, image.height() - 81);
      if (c == builtIn || c == program) return c;
    }
    return QRgb(0);
  };
  EXPECT_EQ(firstBar(chart), program) << "programs first, in the order given";
  // Ranked by the contest score, the built-in run's fast run beats the program's one search run.
  args = batch;
  args.push_back(dir / "ranked.png");
  args.insert(args.end(), {"--rank-by", "contest"});
  const CliRun ranked = RunCli(args);
  ASSERT_EQ(ranked.status, 0) << ranked.err;
  const QImage rankedChart(QString::fromStdString(dir / "ranked.png"));
  ASSERT_FALSE(rankedChart.isNull());
  EXPECT_EQ(firstBar(rankedChart), builtIn);

  args = batch;
  args.push_back("/nonexistent-kelvaro-folder/chart.png");
  const CliRun bad = RunCli(args);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("/nonexistent-kelvaro-folder does not exist"), std::string::npos)
      << bad.err;
  EXPECT_EQ(bad.out, "") << "the batch ran although its chart could not be written";
}

TEST_F(CliRender, TheFirmwareChartHasABarPerFirmwareOfItsMean) {
  testing::ScratchDir dir;
  const std::string maze = dir / "m.txt";
  ASSERT_EQ(RunCli({"generate", maze, "--seed", "1", "--size", "6x6"}).status, 0);
  // The straight firmware never reaches the goal and its search ends at 1.501 s; the reference
  // firmware reaches the goal and runs to the 3 s limit.
  const std::vector<std::string> batch = {
      "batch",        maze,
      "--robot",      "straight=" + testing::TestFirmware("straight"),
      "--robot",      std::string("ref=") + KELVARO_REFERENCE_FIRMWARE_PATH,
      "--time-limit", "3",
      "--plot"};
  const QRgb firmware = qRgb(0xf2, 0x8e, 0x2b);
  // The bars along the axis, left to right: where each starts and how tall it stands.
  struct Bar {
    int x, height;
  };
  const auto bars = [&](const std::string& name, const std::vector<std::string>& extra) {
    std::vector<std::string> args = batch;
    args.push_back(dir / name);
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const QImage chart(QString::fromStdString(dir / name));
    std::vector<Bar> found;
    if (chart.isNull()) return found;
    const int base = chart.height() - 81;
    for (int x = 100; x < chart.width() - 170; ++x) {
      if (chart.pixel(x, base) != firmware || chart.pixel(x - 1, base) == firmware) continue;
      int top = base;
      while (top > 0 && chart.pixel(x + 2, top - 1) == firmware) --top;
      found.push_back({x, base - top + 1});
    }
    return found;
  };
  // By default the mean goal time: only the reference firmware has one, in the second place.
  const std::vector<Bar> goal = bars("goal.png", {});
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_GT(goal[0].x, (100 + 1000 - 170) / 2);
  // Ranked by the search time both have a value, the shorter first, in proportion.
  const std::vector<Bar> search = bars("search.png", {"--rank-by", "search-time"});
  ASSERT_EQ(search.size(), 2u);
  EXPECT_NEAR(static_cast<double>(search[0].height) / search[1].height, 1.501 / 3.0, 0.01);
}

TEST_F(CliRender, AnOutputThatIsAMazeOfTheRunIsRefusedAndTheMazeKept) {
  testing::ScratchDir dir;
  std::filesystem::create_directory(dir / "mazes");
  const std::string maze = dir / "mazes/maze.maz";
  std::filesystem::copy_file(kFixtures + "/small-16x16.maz", maze);
  std::filesystem::create_symlink("mazes/maze.maz", dir / "link.png");
  const std::string before = testing::ReadWhole(maze);
  const std::vector<std::vector<std::string>> cases = {
      {"render", maze, "-o", maze},
      {"render", maze, "-o", dir / "link.png"},
      {"batch", maze, "--plot", maze},
      {"batch", dir / "mazes", "--plot", dir / "link.png"},
  };
  for (const auto& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args.back();
    EXPECT_NE(run.err.find(" is the same file as the maze " + maze), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::ReadWhole(maze), before) << args[0] << " " << args.back();
  }
}

}  // namespace
}  // namespace kelvaro
