// The two read-only forms of contest collections (256-byte 16x16 binaries and ASCII-art drawings),
// the exports that write them, and the real contest mazes when they are at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "support/random_maze.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

// ParseMaze is given bytes here, while drawings, fixture contents and encoded text are strings.
// The characters are copied one for one, so a CR or a tab reaches the reader unchanged.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Binary mode keeps line ends as they are in the file, since callers compare byte for byte or
// strip the CRs themselves. A file that cannot be opened gives an empty string and no failure
// here, so the mistake shows up in the comparison that follows.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces make the end-of-stream iterator. Stream buffer iterators skip no white space,
  // which a drawing could not do without.
  return {std::istreambuf_iterator<char>(in), {}};
}

// A failed read is recorded with EXPECT because ASSERT returns without a value and so needs a void
// function. The caller then goes on with a default LoadedMaze, and its own checks have to cope
// with that.
LoadedMaze ReadOrFail(const fs::path& path) {
  MazeReadResult r = ReadMazeFile(path);
  // The text after << is evaluated only when the check fails, so error() is asked for only when
  // there is one.
  EXPECT_TRUE(r) << cli::ErrorText(r.error());
  return r ? *r : LoadedMaze{};
}

fs::path Fixture(const char* name) { return fs::path(KELVARO_FIXTURES_DIR) / name; }

// Every wall between two cells of the area is on both of them, and no cell outside holds a wall.
void ExpectTwoSidedInside(const WallMap& w, int width, int height, const std::string& what) {
  // Walks the whole grid and not just the area, because the cells outside are checked too. Indices
  // run up a column, 32 to each: in a 5x3 maze cell 3 is (0, 3) and lies outside, while cell 32 is
  // (1, 0) and lies inside.
  for (int c = 0; c < kCells; ++c) {
    const int x = CellX(c), y = CellY(c);
    if (x >= width || y >= height) {
      // ASSERT leaves this helper at the first bad cell, so one broken maze does not print
      // hundreds of lines. The calling test still goes on.
      ASSERT_EQ(w[c], 0) << what << ": cell " << c << " is outside";
      continue;
    }
    // Looking only north and east meets each inner edge once. The guard also keeps c + 1 in the
    // same column: after cell 31, which is (0, 31), comes cell 32, which is (1, 0) and no
    // neighbour of it.
    if (y + 1 < height) {
      ASSERT_EQ(IsWalled(w[c], kNorth), IsWalled(w[c + 1], kSouth)) << what << " " << c;
    }
    // For x = 31 the index c + 32 would be 1024 or more, past the end of the map.
    if (x + 1 < width) {
      ASSERT_EQ(IsWalled(w[c], kEast), IsWalled(w[c + 32], kWest)) << what << " " << c;
    }
  }
}

// Closed boundary for the size, and a start cell open only to the north.
void ExpectContestShape(const WallMap& w, int width, int height, const std::string& what) {
  for (int y = 0; y < height; ++y) {
    EXPECT_TRUE(IsWalled(w[CellIndex(0, y)], kWest)) << what << " y=" << y;
    EXPECT_TRUE(IsWalled(w[CellIndex(width - 1, y)], kEast)) << what << " y=" << y;
  }
  for (int x = 0; x < width; ++x) {
    EXPECT_TRUE(IsWalled(w[CellIndex(x, 0)], kSouth)) << what << " x=" << x;
    EXPECT_TRUE(IsWalled(w[CellIndex(x, height - 1)], kNorth)) << what << " x=" << x;
  }
  // This compares the whole byte, so the three walls must stand in both nibbles, 0xDD. A start
  // cell of 0x0D has the same sides but would fail.
  EXPECT_EQ(w[kStartCell], kWest | kEast | kSouth) << what;
}

