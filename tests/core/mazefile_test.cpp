// The two forms the program writes (binary in both encodings, text), bad input, and safe saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <thread>

#include "cli/error_text.h"
#include "mazefile/maze_file.h"
#include "support/random_maze.h"
#include "support/unprivileged.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

// Goes by the string's length and does not stop at a zero byte, so cases such as std::string(1023,
// '\0') arrive at full length.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The name is only a label: the error cases expect it at the front of each message.
MazeReadResult Parse(const std::string& s) { return ParseMaze(Bytes(s), "test.maz"); }

// The command line's wording of what went wrong, empty when nothing did.
template <class T>
std::string Problem(const Result<T>& result) {
  return result ? std::string() : cli::ErrorText(result.error());
}

// Reads to the end of the stream. On a pipe that means waiting for a writer and then until it
// closes, which the pipe test at the end of the saving tests relies on.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream is destroyed at the end of the statement, so the content is written out and
// the file closed before the caller goes on. A file already there is emptied first and keeps its
// permissions.
void Spit(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kelvaro-mazefile-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // characters. The folder is made for its owner alone.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code the calls report a failure here and do not throw; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    // Some tests leave the folder without write permission, and nothing can be removed from such a
    // folder. The owner's rights are therefore added back before the removal.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // A set, because a directory is listed in no particular order. Comparing the names before and
  // after a save shows any temporary file left behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename());
    return names;
  }

 private:
  fs::path path_;
};

// One row line of the text form from its 32 digits, west to east.
std::string RowLine(const std::string& digits) {
  std::string line;
  // Each number covers eight cells of the row, one digit to a cell, so four numbers make up the 32
  // columns.
  for (int w = 0; w < 4; ++w) line += "0x" + digits.substr(8 * w, 8) + ",";
  return line + "\r\n";
}

// The first four of the 132 numbers are the title, sixteen bytes in all. Zero bytes throughout
// make it empty.
constexpr char kEmptyHeader[] = "0x00000000,0x00000000,\r\n0x00000000,0x00000000,\r\n";

TEST(MazeFileText, NewMazeIsWrittenByteForByteAndReadsBack) {
  std::string expected = kEmptyHeader;
  // The rows start in the north, at y = 31. A digit counts North 1, East 2, South 4 and West 8, so
  // the corners are 9 = 1 + 8 and 3 = 1 + 2, with North alone between them.
  expected += RowLine("9" + std::string(30, '1') + "3");
  for (int y = 30; y >= 1; --y) expected += RowLine("8" + std::string(30, '0') + "2");
  // The south row starts with the start cell, e = 2 + 4 + 8. Its neighbour is c = 4 + 8, because
  // the wall between them is on both cells, and the south-east corner is 6 = 2 + 4.
  expected += RowLine("ec" + std::string(29, '4') + "6");

  const WallMap walls = NewMazeWalls(32, 32);
  const std::string text = EncodeText(walls);
  // The header has two lines of 24 characters and each row is 4 * 11 + 2 = 46 long, so the size is
  // 48 + 32 * 46 = 1520.
  EXPECT_EQ(text.size(), kTextFileSize);
  EXPECT_EQ(text, expected);

  const MazeReadResult back = Parse(text);
  ASSERT_TRUE(back) << cli::ErrorText(back.error());
  EXPECT_EQ(back->walls, walls);
  EXPECT_EQ(back->title, "");
  EXPECT_EQ(back->fileKind, kFileKindText);
  EXPECT_EQ(back->form, MazeForm::kText);
  EXPECT_FALSE(back->imported);
}

TEST(MazeFileBinary, NewMazeStartsWithItsBoundaryBytesAndReadsBackUnchanged) {
  const WallMap walls = NewMazeWalls(32, 32);
  const std::vector<uint8_t> bytes = EncodeBinary(walls);
  ASSERT_EQ(bytes.size(), kBinaryFileSize);
  EXPECT_EQ(bytes[0], 0xDD);
  // The bytes go up column 0 first, so bytes 1 to 30 are the west border above the start cell,
  // with West in both nibbles.
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(bytes[i], 0x11) << "byte " << i;
  EXPECT_EQ(bytes[31], 0x33);
  // Byte 32 is (1, 0). It has South from the border, 0x88, and West from the start cell's east
  // wall, 0x11.
  EXPECT_EQ(bytes[32], 0x99);

  const MazeReadResult back = ParseMaze(bytes, "new.maz");
  ASSERT_TRUE(back) << cli::ErrorText(back.error());
  EXPECT_EQ(back->walls, walls);
  EXPECT_EQ(back->form, MazeForm::kBinary);
  EXPECT_EQ(back->fileKind, kFileKindBinary);
  EXPECT_FALSE(back->imported);
}

