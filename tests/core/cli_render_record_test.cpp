// kelvaro-cli render --record: the mouse view at a step of a recorded run. The pictures are checked
// against the record itself: the mouse where the record puts it, visited marks only on cells
// entered by then, the heat map redder where the mouse came more often; a mouse program's record
// with the program's own marks.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "cli/offscreen_gui.h"
#include "maze/maze_document.h"
#include "mazefile/maze_file.h"
#include "mouse/record_file.h"
#include "picture/maze_picture.h"
#include "run/run_record_file.h"
#include "support/cli_process.h"
#include "support/random_maze.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::ScratchDir;

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kGreen = qRgb(0, 128, 0);

class CliRenderRecord : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gui = new cli::OffscreenGui; }
  static void TearDownTestSuite() { delete gui; }
  static inline cli::OffscreenGui* gui = nullptr;

  void SetUp() override {
    // A 16x16 maze with loops, so the mouse comes back to some cells.
    std::mt19937 rng(16);
    WallMap walls = testing::PerfectMaze(rng, 16, 16);
    RemoveWall(walls, kStartCell, kNorth);
    AddWall(walls, kStartCell, kEast);
    for (int i = 0; i < 40; ++i) {
      const int cell = static_cast<int>(rng() % CellIndex(15, 16));
      if (CellY(cell) < 16) RemoveWall(walls, cell, kEast);
    }
    maze = dir / "loops.maz";
    ASSERT_TRUE(SaveMazeFile(maze, walls, kFileKindBinary));
    path = dir / "run.jsonl";
    const CliRun run = RunCli({"explore", maze, "--size", "16x16", "--goal", "7,7", "--algorithm",
                               "0", "--record", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const RecordReadResult read = LoadRunRecord(path);
    ASSERT_TRUE(read.record) << read.error;
    record = *read.record;
    ASSERT_GT(record.cells.size(), 40u);
  }

  QImage Load(const std::string& file) const {
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  }

  // The mouse marker's outline runs 8 pixels around the cell centre.
  static bool MouseAt(const QImage& picture, int cell) {
    const QPoint c = CellCentre(CellX(cell), CellY(cell));
    int yellow = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) yellow += picture.pixel(c.x() + dx, c.y() + dy) == kYellow;
    return yellow > 20;
  }

  // The first step at which each cell was entered; 0 for the start, -1 for never.
  std::vector<int> FirstEntered() const {
    std::vector<int> first(kCells, -1);
    first[kStartCell] = 0;
    for (const RecordedCell& c : record.cells)
      if (first[c.cell] < 0) first[c.cell] = c.step;
    return first;
  }

  void ExpectStep(const QImage& picture, int step) const {
    ASSERT_EQ(picture.size(), QSize(kPictureSize, kPictureSize));
    const int cell = step == 0 ? kStartCell : record.cells[step - 1].cell;
    EXPECT_TRUE(MouseAt(picture, cell)) << "no mouse at cell " << cell << ", step " << step;
    const std::vector<int> first = FirstEntered();
    for (int c = 0; c < kCells; ++c) {
      if (first[c] < 0) continue;
      const QPoint centre = CellCentre(CellX(c), CellY(c));
      // A point of the mark clear of the routes through the centre and of the S and G labels.
      const bool marked = picture.pixel(centre.x() - 4, centre.y() - 4) == kGreen;
      if (first[c] > step) {
        EXPECT_FALSE(marked) << "cell " << c << " marked at step " << step;
      } else if (!MouseAt(picture, c)) {
        EXPECT_TRUE(marked) << "cell " << c << " unmarked at step " << step;
      }
    }
  }

  ScratchDir dir;
  std::string maze, path;
  RunRecord record;
};