// Two readers are checked against each other, and then the maze on its own. Agreement alone would
// not do: two failed reads both give a default LoadedMaze and would be equal.
TEST(MazeFile16, TheFixtureBinaryAndItsDrawingGiveTheSameMaze) {
  const LoadedMaze binary = ReadOrFail(Fixture("small-16x16.maz"));
  const LoadedMaze art = ReadOrFail(Fixture("small-16x16.txt"));
  EXPECT_EQ(binary.walls, art.walls);
  ExpectTwoSidedInside(binary.walls, 16, 16, "small-16x16");
  ExpectContestShape(binary.walls, 16, 16, "small-16x16");

  EXPECT_EQ(binary.form, MazeForm::kBinary16);
  EXPECT_EQ(art.form, MazeForm::kAsciiArt);
  for (const LoadedMaze* m : {&binary, &art}) {
    EXPECT_TRUE(m->imported);
    // The drawing reports the binary kind as well, so fileKind does not tell the two apart; form
    // does.
    EXPECT_EQ(m->fileKind, kFileKindBinary);
    EXPECT_EQ(m->width, 16);
    EXPECT_EQ(m->height, 16);
    EXPECT_EQ(m->title, "");
  }
  // The 256 bytes are used up by one wall byte for each of the 16 x 16 cells, which leaves no
  // place for goals. The drawing has its G marks.
  EXPECT_TRUE(binary.goals.empty());
  // Goals are expected in ascending cell index, here 231, 232, 263 and 264, so column 7 comes
  // before column 8.
  EXPECT_EQ(art.goals,
            (std::vector<int>{CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)}));
}

TEST(MazeFile16, BytesRunColumnByColumnInNorthFirstNibbles) {
  // The file has 16 cells to a column and the map has 32, so indices differ from the second column
  // on: byte 16 is (1, 0), map index 32, and byte 255 is (15, 15), map index 15 * 32 + 15 = 495.
  std::vector<uint8_t> bytes(kBinary16FileSize, 0);
  bytes[0] = 0x0E;    // E, S, W: the contest start cell
  bytes[1] = 0x01;    // (0,1) North
  bytes[15] = 0x05;   // (0,15) North and South
  bytes[16] = 0x08;   // (1,0) West
  bytes[255] = 0x06;  // (15,15) East and South
  const MazeReadResult r = ParseMaze(bytes, "b16.maz");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  // The whole map is compared, so cells with a zero byte and cells beyond 16x16 must come out
  // empty too.
  WallMap expected{};
  // 0x0E is 2 + 4 + 8, East, South and West when North counts 1. In a wall byte East is 4, South 8
  // and West 1, which makes 0xD, and the reader puts it in both nibbles.
  expected[0] = 0xDD;
  expected[1] = kNorth;
  expected[15] = kNorth | kSouth;
  expected[CellIndex(1, 0)] = kWest;
  expected[CellIndex(15, 15)] = kEast | kSouth;
  EXPECT_EQ(r->walls, expected);

  // Without a bit of 0x22 in the first byte the bytes are wall bytes already.
  bytes[0] = 0x19;
  const MazeReadResult raw = ParseMaze(bytes, "b16.maz");
  ASSERT_TRUE(raw) << cli::ErrorText(raw.error());
  // 0x19 & 0x22 is 0, so the byte stays as it is, even with two nibbles that differ.
  EXPECT_EQ(raw->walls[0], 0x19);
  // The same 0x01 was North in the first half. Here it is neither turned nor copied into the high
  // nibble.
  EXPECT_EQ(raw->walls[1], 0x01);
  EXPECT_EQ(raw->walls[CellIndex(15, 15)], 0x06);
  EXPECT_EQ(raw->form, MazeForm::kBinary16);
}

TEST(MazeFileArt, CrLfPlusPostsAndTrailingBlankLinesReadLikeThePlainDrawing) {
  const LoadedMaze tiny = ReadOrFail(Fixture("tiny-5x3-crlf.txt"));
  EXPECT_EQ(tiny.width, 5);
  EXPECT_EQ(tiny.height, 3);
  EXPECT_EQ(tiny.goals, (std::vector<int>{CellIndex(4, 1), CellIndex(4, 2)}));
  ExpectTwoSidedInside(tiny.walls, 5, 3, "tiny");
  ExpectContestShape(tiny.walls, 5, 3, "tiny");
  struct Case {
    int x, y;
    uint8_t walls;
  };
  // These cells are stated by hand because the two helpers above look only at the border, the
  // start cell and the agreement of neighbours. An inner wall misread on both of its sides would
  // get past them.
  for (const Case c :
       {Case{1, 0, kWest | kNorth | kSouth}, Case{1, 1, kWest | kSouth},
        Case{2, 2, kWest | kNorth | kSouth}, Case{3, 1, kEast}, Case{4, 0, kEast | kSouth}}) {
    EXPECT_EQ(tiny.walls[CellIndex(c.x, c.y)], c.walls) << c.x << "," << c.y;
  }

  std::string plain = Slurp(Fixture("tiny-5x3-crlf.txt"));
  plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
  // This changes each '+' in the file, which works as long as the fixture uses that character for
  // posts alone.
  std::replace(plain.begin(), plain.end(), '+', 'o');
  // The CRs must be gone by now, or the search would stop at the '\r' of the last line end and
  // leave it in the text.
  plain.erase(plain.find_last_not_of('\n') + 1);  // no line end at all after the last line
  const MazeReadResult r = ParseMaze(Bytes(plain), "plain.txt");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  EXPECT_EQ(r->walls, tiny.walls);
  EXPECT_EQ(r->goals, tiny.goals);
}

