// kelvaro-cli convert: every form to every other and back gives the same file, the drawing marks
// the goals chosen as explore chooses them, and the 16x16 form refuses what it cannot hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/error_text.h"
#include "maze/grid.h"
#include "mazefile/maze_file.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using testing::CliRun;
using testing::ReadWhole;
using testing::RunCli;

const std::string kFixture = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
// The fixture is a 16x16 maze, so binary16 can hold it as well. The round-trip test pairs this
// list with itself, 4 x 4 = 16 trips, and a form added here joins every pairing.
const std::vector<std::string> kForms = {"binary", "text", "art", "binary16"};
// The drawing needs a size and goals; a 1024-byte binary carries neither.
const std::vector<std::string> kChoice = {"--size", "16x16",  "--goal", "7,7",    "--goal",
                                          "7,8",    "--goal", "8,7",    "--goal", "8,8"};

// Runs the command without judging it, so the caller must check the status. The default `extra`
// supplies a size and goals, which lets any form be the target; a test about default goals or a
// larger maze passes its own list, or {} for none, to replace them.
CliRun Convert(const std::string& in, const std::string& out, const std::string& form,
               std::vector<std::string> extra = kChoice) {
  std::vector<std::string> args = {"convert", in, out, "--to", form};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunCli(args);
}

// A failed read is recorded as a test failure and gives an empty WallMap, so the caller carries on
// and its own comparison is then likely to fail too.
WallMap WallsOf(const std::string& path) {
  const MazeReadResult r = ReadMazeFile(path);
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  return r ? r->walls : WallMap{};
}

TEST(CliConvert, EveryPairOfFormsGoesThereAndBackUnchanged) {
  testing::ScratchDir dir;
  const WallMap walls = WallsOf(kFixture);
  for (const std::string& from : kForms) {
    const std::string a = dir / ("start." + from);
    ASSERT_EQ(Convert(kFixture, a, from).status, 0);
    EXPECT_EQ(WallsOf(a), walls) << from << " does not keep the walls";
    for (const std::string& to : kForms) {
      // Three separate names keep the pairs where `from` equals `to` valid: convert refuses an
      // output that is its own input.
      const std::string b = dir / ("there." + to), back = dir / ("back." + from);
      const CliRun there = Convert(a, b, to);
      ASSERT_EQ(there.status, 0) << from << " -> " << to << ": " << there.err;
      ASSERT_EQ(Convert(b, back, from).status, 0) << to << " -> " << from;
      // The bytes are compared with `a`, not with the fixture, because `a` was already written by
      // the converter in form `from`; the fixture may lay out the same walls differently.
      EXPECT_EQ(ReadWhole(back), ReadWhole(a)) << from << " -> " << to << " -> " << from;
    }
  }
}

TEST(CliConvert, TheDrawingMarksTheGoalsExploreWouldUse) {
  struct Case {
    std::vector<std::string> options;
    std::vector<int> goals;
  };
  const Case cases[] = {
      // A 16x16 binary's goals are the four centre cells.
      {{}, {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)}},
      {{"--goal", "3,4"}, {CellIndex(3, 4)}},
      {{"--goal", "0,15", "--goal", "15,0"}, {CellIndex(0, 15), CellIndex(15, 0)}},
  };
  testing::ScratchDir dir;
  for (const Case& c : cases) {
    const std::string out = dir / "drawn.txt";
    ASSERT_EQ(Convert(kFixture, out, "art", c.options).status, 0);
    const MazeReadResult r = ReadMazeFile(out);
    ASSERT_TRUE(r) << cli::ErrorText(r.error());
    // Vectors are compared, so the order counts too: (0,15) has to come back before (15,0).
    EXPECT_EQ(r->goals, c.goals);
    EXPECT_EQ(r->width, 16);
  }
}

