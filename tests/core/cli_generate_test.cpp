// kelvaro-cli generate: it writes the generator's maze in the form asked, with its size and goals
// in a drawing, and the same seed gives the same file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/error_text.h"
#include "maze/maze_generator.h"
#include "mazefile/maze_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::ReadWhole;
using testing::RunCli;

// Runs kelvaro-cli as a separate process and holds the file it writes against an independent
// source of the same maze. Three tests call GenerateMaze in-process with the settings the
// arguments stand for, read the file back with ReadMazeFile and compare the walls. The last one
// compares bytes with stored example files instead. The exit status is asserted before a file is
// looked at, so a failed command is not mistaken for a wrong maze.
TEST(CliGenerate, WritesTheGeneratorsMazeWithItsSizeAndGoals) {
  testing::ScratchDir dir;
  const CliRun run =
      RunCli({"generate", dir / "g.txt", "--size", "8x6", "--seed", "5", "--loops", "0.25"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, dir / "g.txt" + ": 8x6, seed 5, goals 3,2 3,3 4,2 4,3\n");
  const GeneratedMaze expected = *GenerateMaze({8, 6, 5, 0.25, {}}).maze;
  const MazeReadResult r = ReadMazeFile(dir / "g.txt");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  EXPECT_EQ(r->walls, expected.walls);
  EXPECT_EQ(r->goals, expected.goals);
  EXPECT_EQ(r->width, 8);
  EXPECT_EQ(r->height, 6);

  ASSERT_EQ(RunCli({"generate", dir / "g2.txt", "--size", "8x6", "--seed", "5", "--loops", "0.25"})
                .status,
            0);
  EXPECT_EQ(ReadWhole(dir / "g2.txt"), ReadWhole(dir / "g.txt"));
}

// A goal room of any size, named as explore names one; a cell given twice is one goal.
TEST(CliGenerate, TakesAGoalRoomOfAnySize) {
  testing::ScratchDir dir;
  const CliRun run = RunCli({"generate", dir / "g.txt", "--size", "32x32", "--seed", "7", "--goal",
                             "20,9,3x3", "--goal", "21,10"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The 3x3 room from 20,9 covers x 20 to 22 and y 9 to 11, so 21,10 already lies inside it and
  // the list stays at nine goals.
  EXPECT_EQ(run.out, dir / "g.txt" + ": 32x32, seed 7, goals 20,9 20,10 20,11 21,9 21,10 21,11 " +
                         "22,9 22,10 22,11\n");
  std::vector<int> room;
  // x is the outer loop because the goals are compared as an ordered list: 20,9 20,10 20,11, then
  // 21,9 and so on.
  for (int x = 20; x < 23; ++x)
    for (int y = 9; y < 12; ++y) room.push_back(CellIndex(x, y));
  // The command gives no --loops, so 0.1 here has to match the command's default.
  const GeneratedMaze expected = *GenerateMaze({32, 32, 7, 0.1, room}).maze;
  const MazeReadResult r = ReadMazeFile(dir / "g.txt");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  EXPECT_EQ(r->walls, expected.walls);
  EXPECT_EQ(r->goals, room);
}

TEST(CliGenerate, WritesEachForm) {
  struct Case {
    std::vector<std::string> options;
    MazeForm form;
    size_t size;
  };
  // The last case passes no --to, which pins the binary form as the default for a .maz name.
  const Case cases[] = {
      {{"--to", "binary16"}, MazeForm::kBinary16, kBinary16FileSize},
      {{"--to", "text"}, MazeForm::kText, kTextFileSize},
      {{}, MazeForm::kBinary, kBinaryFileSize},
  };
  testing::ScratchDir dir;
  // One expected maze serves all three cases, since the form changes only how the walls are
  // stored. The size and loops left out of the arguments are spelled out here as 16x16 and 0.1.
  const WallMap expected = GenerateMaze({16, 16, 9, 0.1, {CellIndex(2, 3)}}).maze->walls;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"generate", dir / "g.maz", "--seed", "9", "--goal", "2,3"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunCli(args).status, 0);
    EXPECT_EQ(ReadWhole(dir / "g.maz").size(), c.size);
    const MazeReadResult r = ReadMazeFile(dir / "g.maz");
    ASSERT_TRUE(r) << cli::ErrorText(r.error());
    EXPECT_EQ(r->form, c.form);
    EXPECT_EQ(r->walls, expected);
  }
}

// The example mazes the project ships are what their documented commands make.
TEST(CliGenerate, TheShippedExamplesComeFromTheirSeeds) {
  const std::string examples = std::string(KELVARO_FIXTURES_DIR) + "/../../examples/mazes/";
  testing::ScratchDir dir;
  for (const char* size : {"16x16", "32x32"}) {
    const std::string name = std::string("generated-") + size + ".txt";
    ASSERT_EQ(
        RunCli({"generate", dir / name, "--size", size, "--seed", "2026", "--loops", "0.1"}).status,
        0);
    // A byte comparison, so a change in the generator's sequence or in the text layout fails here
    // until the example files are made again.
    EXPECT_EQ(ReadWhole(dir / name), ReadWhole(examples + name)) << name;
  }
}

}  // namespace
}  // namespace kelvaro