TEST_F(CliRenderRecord, OneStepShowsTheMouseThereAndWhatItHadVisited) {
  const int last = static_cast<int>(record.cells.size());
  for (const int step : {0, 1, last / 3, last / 2, last}) {
    SCOPED_TRACE("step " + std::to_string(step));
    const CliRun run = RunCli(
        {"render", maze, "--record", path, "--step", std::to_string(step), "-o", dir / "one.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectStep(Load(dir / "one.png"), step);
  }
  // Without a step, the last; without the maze, the record's own.
  const CliRun run = RunCli({"render", "--record", path, "-o", dir / "last.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Load(dir / "last.png"), Load(dir / "one.png"));
}

TEST_F(CliRenderRecord, AStepRangeWritesNumberedPicturesUpToTheLastStep) {
  const int last = static_cast<int>(record.cells.size());
  const std::string range = std::to_string(last - 25) + ":" + std::to_string(last + 100) + ":10";
  const CliRun run = RunCli({"render", "--record", path, "--steps", range, "-o", dir / "f.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const std::string file = dir / ("f-000" + std::to_string(frame) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file));
    ExpectStep(Load(file), last - 25 + 10 * frame);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "f-0003.png"));
}

TEST_F(CliRenderRecord, HeatMapIsRedderWhereTheMouseCameMoreOften) {
  const CliRun run = RunCli({"render", "--record", path, "--heat-map", "-o", dir / "heat.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage heat = Load(dir / "heat.png");
  std::vector<int> entries(kCells, 0);
  for (const RecordedCell& c : record.cells) ++entries[c.cell];
  const int most = *std::max_element(entries.begin(), entries.end());
  ASSERT_GT(most, 1);
  // A tinted corner of a cell, clear of the walls and the visited mark.
  auto tint = [&](int cell) {
    return QColor(heat.pixel(GridPos(CellX(cell)) + 7, 722 - GridPos(CellY(cell) + 1) + 6));
  };
  for (int c = 0; c < kCells; ++c) {
    if (entries[c] == 0 || MouseAt(heat, c)) continue;
    const QColor colour = tint(c);
    EXPECT_GT(colour.red(), 100) << "cell " << c;
    // Green falls from yellow (entered once) to red (entered most).
    if (entries[c] == 1) {
      EXPECT_GT(colour.green(), 60) << "cell " << c;
    } else if (entries[c] == most) {
      EXPECT_LT(colour.green(), 40) << "cell " << c;
    }
  }
}

TEST_F(CliRenderRecord, RefusesWhatDoesNotFitTheRecord) {
  const std::string last = std::to_string(record.cells.size());
  const std::string other = std::string(KELVARO_FIXTURES_DIR) + "/tiny-5x3-crlf.txt";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"render", "--record", path, "--step", std::to_string(record.cells.size() + 1)},
       "--step " + std::to_string(record.cells.size() + 1) + " is outside 0.." + last},
      {{"render", other, "--record", path}, "is not the maze"},
      {{"render", "--record", path, "--algorithm", "1"}, "--algorithm does not apply to --record"},
      {{"render", "--record", path, "--step", "3", "--steps", "0:5"}, "exclude each other"},
      {{"render", maze, "--step", "3"}, "give --record FILE"},
      {{"render", "--record", path, "--steps", "9:2"}, "runs backwards"},
      {{"render", "--record", dir / "missing.jsonl"}, "cannot open"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", dir / "x.png"});
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png")) << c.message;
  }
}

TEST_F(CliRenderRecord, AMouseProgramsRecordShowsItsMouseAndMarksAtEachStep) {
  // In an open 16x16 field: north 2 cells, a right turn, east 1.
  MazeValues values;
  values.MazeWidth = values.MazeHeight = 16;
  values.Goal = {CellIndex(7, 7), CellIndex(7, 7), CellIndex(7, 7), CellIndex(7, 7)};
  WallMap open{};
  mouse::Interpreter program(mouse::MakeMouseMaze(open, values), {});
  mouse::MouseRunRecord run = mouse::MouseRunRecord::For(program.maze());
  for (const char* line : {"setColor 3 3 r", "moveForward 2", "turnRight", "moveForward"})
    run.Add(program.Feed(line));
  program.End(mouse::Outcome::kExited);
  run.Finish(program, 0);
  const std::string mousePath = dir / "mouse.jsonl";
  ASSERT_TRUE(mouse::SaveMouseRecord(mousePath, run));

  const CliRun render =
      RunCli({"render", "--record", mousePath, "--steps", "0:10", "-o", dir / "m.png"});
  ASSERT_EQ(render.status, 0) << render.err;
  const int cells[] = {kStartCell, CellIndex(0, 2), CellIndex(0, 2), CellIndex(1, 2)};
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const QImage picture = Load(dir / ("m-000" + std::to_string(frame) + ".png"));
    EXPECT_TRUE(MouseAt(picture, cells[frame]));
    const QPoint colour = CellCentre(3, 3);
    EXPECT_EQ(picture.pixel(colour.x() - 6, colour.y() - 6), qRgb(255, 0, 0));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "m-0004.png"));
  // The heat map tints the cells the mouse came into, and only those.
  const CliRun heat = RunCli({"render", "--record", mousePath, "--heat-map", "-o", dir / "h.png"});
  ASSERT_EQ(heat.status, 0) << heat.err;
  const QImage tinted = Load(dir / "h.png"), plain = Load(dir / "m-0003.png");
  for (const auto& [x, y, entered] :
       {std::tuple{0, 1, true}, {0, 2, true}, {1, 2, true}, {0, 0, false}, {5, 5, false}}) {
    const QPoint at = CellCentre(x, y) + QPoint(-6, 6);
    EXPECT_EQ(tinted.pixel(at) != plain.pixel(at), entered) << x << "," << y;
  }
  const CliRun steps = RunCli({"render", "--record", mousePath, "--step-map", "-o", dir / "s.png"});
  EXPECT_EQ(steps.status, 2);
  EXPECT_NE(steps.err.find("records a mouse program's run"), std::string::npos) << steps.err;
}

// A robot's record: the track up to the tick drawn, the robot marker there. The straight firmware
// drives up the first column of an open 16x16 maze (180 mm cells, 22.5 pixels), whose centre line
// is picture column 13.
TEST_F(CliRenderRecord, ARobotRecordIsDrawnAsTheTrackUpToTheTick) {
  WallMap open{};
  ApplyStartAndBoundaryWalls(open, 16, 16);
  const std::string openMaze = dir / "open.maz";
  {
    const std::optional<std::vector<uint8_t>> bytes = EncodeBinary16(open);
    ASSERT_TRUE(bytes);
    std::ofstream(openMaze, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
  }
  const std::string robotRecord = dir / "robot.jsonl";
  const CliRun run = RunCli({"robot", openMaze, "--firmware",
                             std::string(KELVARO_TEST_FIRMWARE_DIR) + "/straight.so",
                             "--time-limit", "0.6", "--record", robotRecord});
  ASSERT_EQ(run.status, 0) << run.err;
  const QRgb track = qRgb(255, 160, 0);
  const auto trackRows = [&](const std::string& step) {
    const std::string out = dir / ("robot-" + step + ".png");
    const CliRun render = RunCli({"render", "--record", robotRecord, "--step", step, "-o", out});
    EXPECT_EQ(render.status, 0) << render.err;
    const QImage picture = Load(out);
    int rows = 0, elsewhere = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) == track) (x == 13 ? rows : elsewhere) += 1;
    EXPECT_EQ(elsewhere, 0) << step;
    return rows;
  };
  // Tick 0: the robot has not moved, so no track shows beside its marker.
  EXPECT_LE(trackRows("0"), 1);
  const int half = trackRows("300"), whole = trackRows("600");
  EXPECT_GT(half, 3);
  EXPECT_GT(whole, half);
  EXPECT_EQ(
      RunCli({"render", "--record", robotRecord, "--step", "601", "-o", dir / "x.png"}).status, 2);

  // The robot stands there as the world saw it: its rays out to the walls they meet, drawn from
  // the record's preset or from the same robot given as a file; another robot as itself.
  const auto cyan = [](const QImage& picture) {
    int pixels = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        pixels += c.red() < 100 && c.green() > 120 && c.blue() > 120;
      }
    return pixels;
  };
  const std::string robotFile = dir / "mine.toml";
  std::ofstream(robotFile) << "preset = \"classic\"\n";
  const std::string byPreset = dir / "preset.png", byFile = dir / "file.png";
  ASSERT_EQ(RunCli({"render", "--record", robotRecord, "--step", "300", "-o", byPreset}).status, 0);
  ASSERT_EQ(RunCli({"render", "--record", robotRecord, "--step", "300", "--robot", robotFile, "-o",
                    byFile})
                .status,
            0);
  EXPECT_GT(cyan(Load(byPreset)), 20);
  EXPECT_EQ(Load(byFile), Load(byPreset));
  const std::string byHalf = dir / "half.png";
  ASSERT_EQ(
      RunCli({"render", "--record", robotRecord, "--step", "300", "--robot", "half", "-o", byHalf})
          .status,
      0);
  EXPECT_NE(Load(byHalf), Load(byPreset));
  EXPECT_EQ(RunCli({"render", openMaze, "--robot", "classic", "-o", dir / "y.png"}).status, 2);
}

}  // namespace
}  // namespace kelvaro