TEST(MazeFileBinary, WallByteEncodingKeepsEveryBitAndIgnoresATrailer) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  // None of these has a bit of 0x22, which would switch the reader to North-first nibbles. 0x19
  // also has nibbles that differ, so a reader that evened them out would be noticed.
  for (const uint8_t first : {0x00, 0xDD, 0x55, 0x19}) {
    std::vector<uint8_t> bytes(kBinaryFileSize);
    for (auto& b : bytes) b = static_cast<uint8_t>(byte(rng));
    // Set after the random fill, because the first byte chooses how all the others are read.
    bytes[0] = first;
    std::vector<uint8_t> longer = bytes;
    // The extra bytes begin like a text number, so they would show if the reader looked at the end
    // of the file to choose the form.
    longer.insert(longer.end(), {'0', 'x', 0xFF, 0x22});

    for (const auto& input : {bytes, longer}) {
      const MazeReadResult r = ParseMaze(input, "raw.maz");
      ASSERT_TRUE(r) << cli::ErrorText(r.error());
      EXPECT_EQ(r->form, MazeForm::kBinary);
      // Compared with bytes and not with input, so the longer one must give the same maze as if
      // the trailer were not there.
      EXPECT_TRUE(std::equal(r->walls.begin(), r->walls.end(), bytes.begin()))
          << "first byte " << int{first} << ", " << input.size() << " bytes";
    }
  }
}

TEST(MazeFileBinary, NorthFirstEncodingIsChosenByTheFirstByteAndTurnsNibblesRight) {
  // North-first nibbles: N 1, E 2, S 4, W 8; the high nibble does not count.
  struct Case {
    uint8_t first;
    uint8_t startCell;
  };
  // A bit of 0x22 in either nibble chooses this encoding, but only the low nibble supplies walls.
  // 0x20 is therefore chosen by its high nibble and gives an empty cell, while 0x23 is North and
  // East, 0x22 + 0x44 = 0x66.
  for (const Case c : {Case{0x0E, 0xDD}, Case{0xFE, 0xDD}, Case{0x02, 0x44}, Case{0x20, 0x00},
                       Case{0x22, 0x44}, Case{0x2F, 0xFF}, Case{0x23, 0x66}}) {
    std::vector<uint8_t> bytes(kBinaryFileSize, 0);
    bytes[0] = c.first;
    bytes[1] = 0x01;                  // North
    bytes[2] = 0xF8;                  // West, high nibble ignored
    bytes[32] = 0x04;                 // South
    bytes[CellIndex(31, 31)] = 0x03;  // North and East
    const MazeReadResult r = ParseMaze(bytes, "nf.maz");
    ASSERT_TRUE(r) << cli::ErrorText(r.error());
    const WallMap& w = r->walls;
    EXPECT_EQ(r->form, MazeForm::kBinaryNorthFirst);
    EXPECT_EQ(r->fileKind, kFileKindBinary);
    EXPECT_EQ(w[0], c.startCell) << "first byte " << int{c.first};
    EXPECT_EQ(w[1], kNorth);
    EXPECT_EQ(w[2], kWest);
    EXPECT_EQ(w[32], kSouth);
    EXPECT_EQ(w[CellIndex(31, 31)], kNorth | kEast);
    EXPECT_EQ(w[3], 0);
  }
}

TEST(MazeFileBinary, AStartCellNorthWallMakesASavedMazeComeBackQuarterTurned) {
  WallMap walls = NewMazeWalls(32, 32);
  // This turns the first byte from 0xDD into 0xFF, which now has the bits of 0x22. The wall is
  // added to the cell above as well, and that cell becomes 0x99.
  AddWall(walls, kStartCell, kNorth);
  walls[CellIndex(9, 9)] = 0x04;  // East in the low nibble only
  const MazeReadResult r = ParseMaze(EncodeBinary(walls), "turned.maz");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  EXPECT_EQ(r->form, MazeForm::kBinaryNorthFirst);
  struct Case {
    int cell;
    uint8_t expected;  // West->North, North->East, East->South, South->West
  };
  // Take cell 1: it was saved as 0x99, and its low nibble 9 is 1 + 8, read as North and West,
  // which gives 0x22 + 0x11 = 0x33. In the same way the 0x04 at (9, 9) is read as South, 0x88.
  for (const Case c : {Case{0, 0xFF}, Case{1, 0x33}, Case{5, 0x22}, Case{31, 0x66}, Case{32, 0x33},
                       Case{CellIndex(31, 0), 0x99}, Case{CellIndex(31, 31), 0xCC},
                       Case{CellIndex(9, 9), 0x88}, Case{CellIndex(5, 5), 0x00}}) {
    EXPECT_EQ(r->walls[c.cell], c.expected) << "cell " << c.cell;
  }
  // This reading builds each byte from the low nibble alone, so both halves must be equal, even
  // for the cell that had its wall in one of them.
  for (const uint8_t b : r->walls) EXPECT_EQ(b >> 4, b & 0x0F);
}