TEST(MazeFileArt, BadDrawingsNameTheLineAndWhatIsWrong) {
  const std::vector<std::string> good = {"o---o---o", "|   |   |", "o   o---o", "| S     |",
                                         "o---o---o"};
  const auto with = [&](size_t line, const std::string& text) {
    std::vector<std::string> lines = good;
    if (line < lines.size()) lines[line] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  };
  std::string tall;
  for (int i = 0; i < 33; ++i) tall += "o---o\n|   |\n";
  tall += "o---o\n";
  // One post and 132 dashes are 133 = 4 * 33 + 1 characters. That is a proper length for 33 cells,
  // so the width limit is what must refuse it, not the rule about line lengths.
  const std::string wideLine = "o" + std::string(132, '-') + "\n";
  const std::string wide = wideLine + wideLine + wideLine;
  std::string dropLast;
  // Stops one line early, which leaves a drawing that ends on a cell line without its south
  // border.
  for (size_t i = 0; i + 1 < good.size(); ++i) dropLast += good[i] + "\n";

  struct Case {
    std::string text;
    const char* fragment;
  };
  // The one-line changes keep the length at 9 unless the length is the point of the case, so the
  // message cannot come from the length rule. Posts stand in columns 1, 5 and 9, so the gap in
  // "o---o   o" starts at column 6.
  const Case cases[] = {
      {with(2, "o   o---"), "line 3 is 8 characters long, line 1 is 9"},
      {with(3, "| S     | "), "line 4 is 10 characters long"},
      {with(0, "o---o   o"), "line 1, column 6: the border is open"},
      {with(4, "o   o---o"), "line 5, column 2: the border is open"},
      {with(1, "    |   |"), "line 2, column 1: the border is open"},
      {with(3, "| S      "), "line 4, column 9: the border is open"},
      {with(3, "| X     |"), "line 4, column 3: expected 'S', 'G' or a space, found 'X'"},
      {with(1, "| \t |   |"),
       "line 2, column 3: expected 'S', 'G' or a space, found character 0x09"},
      {with(1, "|  x|   |"), "line 2, column 4: expected a space, found 'x'"},
      {with(1, "|   -   |"), "line 2, column 5: expected '|' or a space, found '-'"},
      {with(0, "o-- o---o"), "line 1, column 2: a wall between posts is \"---\" or three spaces"},
      {with(2, "o   x---o"), "line 3, column 5: expected a post 'o' or '+', found 'x'"},
      {with(2, "o   o-=-o"), "line 3, column 7: expected '-' or a space, found '='"},
      {dropLast, "line 4: the drawing ends with a cell line"},
      {"o---o\n", "line 2: the drawing ends here"},
      {"o---o--\n|      |\no---o--\n",
       "line 1 is 7 characters long, a drawing line has 4 per cell plus 1"},
      {wide, "line 1 is 133 characters long, more than 32 cells wide"},
      {tall, "line 66: the drawing goes on past line 65"},
  };
  for (const Case& c : cases) {
    const MazeReadResult r = ParseMaze(Bytes(c.text), "art.txt");
    EXPECT_FALSE(r) << c.fragment;
    // rfind with position 0 can match only at the very start, which makes this a starts-with
    // check.
    EXPECT_EQ(cli::ErrorText(r.error()).rfind("art.txt: ", 0), 0u) << cli::ErrorText(r.error());
    EXPECT_NE(cli::ErrorText(r.error()).find(c.fragment), std::string::npos)
        << cli::ErrorText(r.error());
    EXPECT_EQ(cli::ErrorText(r.error()).find('\n'), std::string::npos) << cli::ErrorText(r.error());
  }
  const MazeReadResult ok = ParseMaze(Bytes(with(9, "")), "art.txt");
  ASSERT_TRUE(ok) << cli::ErrorText(ok.error());  // the untouched drawing itself is fine
}

