// The cell-list form: read by its content with y = 0 the south row, written back the same, and
// every broken file refused naming the line (or the cell) at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"

namespace kelvaro {
namespace {

// No file called m.num is opened. The name is there for the front of the error texts expected
// below.
MazeReadResult Parse(const std::string& text) {
  return ParseMaze({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "m.num");
}

// A 2x2 maze: the start opens north, that cell east; the south-east cell is closed all round.
const std::string kSmall =
    "0 0 0 1 1 1\n"
    "0 1 1 0 0 1\n"
    "1 0 1 1 1 1\n"
    "1 1 1 1 1 0\n";

TEST(MazefileNum, ASmallFileIsReadWithTheSouthRowFirst) {
  const MazeReadResult r = Parse(kSmall);
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  EXPECT_EQ(r->form, MazeForm::kNum);
  EXPECT_EQ(r->width, 2);
  EXPECT_EQ(r->height, 2);
  EXPECT_TRUE(r->goals.empty());
  // The fields are x y N E S W, so "0 0 0 1 1 1" leaves the north side open and closes the other
  // three.
  EXPECT_EQ(r->walls[CellIndex(0, 0)], kEast | kSouth | kWest);
  EXPECT_EQ(r->walls[CellIndex(0, 1)], kNorth | kWest);
  EXPECT_EQ(r->walls[CellIndex(1, 0)], kNorth | kEast | kSouth | kWest);
  EXPECT_EQ(r->walls[CellIndex(1, 1)], kNorth | kEast | kSouth);
  // Line ends and the order of the lines do not matter.
  const MazeReadResult crlf =
      Parse("1 1 1 1 1 0\r\n0 1 1 0 0 1\r\n1 0 1 1 1 1\r\n0 0 0 1 1 1\r\n\r\n");
  ASSERT_TRUE(crlf) << cli::ErrorText(crlf.error());
  EXPECT_EQ(crlf->walls, r->walls);
  // kSmall is in the writer's own order, x first and then y, with LF line ends, so it must come
  // back byte for byte.
  EXPECT_EQ(EncodeNum(r->walls, 2, 2), kSmall);
}

TEST(MazefileNum, DrawingsGoThereAndBackUnchanged) {
  for (const char* name : {"small-16x16.txt", "tiny-5x3-crlf.txt"}) {
    SCOPED_TRACE(name);
    const MazeReadResult art =
        ReadMazeFile((std::filesystem::path(KELVARO_FIXTURES_DIR) / name).string());
    // Must stop on failure, as the walls, width and height are taken out of the result next.
    ASSERT_TRUE(art) << cli::ErrorText(art.error());
    const std::string num = EncodeNum(art->walls, *art->width, *art->height);
    const MazeReadResult back = Parse(num);
    ASSERT_TRUE(back) << cli::ErrorText(back.error());
    EXPECT_EQ(back->walls, art->walls);
    EXPECT_EQ(back->width, art->width);
    EXPECT_EQ(back->height, art->height);
    // A second encoding must give the same text, so going round again changes nothing.
    EXPECT_EQ(EncodeNum(back->walls, *back->width, *back->height), num);
  }
}

TEST(MazefileNum, BrokenFilesAreRefusedNamingTheLine) {
  const struct {
    const char* what;
    std::string text;
    ErrorCode code;
    int line;
    std::string message;
  } cases[] = {
      {"a missing cell", "0 0 0 1 1 1\n0 1 1 0 0 1\n1 1 1 1 1 0\n", ErrorCode::kNumMissingCell, 0,
       "m.num: cell (1, 0) of the 2x2 maze has no line"},
      {"a cell given twice", kSmall + "0 1 1 0 0 1\n", ErrorCode::kNumDuplicateCell, 5,
       "m.num: line 5: cell (0, 1) was already given on line 2"},
      {"a wall that is not 0 or 1", "0 0 0 1 1 1\n0 1 1 0 2 1\n", ErrorCode::kNumNotZeroOne, 2,
       "m.num: line 2: field 5 is 2, a wall is 0 or 1"},
      {"a side its neighbour disagrees with",
       "0 0 0 1 1 1\n0 1 1 0 0 1\n1 0 1 1 1 0\n1 1 1 1 1 0\n", ErrorCode::kNumWallsDisagree, 3,
       "m.num: line 3: the east side of cell (0, 0) disagrees with line 1"},
      {"a cell beyond the largest maze", "0 0 0 1 1 1\n32 0 1 1 1 1\n", ErrorCode::kNumOutsideGrid,
       2, "m.num: line 2: cell (32, 0) lies beyond the largest maze, 32x32"},
      {"a line of five numbers", "0 0 0 1 1 1\n0 1 1 0 0\n", ErrorCode::kNumBadLine, 2,
       "m.num: line 2: a cell line is six whole numbers \"x y N E S W\", not \"0 1 1 0 0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MazeReadResult r = Parse(c.text);
    // ASSERT, because error() below needs a result that failed.
    ASSERT_FALSE(r);
    // Code and line are checked apart from the wording, so callers can rely on them without
    // parsing the message.
    EXPECT_EQ(r.error().code, c.code);
    EXPECT_EQ(r.error().line, c.line);
    EXPECT_EQ(cli::ErrorText(r.error()), c.message);
  }
}

}  // namespace
}  // namespace kelvaro