TEST(MazeFileText, TheFirstByteAloneDecidesText) {
  std::vector<uint8_t> bytes(kBinaryFileSize, 0);
  // 0x30 is the character '0'. It also has the bit 0x20, so the choice of text has to come before
  // the test for North-first nibbles. As text the bytes fail at once, since a zero byte and no
  // comma follows the first digit.
  bytes[0] = 0x30;
  const MazeReadResult asText = ParseMaze(bytes, "x.maz");
  EXPECT_FALSE(asText);
  EXPECT_NE(cli::ErrorText(asText.error()).find("number 1"), std::string::npos)
      << cli::ErrorText(asText.error());

  bytes[0] = 0x10;  // one bit short of '0', and no bit of 0x22
  const MazeReadResult asBinary = ParseMaze(bytes, "x.maz");
  ASSERT_TRUE(asBinary) << cli::ErrorText(asBinary.error());
  EXPECT_EQ(asBinary->form, MazeForm::kBinary);
  EXPECT_EQ(asBinary->walls[0], 0x10);
}

TEST(MazeFileText, TitleIsTheHeaderBytesUpToTheFirstZero) {
  // Cuts off the header, so each case can put its own four numbers in front of the same 128 row
  // numbers.
  const std::string rows = EncodeText(NewMazeWalls(32, 32)).substr(std::strlen(kEmptyHeader));
  struct Case {
    const char* header;
    const char* title;
  };
  // A number holds four characters, highest byte first: 0x41424344 is "ABCD". Letters after a zero
  // byte do not count, even when the zero is the very first byte, and without any zero all sixteen
  // characters are the title.
  for (const Case c : {
           Case{"0x41424344,0x00000000,\r\n0x00000000,0x00000000,\r\n", "ABCD"},
           Case{"0x41424344,0x45464748,\r\n0x494a4b4c,0x4d4e4f50,\r\n", "ABCDEFGHIJKLMNOP"},
           Case{"0x41420043,0x44454647,\r\n0x00000000,0x00000000,\r\n", "AB"},
           Case{"0x00000000,0x41424344,\r\n0x00000000,0x00000000,\r\n", ""},
           Case{"0x4b656c76,0x61726f00,\r\n0x00000000,0x00000000,\r\n", "Kelvaro"},
       }) {
    const MazeReadResult r = Parse(c.header + rows);
    ASSERT_TRUE(r) << cli::ErrorText(r.error());
    EXPECT_EQ(r->title, c.title);
    EXPECT_EQ(r->walls, NewMazeWalls(32, 32));
  }
}

TEST(MazeFileText, OtherSpellingsReadTheSameAsTheWrittenForm) {
  std::mt19937 rng(11);
  const WallMap walls = testing::PerfectMaze(rng, 32, 32);
  const std::string written = EncodeText(walls);
  const auto replace = [](std::string s, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text. Otherwise replacing "," with a text that has a
    // comma in it would never end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
      s.replace(at, what.size(), with);
    return s;
  };
  std::string unpadded;  // "0x0000001f," as "0x1f,"
  for (size_t i = 0; i < written.size(); ++i) {
    unpadded += written[i];
    // Zeros after the x are skipped only while another digit follows, so 0x0000001f becomes 0x1f
    // and 0x00000000 becomes 0x0, not a prefix without digits.
    if (written[i] == 'x')
      while (written[i + 1] == '0' && std::isxdigit(static_cast<unsigned char>(written[i + 2])))
        ++i;
  }
  std::string upper = written;
  // toupper is undefined for negative values, and a plain char may be negative, so the cast to
  // unsigned char is needed.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

  struct Case {
    const char* what;
    std::string text;
  };
  // Taking out ",0x" leaves the prefix on the first number of each line, because a line end stands
  // between that number and the comma before it.
  const Case cases[] = {
      {"upper case with 0X", upper},
      {"all on one line", replace(written, "\r\n", "")},
      {"one line, spaces", replace(written, "\r\n", " ")},
      {"LF line ends", replace(written, "\r", "")},
      {"no 0x prefix on later numbers", replace(written, ",0x", ",")},
      {"leading zeros dropped", unpadded},
      {"white space of every kind before numbers", replace(written, ",", ",\t\v\f \n\r\n")},
      {"anything after the 132nd number", written + "0xnot a number, \x01\xff garbage"},
  };
  for (const Case& c : cases) {
    // Checks the case itself: a replacement that found nothing would compare the written form with
    // itself and prove nothing.
    ASSERT_NE(c.text, written) << c.what;
    const MazeReadResult r = Parse(c.text);
    ASSERT_TRUE(r) << c.what << ": " << cli::ErrorText(r.error());
    EXPECT_EQ(r->walls, walls) << c.what;
    EXPECT_EQ(r->title, "") << c.what;
  }
}