TEST(MazeFileArt, DrawingsOfAnySizeUpTo32RoundTrip) {
  // The constant seed gives the same mazes in each run of a build, so a failure can be repeated.
  std::mt19937 rng(17);
  struct Case {
    int width, height;
  };
  for (const Case c :
       {Case{1, 1}, Case{32, 32}, Case{21, 21}, Case{3, 7}, Case{32, 1}, Case{1, 32}}) {
    const WallMap walls = testing::PerfectMaze(rng, c.width, c.height);
    // Unsorted, one outside the area, more than four inside.
    const std::vector<int> goals = {CellIndex(c.width - 1, c.height - 1),
                                    kCells + 5,
                                    CellIndex(c.width, 0),
                                    CellIndex(0, c.height - 1),
                                    0,
                                    CellIndex(c.width / 2, c.height / 2),
                                    1};
    // The goal list changes its meaning with the size. For 1x1 it comes down to cell 0 given four
    // times, as index 1 is (0, 1) and outside; for 32x32 CellIndex(32, 0) is 1024 and no cell at
    // all.
    const std::string art = EncodeAsciiArt(walls, c.width, c.height, goals);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    // Each row takes a wall line and a cell line, and one more wall line closes the drawing. A 3x7
    // maze gives 15 lines of 4 * 3 + 1 = 13 characters.
    EXPECT_EQ(std::count(art.begin(), art.end(), '\n'), 2 * c.height + 1) << what;
    EXPECT_EQ(art.find('\n'), static_cast<size_t>(4 * c.width + 1)) << what;

    const MazeReadResult r = ParseMaze(Bytes(art), "art.txt");
    ASSERT_TRUE(r) << what << ": " << cli::ErrorText(r.error());
    EXPECT_EQ(r->walls, walls) << what;
    EXPECT_EQ(r->width, c.width);
    EXPECT_EQ(r->height, c.height);
    std::vector<int> inside;
    // Works out the expected goals without help from the writer or the reader. The range is tested
    // first because an index such as kCells + 5 has no x and y to ask for.
    for (const int g : goals)
      if (g >= 0 && g < kCells && CellX(g) < c.width && CellY(g) < c.height) inside.push_back(g);
    // unique removes equal neighbours only, so the sort has to come first. It also gives the
    // ascending order in which the reader returns goals.
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    EXPECT_EQ(r->goals, inside) << what;
  }
}

// The reader takes either post character and either line end, but the writer has one choice of
// each. The fixture has to keep to that choice for this comparison to hold.
TEST(MazeFileArt, TheWriterDrawsTheFixtureExactly) {
  const std::string text = Slurp(Fixture("small-16x16.txt"));
  const LoadedMaze art = ReadOrFail(Fixture("small-16x16.txt"));
  EXPECT_EQ(EncodeAsciiArt(art.walls, 16, 16, art.goals), text);
}

TEST(MazeFileExport, Binary16WritesTheFixtureAndRefusesWhatDoesNotFit) {
  const LoadedMaze art = ReadOrFail(Fixture("small-16x16.txt"));
  // The export is given walls and no size, so whether a maze fits 16x16 has to be judged from the
  // walls themselves.
  const std::optional<std::vector<uint8_t>> bytes = EncodeBinary16(art.walls);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Bytes(Slurp(Fixture("small-16x16.maz"))));

  WallMap highOnly = NewMazeWalls(16, 16);
  // North in the high nibble only. The export has to count it as a wall, and reading it back gives
  // it in both nibbles, 0x22.
  highOnly[CellIndex(3, 3)] = 0x20;
  const std::optional<std::vector<uint8_t>> high = EncodeBinary16(highOnly);
  ASSERT_TRUE(high);
  const MazeReadResult back = ParseMaze(*high, "high.maz");
  ASSERT_TRUE(back) << cli::ErrorText(back.error());
  EXPECT_EQ(back->walls[CellIndex(3, 3)], kNorth);

  // Two single walls just past the area, at (16, 3) in the east and at (0, 16) in the north. Each
  // lies on the area's own edge, seen from the outer cell, and must still be refused; the second
  // stands in the low nibble only.
  WallMap outside = NewMazeWalls(16, 16);
  outside[CellIndex(16, 3)] = kWest;
  WallMap northOutside = NewMazeWalls(16, 16);
  northOutside[CellIndex(0, 16)] = 0x08;
  WallMap noStartEast = NewMazeWalls(16, 16);
  // Written with North first, this start cell would be 4 + 8 = 0x0C. That has no bit of 0x22, so a
  // reader would take the file for plain wall bytes and get other walls.
  RemoveWall(noStartEast, kStartCell, kEast);
  for (const WallMap& w :
       {NewMazeWalls(32, 32), NewMazeWalls(17, 16), outside, northOutside, noStartEast})
    EXPECT_FALSE(EncodeBinary16(w));
}