TEST(CliConvert, TheSixteenBySixteenFormRefusesALargerMazeAndWritesNothing) {
  testing::ScratchDir dir;
  const std::string out = dir / "small.maz";
  // The empty list keeps kChoice's 16x16 size and its goals out of this run. Coordinates of a
  // 16x16 maze run from 0 to 15, so (0, 16) is just past the edge.
  const CliRun run =
      Convert(std::string(KELVARO_FIXTURES_DIR) + "/new-maze.maz", out, "binary16", {});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "kelvaro-cli: " + out +
                         ": the maze does not fit the 16x16 form: cell (0, 16) lies outside 16x16 "
                         "and has walls\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliConvert, TheFormFollowsTheExtensionWhenNoneIsGiven) {
  testing::ScratchDir dir;
  // No size or goal is given, so the two drawings rely on what a 16x16 maze implies. "maze.TXT"
  // shows that the case of the extension does not matter.
  for (const auto& [name, form] :
       {std::pair{"maze.txt", MazeForm::kAsciiArt}, std::pair{"maze.TXT", MazeForm::kAsciiArt},
        std::pair{"maze.maz", MazeForm::kBinary}}) {
    ASSERT_EQ(RunCli({"convert", kFixture, dir / name}).status, 0);
    EXPECT_EQ(ReadMazeFile(dir / name)->form, form) << name;
  }
}

TEST(CliConvert, AnOutputThatIsTheInputIsRefusedAndTheMazeKept) {
  testing::ScratchDir dir;
  const std::string maze = dir / "maze.maz";
  std::filesystem::copy_file(kFixture, maze);
  // The link's target is relative and resolves inside the scratch folder. Comparing path text
  // would catch only the first of the three outputs; the link and the hard link need the files'
  // identity compared.
  std::filesystem::create_symlink("maze.maz", dir / "link.maz");
  std::filesystem::create_hard_link(maze, dir / "hard.maz");
  const std::string before = ReadWhole(maze);
  for (const std::string& out : {maze, dir / "link.maz", dir / "hard.maz"}) {
    const CliRun run = RunCli({"convert", maze, out, "--to", "text"});
    EXPECT_EQ(run.status, 2) << out;
    EXPECT_EQ(run.err, "kelvaro-cli: " + out + " is the same file as the maze " + maze +
                           ", which writing it would destroy\n");
    EXPECT_EQ(ReadWhole(maze), before) << out;
  }
}

TEST(CliConvert, AStartCellNorthWallIsRefusedByTheBinaryFormOnly) {
  testing::ScratchDir dir;
  WallMap walls = WallsOf(kFixture);
  walls[kStartCell] |= kNorth;
  // The wall between two cells is stored in both, so the neighbour's south side is set along with
  // the start cell's north side to keep the map consistent.
  walls[CellIndex(0, 1)] |= kSouth;
  const std::string in = dir / "north.maz";
  // Text is saved under a .maz name on purpose: the later conversions show that the input's form
  // is not taken from its extension.
  ASSERT_TRUE(SaveMazeFile(in, walls, kFileKindText));

  const std::string binary = dir / "north-binary.maz";
  const CliRun refused = RunCli({"convert", in, binary, "--to", "binary"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(binary + ": the start cell has a north wall"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--to text"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(binary));

  const std::string text = dir / "north-text.maz";
  ASSERT_EQ(RunCli({"convert", in, text, "--to", "text"}).status, 0);
  EXPECT_EQ(WallsOf(text), walls);
}

TEST(CliConvert, DashWritesToStandardOutput) {
  testing::ScratchDir dir;
  const CliRun run = RunCli({"convert", kFixture, "-", "--to", "text"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Standard output must hold the encoded maze and nothing else, as a status line mixed in would
  // spoil a piped file.
  EXPECT_EQ(run.out, EncodeText(WallsOf(kFixture)));
  EXPECT_FALSE(std::filesystem::exists("-"));
}

}  // namespace
}  // namespace kelvaro