TEST(MazeFileText, OnlyTheLowNibbleSurvivesWhereTheBinaryKeepsEverything) {
  std::mt19937 rng(3);
  for (int round = 0; round < 4; ++round) {
    // Random walls include some recorded in the high nibble only.
    WallMap walls = testing::RandomWalls(rng, 32, 32, 0.4);
    // These two are set after the random fill, so each round has a wall in the high nibble alone
    // and one in the low nibble alone, whatever was drawn.
    walls[CellIndex(10, 10)] = 0x20;
    walls[CellIndex(11, 10)] = 0x02;
    walls[kStartCell] = 0xDD;  // keeps the binary in the wall-byte encoding

    const MazeReadResult text = Parse(EncodeText(walls));
    ASSERT_TRUE(text) << cli::ErrorText(text.error());
    const MazeReadResult binary = ParseMaze(EncodeBinary(walls), "b.maz");
    ASSERT_TRUE(binary) << cli::ErrorText(binary.error());
    EXPECT_EQ(binary->walls, walls);
    // Multiplying a nibble by 0x11 puts it in both halves of the byte: 0x02 gives 0x22, while 0x20
    // has an empty low nibble and gives 0x00.
    for (int c = 0; c < kCells; ++c)
      ASSERT_EQ(text->walls[c], (walls[c] & 0x0F) * 0x11) << "cell " << c;
    EXPECT_EQ(text->walls[CellIndex(10, 10)], 0x00);
    EXPECT_EQ(text->walls[CellIndex(11, 10)], 0x22);
  }
}

TEST(MazeFileErrors, BadBytesGiveOneLineNamingTheFileAndTheProblem) {
  const std::string rows = EncodeText(NewMazeWalls(32, 32)).substr(std::strlen(kEmptyHeader));
  std::string text131 = kEmptyHeader + rows;
  text131.resize(text131.rfind("0x"));
  std::string broken5 = kEmptyHeader + rows;
  // Offset 9 is the last of the eight digits of the first number after the header, number 5. The
  // reader meets seven good digits and then a 'g' where a digit or a comma should be.
  broken5[std::strlen(kEmptyHeader) + 9] = 'g';

  struct Case {
    const char* what;
    std::string bytes;
    const char* fragment;
  };
  // The binary lengths are one byte off the sizes 256 and 1024. In "0x000123456789" nine digits
  // are left after the zeros, so it is the value that is too large and not the number of digits.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"short binary", std::string(1023, '\0'), "test.maz: is 1023 bytes long"},
      {"one byte short of 16x16", std::string(255, '\x0e'), "is 255 bytes long"},
      {"one byte over 16x16", std::string(257, '\x0e'), "is 257 bytes long"},
      {"131 numbers", text131, "ends after 131 (line 34)"},
      {"bad digit in number 5", broken5, "number 5 (line 3) is not followed by a comma"},
      {"space before the comma", "0x00000000 ,", "number 1 (line 1) is not followed by a comma"},
      {"33 bits", "0x100000000,", "number 1 (line 1) is beyond 32 bits"},
      {"33 bits after leading zeros", "0x0,\n0x000123456789,",
       "number 2 (line 2) is beyond 32 bits"},
      {"prefix without digits", "0x,", "number 1 (line 1) is not followed by a comma"},
      {"a sign", "0x0, -1,", "number 2 (line 1) is not a hexadecimal number"},
      {"ends mid-number", "0x0,0x0,\r\n0x12", "number 3 (line 2) is not followed by a comma"},
  };
  for (const Case& c : cases) {
    const MazeReadResult r = Parse(c.bytes);
    EXPECT_FALSE(r) << c.what;
    // Finds the name only at position 0, so it has to lead the message and not just occur in it.
    EXPECT_EQ(cli::ErrorText(r.error()).rfind("test.maz: ", 0), 0u)
        << c.what << ": " << cli::ErrorText(r.error());
    EXPECT_NE(cli::ErrorText(r.error()).find(c.fragment), std::string::npos)
        << c.what << ": " << cli::ErrorText(r.error());
    EXPECT_EQ(cli::ErrorText(r.error()).find('\n'), std::string::npos) << c.what;
  }
}

TEST(MazeFileErrors, PathsThatHoldNoMazeAreRefused) {
  TempDir dir;
  const fs::path empty = dir.path() / "empty.maz";
  Spit(empty, "");
  const fs::path fifo = dir.path() / "pipe.maz";
  // Nobody ever writes to this pipe. A plain open for reading would wait for ever, so the kind of
  // file has to be found out before any such open.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    std::string path;
    std::string fragment;
  };
  const Case cases[] = {
      {"", "no maze file name"},
      {(dir.path() / "missing.maz").string(), "missing.maz: no such file"},
      {(dir.path() / "nofolder" / "x.maz").string(), "x.maz: no such file"},
      {dir.path().string(), "is a folder"},
      {empty.string(), "empty.maz: the file is empty"},
      {fifo.string(), "pipe.maz: is not a regular file"},
  };
  for (const Case& c : cases) {
    const MazeReadResult r = ReadMazeFile(c.path);
    EXPECT_FALSE(r) << c.path;
    EXPECT_NE(cli::ErrorText(r.error()).find(c.fragment), std::string::npos)
        << cli::ErrorText(r.error());
    EXPECT_EQ(cli::ErrorText(r.error()).find('\n'), std::string::npos) << cli::ErrorText(r.error());
  }
}