// The contest collection beside the project, when it is there.
fs::path SharedMazes() { return fs::path(KELVARO_SHARED_DIR) / "mazes"; }

TEST(MazeFileContest, EveryFileReadsClosedWithAContestStartCell) {
  if (!fs::is_directory(SharedMazes())) GTEST_SKIP() << "no contest mazes at " << SharedMazes();
  int read = 0;
  for (const char* folder : {"classic", "halfsize", "other-sizes"}) {
    for (const auto& entry : fs::directory_iterator(SharedMazes() / folder)) {
      const std::string name = entry.path().filename();
      const MazeReadResult r = ReadMazeFile(entry.path());
      ASSERT_TRUE(r) << cli::ErrorText(r.error());
      const LoadedMaze& m = *r;
      // Width and height are optional values and are dereferenced below, so the test stops here
      // when one is missing.
      ASSERT_TRUE(m.width && m.height) << name;
      EXPECT_TRUE(m.imported) << name;
      ExpectContestShape(m.walls, *m.width, *m.height, name);
      ExpectTwoSidedInside(m.walls, *m.width, *m.height, name);
      if (m.form == MazeForm::kBinary16) {
        // Their high nibbles are all 0, so the export gives the file back.
        EXPECT_EQ(EncodeBinary16(m.walls), Bytes(Slurp(entry.path()))) << name;
      } else {
        ASSERT_EQ(m.form, MazeForm::kAsciiArt) << name;
        EXPECT_FALSE(m.goals.empty()) << name;
        // folder is a char pointer, and comparing it with a literal directly would compare
        // addresses.
        if (std::string(folder) == "classic") {
          EXPECT_EQ(m.goals, (std::vector<int>{CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7),
                                               CellIndex(8, 8)}))
              << name;
        }
        const std::string drawn = EncodeAsciiArt(m.walls, *m.width, *m.height, m.goals);
        const MazeReadResult again = ParseMaze(Bytes(drawn), name);
        ASSERT_TRUE(again) << cli::ErrorText(again.error());
        EXPECT_EQ(again->walls, m.walls) << name;
        // Every G cell is kept, so the writer draws the file as it is.
        std::string text = Slurp(entry.path());
        // CRs and blank lines at the end are differences the reader passes over. They are taken
        // out and one line feed is put back, because the writer ends the last line with exactly
        // one.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        text.erase(text.find_last_not_of('\n') + 1);
        EXPECT_EQ(drawn, text + "\n") << name;
      }
      ++read;
    }
  }
  // A floor on the count, so that folders which are there but nearly empty do not pass without
  // having tested anything.
  EXPECT_GT(read, 900);
}

TEST(MazeFileContest, BinariesAgreeWithTheDrawingsTheListPairsThemWith) {
  if (!fs::is_directory(SharedMazes())) GTEST_SKIP() << "no contest mazes at " << SharedMazes();
  std::ifstream list(SharedMazes() / "maz-txt-pairs.tsv");
  ASSERT_TRUE(list) << "maz-txt-pairs.tsv is missing";
  std::string line;
  std::getline(list, line);  // header
  int compared = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string maz, txts, status;
    // The first two fields end at a tab and the third takes the rest of the line. The list needs
    // plain LF line ends: a CR would stay in status, and the row would match neither wording
    // below.
    std::getline(fields, maz, '\t');
    std::getline(fields, txts, '\t');
    std::getline(fields, status);
    // Rows with another status make no claim that the two files agree, so they are passed over and
    // not counted.
    if (status != "same-name txt agrees" && status != "matches txt under other name") continue;
    const LoadedMaze binary = ReadOrFail(SharedMazes() / "classic" / maz);
    std::istringstream names(txts);
    // One binary can be paired with several drawings, separated by commas without spaces, since a
    // space would become part of the file name.
    for (std::string txt; std::getline(names, txt, ',');) {
      EXPECT_EQ(ReadOrFail(SharedMazes() / "classic" / txt).walls, binary.walls)
          << maz << " vs " << txt;
      ++compared;
    }
  }
  EXPECT_GT(compared, 360);
}

}  // namespace
}  // namespace kelvaro