TEST(MazeFileErrors, AFileWeMayNotReadIsRefused) {
  TempDir dir;
  testing::GiveToUnprivileged(dir.path());
  const fs::path locked = dir.path() / "locked.maz";
  Spit(locked, std::string(1024, '\0'));
  // The content goes in first, because a file without any permissions could no longer be opened
  // for writing by an ordinary owner.
  fs::permissions(locked, fs::perms::none);
  // Root can read a file whatever its permissions are, so the read runs as another user. The
  // problem comes back as text, and a run that could not take place has no result.
  const testing::UnprivilegedRun run =
      testing::RunUnprivileged([&] { return Problem(ReadMazeFile(locked)); });
  if (!run.result) GTEST_SKIP() << "needs a user without privileges: " << run.whyNot;
  EXPECT_EQ(*run.result, locked.string() + ": cannot be opened: " + std::strerror(EACCES));
}

TEST(MazeFileSave, FileKindOneWritesBinaryAnyOtherText) {
  TempDir dir;
  std::mt19937 rng(5);
  const WallMap walls = testing::PerfectMaze(rng, 32, 32);
  struct Case {
    int32_t kind;
    size_t size;
    MazeForm form;
  };
  // The kinds none and -7 show that text is the fallback for any value that is not the binary
  // kind, and not just for its own number.
  for (const Case c :
       {Case{kFileKindBinary, 1024, MazeForm::kBinary}, Case{kFileKindText, 1520, MazeForm::kText},
        Case{kFileKindNone, 1520, MazeForm::kText}, Case{-7, 1520, MazeForm::kText}}) {
    const fs::path path = dir.path() / ("kind" + std::to_string(c.kind) + ".maz");
    ASSERT_TRUE(SaveMazeFile(path, walls, c.kind));
    EXPECT_EQ(fs::file_size(path), c.size) << "kind " << c.kind;
    const MazeReadResult r = ReadMazeFile(path);
    ASSERT_TRUE(r) << cli::ErrorText(r.error());
    EXPECT_EQ(r->form, c.form);
    // For the text cases this holds because the maze has its walls equally in both nibbles. The
    // text form carries the low one and fills the other from it.
    EXPECT_EQ(r->walls, walls);
  }
}

TEST(MazeFileSave, ReplacingAFileKeepsItsPermissionsAndLeavesNothingBehind) {
  TempDir dir;
  const fs::path path = dir.path() / "maze.maz";
  Spit(path, "old content");
  // Group read makes the permissions differ from those of a private temporary file, so a
  // replacement that did not take them over would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir.path() / "link.maz";
  // The target is given by its name alone, which is looked up from the link's own folder.
  fs::create_symlink(path.filename(), link);

  const WallMap walls = NewMazeWalls(16, 16);
  // Saved through the link. The file behind it must get the content and the link must stay a link,
  // so renaming the new file onto the link's own name would fail the checks below.
  ASSERT_TRUE(SaveMazeFile(link, walls, kFileKindText));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(path), EncodeText(walls));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The exact set of names, so a temporary file left in the folder fails the test.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"maze.maz", "link.maz"}));
}

TEST(MazeFileSave, AFailedSaveReportsAndKeepsTheOldFile) {
  TempDir dir;
  const std::string old = "the old maze";
  const fs::path file = dir.path() / "maze.maz";
  const WallMap walls = NewMazeWalls(32, 32);

  // Each case breaks one step of the save: making the temporary file, writing it, or the rename.
  // Permissions are in PermissionsOfTheFileAndItsFolderDecide.
  struct Case {
    const char* what;
    fs::path path;
    std::function<bool()> breakIt;  // false when it cannot be broken here
    std::function<void()> mend;
    std::string fragment;
  };
  // Keeps the limit in force so that it can be put back. It belongs to the whole process, and a
  // low one left behind would cut short the files of later tests.
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const Case cases[] = {
      {"missing folder", dir.path() / "nofolder" / "maze.maz", [] { return true; }, [] {},
       "the folder " + (dir.path() / "nofolder").string() + " does not exist"},
      {"write cut short", file,
       [&] {
         ::signal(SIGXFSZ, SIG_IGN);
         // Only the soft limit is lowered, so it can be raised again without privileges. The text
         // of 1520 bytes does not fit into 100, and with the signal ignored the write fails with
         // EFBIG and does not end the process.
         rlimit small = limit;
         small.rlim_cur = 100;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &limit); }, std::strerror(EFBIG)},
      {"target is a folder", dir.path() / "folder.maz",
       [&] { return fs::create_directory(dir.path() / "folder.maz"); }, [] {}, "is a folder"},
  };
  for (const Case& c : cases) {
    // Written afresh for each case, and before breakIt lowers the limit on file sizes.
    Spit(file, old);
    const bool broken = c.breakIt();
    // Listed after breakIt, because the folder case adds a name of its own.
    const std::set<std::string> before = dir.Names();
    // A case that could not be set up gets an empty success as a placeholder, and the continue
    // below drops it unseen.
    const Result<void> saved = broken ? SaveMazeFile(c.path, walls, kFileKindText) : Result<void>{};
    // Has to come before the checks, because a failing ASSERT leaves the test and would leave the
    // limit in place.
    c.mend();
    if (!broken) continue;
    ASSERT_FALSE(saved) << c.what;
    const std::string error = cli::ErrorText(saved.error());
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(Slurp(file), old) << c.what;
    EXPECT_EQ(dir.Names(), before) << c.what;
  }
}

TEST(MazeFileSave, PermissionsOfTheFileAndItsFolderDecide) {
  // Run as a user without privileges: root may write anything, so it would show nothing.
  const std::string old = "the old maze";
  const WallMap walls = NewMazeWalls(32, 32);
  const std::string text = EncodeText(walls);
  struct Case {
    const char* what;
    fs::perms folder;
    std::optional<fs::perms> file;  // empty: no file there yet
    std::string fragment;           // empty: the save succeeds
  };
  const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
  // Execute permission is needed to reach names inside a folder. Without write permission no file
  // can be created, renamed or removed there.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
  // In the first row the folder would allow a rename over the file, yet its read-only mode must be
  // respected. In the second row no temporary file can be made in the folder, so the save has to
  // write into the file itself.
  const Case cases[] = {
      {"read-only file, writable folder", fs::perms::owner_all, fs::perms::owner_read,
       "the file is read-only"},
      {"writable file, read-only folder", readOnly, readWrite, ""},
      {"new file, read-only folder", readOnly, std::nullopt, std::strerror(EACCES)},
      {"writable file, writable folder", fs::perms::owner_all, readWrite, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path() / "maze.maz";
    if (c.file) {
      Spit(file, old);
      testing::GiveToUnprivileged(file);
      fs::permissions(file, *c.file);
    }
    testing::GiveToUnprivileged(dir.path());
    // Comes last, as making the file above needs a folder that can be written to.
    fs::permissions(dir.path(), c.folder);
    const testing::UnprivilegedRun run =
        testing::RunUnprivileged([&] { return Problem(SaveMazeFile(file, walls, kFileKindText)); });
    fs::permissions(dir.path(), fs::perms::owner_all);
    // Ends the whole test and not just this case, since the other cases need the same user.
    if (!run.result) GTEST_SKIP() << "needs a user without privileges: " << run.whyNot;
    if (c.fragment.empty()) {
      EXPECT_EQ(*run.result, "") << c.what;
      EXPECT_EQ(Slurp(file), text) << c.what;
      EXPECT_EQ(dir.Names(), std::set<std::string>{"maze.maz"}) << c.what;
      // The cases that succeed both start with a file, so the optional has a value here.
      EXPECT_EQ(fs::status(file).permissions(), *c.file) << c.what;
    } else {
      EXPECT_NE(run.result->find("cannot save " + file.string() + ": "), std::string::npos)
          << c.what << ": " << *run.result;
      EXPECT_NE(run.result->find(c.fragment), std::string::npos) << c.what << ": " << *run.result;
      // Even a refused save must leave the list of names as it was: the old file alone, or nothing
      // when there was none.
      EXPECT_EQ(dir.Names(), c.file ? std::set<std::string>{"maze.maz"} : std::set<std::string>{})
          << c.what;
      if (c.file) {
        EXPECT_EQ(Slurp(file), old) << c.what;
      }
    }
  }
}

TEST(MazeFileSave, SpecialFilesAreWrittenIntoNeverReplaced) {
  const WallMap walls = NewMazeWalls(32, 32);
  const std::vector<uint8_t> bytes = EncodeBinary(walls);
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    bool needsRoot;                                  // making device nodes needs root
    std::function<void(const fs::path&)> make;       // makes the output at this path
    std::string fragment;                            // empty: the save succeeds
    std::function<bool(const fs::path&)> unchanged;  // what must still be there afterwards
  };
  const auto isCharDevice = [](const fs::path& p) { return fs::is_character_file(p); };
  // symlink_status looks at the link itself. Plain status would follow it, and these links lead to
  // no file.
  const auto isLink = [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); };
  // Returns a maker for the given device number. The inner function returns nothing, which ASSERT
  // needs.
  const auto device = [](dev_t number) {
    return [number](const fs::path& p) {
      ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, number), 0) << std::strerror(errno);
    };
  };
  // On Linux device 1, 3 is the null device, which takes anything, and 1, 7 is the full device,
  // where each write fails with ENOSPC. The second shows that an error while writing is reported
  // and not lost.
  const Case cases[] = {
      {"the null device", true, device(makedev(1, 3)), "", isCharDevice},
      {"the full device", true, device(makedev(1, 7)), std::strerror(ENOSPC), isCharDevice},
      {"a pipe nobody reads", false,
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "no program reads from the pipe", [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a link to nothing", false, [](const fs::path& p) { fs::create_symlink("nowhere.maz", p); },
       "it is a link to nowhere.maz, which does not exist", isLink},
      {"a link to itself", false, [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "a link that leads round in a loop", isLink},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && !root) continue;  // no device nodes without root; the pipe rows still run
    TempDir dir;
    const fs::path out = dir.path() / "out.maz";
    c.make(out);
    // Listed after the output has been made, so its name belongs to the set and any other name is
    // a leftover.
    const std::set<std::string> before = dir.Names();
    const std::string error = Problem(WriteFileSafely(out, bytes));
    if (c.fragment.empty()) {
      EXPECT_EQ(error, "") << c.what;
    } else {
      ASSERT_NE(error, "") << c.what;
      EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }
    // A save by renaming would have put a regular file in place of the device, the pipe or the
    // link, even if it reported success.
    EXPECT_TRUE(c.unchanged(out)) << c.what;
    EXPECT_EQ(dir.Names(), before) << c.what;
  }
}

TEST(MazeFileSave, APipeWithAReaderGetsTheBytes) {
  TempDir dir;
  const fs::path pipe = dir.path() / "pipe.maz";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for reading waits until a writer opens it, so this needs a thread of its own.
  std::thread reader([&] { received = Slurp(pipe); });
  // The save refuses a pipe without a reader, so wait until the reader has it open.
  std::string error;
  // At most 1000 tries with 5 ms between them, about five seconds. Success or any other error ends
  // the loop at once.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    error = Problem(SaveMazeFile(pipe, NewMazeWalls(32, 32), kFileKindText));
    if (error.find("no program reads") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // After a failed save the reader may still be waiting for a writer, and join would wait with it.
  // Opening the pipe for writing and closing it again lets the reader reach the end.
  if (!error.empty()) {
    // Let the reader finish before reporting.
    std::ofstream(pipe, std::ios::binary).flush();
  }
  // The reader's thread fills received, so it may be looked at only after the join.
  reader.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(received, EncodeText(NewMazeWalls(32, 32)));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(MazeFileSave, OutputNamesThatCannotBeAFileAreRefusedBeforeWriting) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  Spit(dir.path() / "plain", "x");
  struct Case {
    std::string path;
    std::string fragment;
  };
  const Case cases[] = {
      {"", "no file name was given"},
      {(dir.path() / "newfile.maz").string() + "/", "ends in '/'"},
      {(dir.path() / "folder").string() + "/", "it is a folder"},
      {(dir.path() / "nofolder" / "x.maz").string(), "does not exist"},
      {(dir.path() / "plain" / "x.maz").string(), "is not a folder"},
  };
  for (const Case& c : cases) {
    // The check in advance and the save itself must refuse with the same words, so a user sees one
    // message whichever comes first.
    const std::string checked = Problem(CheckOutputPath(c.path));
    const std::string saved = Problem(WriteFileSafely(c.path, Bytes("maze")));
    ASSERT_NE(checked, "") << c.path;
    EXPECT_NE(checked.find(c.fragment), std::string::npos) << checked;
    EXPECT_EQ(saved, checked) << c.path;
  }
  // A new name in a folder that exists is accepted, and asking must not create it: new.maz is
  // missing from the names expected below.
  EXPECT_TRUE(CheckOutputPath((dir.path() / "new.maz").string()));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"folder", "plain"}));
}

TEST(MazeFileSave, AnInterruptedSaveLeavesNoTemporaryFile) {
  // The child saves a large file; the signal is sent as soon as the temporary file shows. A save
  // that finishes first proves nothing and is tried again.
  const std::vector<uint8_t> big(size_t{32} << 20, 0x5a);
  for (const int signal : {SIGTERM, SIGINT}) {
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
      TempDir dir;
      const fs::path file = dir.path() / "maze.maz";
      Spit(file, "old");
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child must leave through _exit. Returning would run the destructor of TempDir and
      // remove the folder while the parent still looks at it. The signal gets its default action
      // back, as an ignored one would not end the child.
      if (pid == 0) {
        ::signal(signal, SIG_DFL);
        ::_exit(WriteFileSafely(file, big) ? 1 : 0);
      }
      bool sent = false;
      // The number of polls is bounded, so a save that never shows a second name cannot hang the
      // test.
      for (int polls = 0; polls < 2000000 && !sent; ++polls) {
        // maze.maz is there from the start, so a second name can only be the temporary file of the
        // save.
        if (dir.Names().size() > 1) {
          ::kill(pid, signal);
          sent = true;
        }
      }
      int status = 0;
      // Waits for the child to end before the folder is checked, as it may still be removing its
      // temporary file.
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      if (!WIFSIGNALED(status)) continue;  // the save won the race
      caught = true;
      // The child has to die from the signal it was sent. Tidying up and then exiting normally
      // would hide the interruption from whoever started it.
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(dir.Names(), std::set<std::string>{"maze.maz"}) << "signal " << signal;
      EXPECT_EQ(Slurp(file), "old");
    }
    if (!caught) GTEST_SKIP() << "every save finished before the signal reached it";
  }
}

// Text of 1024 bytes or more that does not start with "0x" or a post is still text: it is read as
// the form it is, or refused, never decoded as 1024 wall bytes.
TEST(MazeFilePlainText, TextIsNeverReadAsABinaryMaze) {
  std::mt19937 rng(17);
  const WallMap walls = testing::PerfectMaze(rng, 32, 32);
  const std::string text = EncodeText(walls);
  const int goals[] = {CellIndex(16, 16)};
  const std::string drawing = EncodeAsciiArt(walls, 32, 32, goals);
  std::string bare = text;  // the text form without any "0x", title "ABCD"
  // Erases the first prefix found until none is left. Each number is then eight digits and a
  // comma, and the text begins with a digit of the title.
  for (size_t at; (at = bare.find("0x")) != std::string::npos;) bare.erase(at, 2);
  // The first eight characters are now the first title number, and 41424344 spells "ABCD".
  bare.replace(0, 8, "41424344");
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<MazeForm> form;  // empty: refused
    std::string fragment;          // of the title, or of the error
  };
  const Case cases[] = {
      {"text form after a byte-order mark", bom + text, MazeForm::kText, ""},
      {"text form after a blank line", "\r\n" + text, MazeForm::kText, ""},
      {"text form after spaces", "   " + text, MazeForm::kText, ""},
      {"text form without 0x", bare, MazeForm::kText, "ABCD"},
      {"drawing after a byte-order mark", bom + drawing, MazeForm::kAsciiArt, ""},
      {"drawing after blank lines", "\n  \n" + drawing, MazeForm::kAsciiArt, ""},
      {"drawing under a title line", "Japan 2019, final\n" + drawing, std::nullopt,
       "test.maz: line 1: the file is text, but neither a drawing nor the text form's numbers: "
       "it starts with \"Japan 2019, final\""},
      {"indented drawing", "\n  " + drawing, std::nullopt,
       "test.maz: line 2: the drawing starts in column 3, a drawing starts in column 1"},
      {"a drawing's own line numbers after blank lines", "\n\n" + drawing.substr(0, 130 * 8),
       std::nullopt, "test.maz: line 10: the drawing ends with a cell line"},
      {"UTF-8 title line", "迷路 " + std::string(1100, 'x') + "\n", std::nullopt,
       "line 1: the file is text, but neither a drawing nor the text form's numbers: it starts "
       "with \"迷路 xxxxxxxxxxxxx\""},
      {"only blank text", std::string(1100, ' ') + "\n", std::nullopt,
       "the file holds only blank text"},
  };
  for (const Case& c : cases) {
    // A shorter text could be refused for its length alone and would say nothing about mistaking
    // text for wall bytes.
    ASSERT_GE(c.bytes.size(), kBinaryFileSize) << c.what;
    const MazeReadResult r = Parse(c.bytes);
    if (!c.form) {
      EXPECT_FALSE(r) << c.what;
      EXPECT_NE(Problem(r).find(c.fragment), std::string::npos) << c.what << ": " << Problem(r);
      continue;
    }
    ASSERT_TRUE(r) << c.what << ": " << Problem(r);
    EXPECT_EQ(r->form, *c.form) << c.what;
    for (int cell = 0; cell < kCells; ++cell) {
      // The drawing has one mark per edge, so compare sides rather than bytes.
      for (const uint8_t side : kDirections) {
        ASSERT_EQ(IsWalled(r->walls[cell], side), IsWalled(walls[cell], side))
            << c.what << ", cell " << cell;
      }
    }
    // For an accepted case the fragment is the complete title and must match exactly. It is empty
    // for the drawings, which carry no title.
    EXPECT_EQ(r->title, c.fragment) << c.what;
  }
}

TEST(MazeFilePlainText, AFirstLineLongerThanTheReadLimitIsNamedAsTooWide) {
  TempDir dir;
  const fs::path path = dir.path() / "wide.txt";
  // The first line is two posts and 2097152 dashes, well beyond the 1048576 characters named in
  // the message. That is why the message says "more than" and gives no exact length. The 129 it
  // allows is 4 * 32 + 1.
  Spit(path, "o" + std::string(size_t{2} << 20, '-') + "o\n|   |\no---o\n");
  const MazeReadResult r = ReadMazeFile(path);
  EXPECT_EQ(Problem(r),
            path.string() +
                ": line 1 is more than 1048576 characters long, more than 32 cells wide "
                "(at most 129)");
}

}  // namespace
}  // namespace kelvaro
