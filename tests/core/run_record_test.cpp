// Run records: what a record holds, the JSON Lines round trip, replaying a record, and the errors
// for records of another version, cut short or damaged.
#include "run/run_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run/run_record_file.h"
#include "support/random_maze.h"

namespace kelvaro {
namespace {

// The true walls, which the host senses for the engine, and the values the engine is given before
// the run.
struct Maze {
  WallMap walls;
  MazeValues values;
};

// The fixed seed gives each test the same maze, so a replay or a second run can be compared field
// by field.
Maze Generated() {
  std::mt19937 rng(7);
  Maze m;
  m.walls = testing::PerfectMaze(rng, 16, 16);
  // The start cell open to the north only, as in a contest maze; the tree stays connected.
  RemoveWall(m.walls, kStartCell, kNorth);
  AddWall(m.walls, kStartCell, kEast);
  // A few openings make loops, so plans get re-made on the way.
  RemoveWall(m.walls, CellIndex(3, 4), kNorth);
  RemoveWall(m.walls, CellIndex(9, 2), kEast);
  RemoveWall(m.walls, CellIndex(12, 11), kWest);
  m.values.MazeWidth = m.values.MazeHeight = 16;
  m.values.Goal = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)};
  return m;
}

// The turn cost travels in RunMode; a negative one stands for unset, and the engine then keeps the
// mode it has.
RunSettings Settings(int algorithm, int turnCost) {
  RunSettings s;
  s.SearchAlgorithm = algorithm;
  s.RunMode = turnCost;
  s.Speed = 10;
  return s;
}

std::string Text(const RunRecord& record) {
  std::ostringstream out;
  WriteRunRecord(out, record);
  return out.str();
}

RecordReadResult Read(const std::string& text) {
  std::istringstream in(text);
  return ReadRunRecord(in);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Undoes Lines: each line gets its newline back, so a record split, left alone and joined is the
// same text again.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + '\n';
  return s;
}

// The same run is made twice, once by driving an engine directly and once through
// RecordExploration, so the record is held against a result it did not produce itself.
TEST(RunRecord, HoldsEveryCellAndPlanOfTheRunAndItsResult) {
  const Maze m = Generated();
  for (int algorithm = 0; algorithm <= 3; ++algorithm) {
    SCOPED_TRACE("algorithm " + std::to_string(algorithm));
    TAdachForm engine;
    engine.SetValues(m.values);
    ResetEngineForRun(engine, Settings(algorithm, 1));
    HeadlessHost host(m.walls);
    const RunResult result = RunExploration(engine, host);
    const RunRecord record = RecordExploration(m.walls, m.values, Settings(algorithm, 1));

    ASSERT_EQ(record.cells.size(), static_cast<size_t>(result.steps));
    ASSERT_EQ(record.plans.size(), static_cast<size_t>(result.plans));
    EXPECT_EQ(record.end.routeCode, result.routeCode);
    EXPECT_EQ(record.end, EndOfRun(result));
    EXPECT_EQ(record.end.outcome, RunResult::kComplete);
    EXPECT_EQ(record.values, m.values);
    // The start cell has no entry of its own: the first recorded cell is the one entered by the
    // first move.
    int cell = kStartCell;
    for (const RecordedCell& c : record.cells) {
      // One cell further each step, and the walls sensed are the maze's walls seen from the mouse.
      ASSERT_EQ(c.cell, cell + MoveDelta(c.heading)) << "step " << c.step;
      cell = c.cell;
      // The sensed bits are relative to the mouse, the maze's walls are by compass direction.
      // Rotating the heading left or right gives the direction to look up for each side.
      EXPECT_EQ((c.sensed & kFront) != 0, IsWalled(m.walls[c.cell], c.heading));
      EXPECT_EQ((c.sensed & kLeft) != 0, IsWalled(m.walls[c.cell], Rotate(c.heading, kTurnLeft)));
      EXPECT_EQ((c.sensed & kRight) != 0, IsWalled(m.walls[c.cell], Rotate(c.heading, kTurnRight)));
    }
    EXPECT_EQ(cell, result.finalCell);
    // The first plan is made before the mouse moves.
    EXPECT_EQ(record.plans.front().step, 0);
    EXPECT_EQ(record.plans.back().result, PlanResult::kDone);
    // Algorithm 1 draws the start-to-goal route it aims at in every plan that gives a route;
    // algorithm 0 never.
    int aims = 0;
    for (const RecordedPlan& p : record.plans) {
      aims += !p.aim.empty();
      if (algorithm == 1) {
        EXPECT_EQ(p.aim.empty(), p.result != PlanResult::kRoute);
      }
    }
    if (algorithm == 0) {
      EXPECT_EQ(aims, 0);
    }
  }
}

TEST(RunRecord, TurnCostLeftUnsetIsRecordedAsTheModeTheRunUsed) {
  const Maze m = Generated();
  const RunRecord record = RecordExploration(m.walls, m.values, Settings(2, -2));
  // The -2 asked for would say nothing about the cost used. Storing the resolved mode lets the
  // replay below plan with the same one.
  EXPECT_EQ(record.settings.RunMode, 0);  // a fresh engine's mode
  EXPECT_EQ(ReplayDifference(record), "");
}

// Each algorithm runs with a different turn cost, the first with it unset.
TEST(RunRecord, WrittenReadAndReplayedGivesTheSameRun) {
  const Maze m = Generated();
  for (const auto& [algorithm, turnCost] : {std::pair{0, -1}, {1, 0}, {2, 1}, {3, 5}}) {
    SCOPED_TRACE("algorithm " + std::to_string(algorithm));
    const RunRecord record = RecordExploration(m.walls, m.values, Settings(algorithm, turnCost));
    const std::string text = Text(record);
    const RecordReadResult read = Read(text);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, record);
    EXPECT_EQ(ReplayDifference(*read.record), "");
    // Writing what was read must give the same bytes, which also catches a field that reads back
    // equal but prints differently.
    EXPECT_EQ(Text(*read.record), text);
    // One line per cell and per plan, with the header and the end.
    EXPECT_EQ(Lines(text).size(), record.cells.size() + record.plans.size() + 2);
  }
}

TEST(RunRecord, ReplayNamesWhatDiffers) {
  const Maze m = Generated();
  const RunRecord record = RecordExploration(m.walls, m.values, Settings(2, 1));
  // The edits below reach into the tenth cell and cut the run at twelve, so the run has to be
  // longer than that.
  ASSERT_GT(record.cells.size(), 20u);

  RunRecord sensed = record;
  // Steps count from 1, so index 9 is step 10; plans are numbered the same way, index 2 being plan
  // 3.
  sensed.cells[9].sensed ^= kFront;
  EXPECT_EQ(ReplayDifference(sensed), "step 10 differs when replayed");

  RunRecord moved = record;
  // Flips the wall ahead of the mouse in its fifth cell, in that cell's byte only. The maze then
  // disagrees with what was sensed there. Just the presence of a difference is checked, not its
  // wording.
  moved.walls[record.cells[4].cell] ^= Rotate(record.cells[4].heading, kSame);
  EXPECT_NE(ReplayDifference(moved), "");

  RunRecord planned = record;
  planned.plans[2].route.push_back(0x81);
  EXPECT_EQ(ReplayDifference(planned), "plan 3 differs when replayed");

  RunRecord ended = record;
  // Cells and plans still match, so the comparison gets as far as the result.
  ended.end.turns += 1;
  EXPECT_EQ(ReplayDifference(ended), "the result differs when replayed");

  // A run stopped by the user replays as far as it went.
  RunRecord stopped = record;
  // Twelve cells stay, with the plans made up to and including step 12; a plan at step 12 belongs
  // to the cell just entered.
  stopped.cells.resize(12);
  while (stopped.plans.back().step > 12) stopped.plans.pop_back();
  // An aborted run has no final route or turns, so the end is reset before its outcome and counts
  // are filled in. Both counts must agree with the shortened lists.
  stopped.end = {};
  stopped.end.outcome = RunResult::kAborted;
  stopped.end.steps = 12;
  stopped.end.plans = static_cast<int32_t>(stopped.plans.size());
  EXPECT_EQ(ReplayDifference(stopped), "");
  const RecordReadResult read = Read(Text(stopped));
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, stopped);
}

// One way to damage a good record and the error it must give. The lambdas capture nothing, so they
// convert to plain function pointers and the table can be a constant array.
struct BadRecord {
  const char* what;
  // Changes the lines of a good record; returns the 1-based line the error must name (0: none).
  int (*spoil)(std::vector<std::string>& lines);
  // Looked for anywhere in the error, so an entry may leave out the line prefix or a part that
  // varies.
  const char* message;
};

// Changes the first match only. If the record's format no longer holds the text, the assertion
// fails here instead of leaving a good record to puzzle over; it ends this helper, not the calling
// test.
void Replace(std::string& line, const std::string& from, const std::string& to) {
  const size_t at = line.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << line;
  line.replace(at, from.size(), to);
}

// The result is 1-based like the errors' line numbers, so the cases index with n - 1 and need a
// record with at least one cell. The search relies on JSON written without spaces.
int FirstCellLine(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("\"type\":\"cell\"") != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

const BadRecord kBadRecords[] = {
    {"older version",
     [](std::vector<std::string>& l) {
       Replace(l[0], "\"version\":1", "\"version\":0");
       return 1;
     },
     "line 1: record version 0 is older than this program reads (version 1)"},
    {"newer version",
     [](std::vector<std::string>& l) {
       Replace(l[0], "\"version\":1", "\"version\":2");
       return 1;
     },
     "line 1: record version 2 is newer than this program reads (version 1)"},
    {"no header",
     [](std::vector<std::string>& l) {
       l.erase(l.begin());
       return 1;
     },
     "line 1: this is not a Kelvaro run record (its first line has no header)"},
    {"end line missing",
     [](std::vector<std::string>& l) {
       // The error names the last line that is there, so the size is taken after the removal.
       l.pop_back();
       return static_cast<int>(l.size());
     },
     "the record stops here without its end line (it was cut short)"},
    {"cut inside a line",
     [](std::vector<std::string>& l) {
       const int n = static_cast<int>(l.size()) / 2;
       l[n - 1].resize(l[n - 1].size() / 2);
       l.resize(n);
       return n;
     },
     "not a JSON object (the record is corrupt or was cut short)"},
    {"cell outside the grid",
     [](std::vector<std::string>& l) {
       // The start cell opens only to the north, so the first cell entered is always cell 1, by
       // heading 34. This case and the heading one rely on that.
       const int n = FirstCellLine(l);
       Replace(l[n - 1], "\"cell\":1,", "\"cell\":5000,");
       return n;
     },
     "'cell' must be an integer 0..1023, not 5000"},
    {"a step out of order",
     [](std::vector<std::string>& l) {
       const int n = FirstCellLine(l);
       Replace(l[n - 1], "\"step\":1,", "\"step\":2,");
       return n;
     },
     "step 2 where step 1 was due"},
    {"unknown line",
     [](std::vector<std::string>& l) {
       l.insert(l.begin() + 1, "{\"type\":\"teleport\",\"cell\":5}");
       return 2;
     },
     "unknown line type 'teleport'"},
    {"heading no direction",
     [](std::vector<std::string>& l) {
       // The four codes are one bit repeated in both halves of a byte: 17 is 0x11, 34 is 0x22. 35
       // is 0x23, which fits none of them.
       const int n = FirstCellLine(l);
       Replace(l[n - 1], "\"heading\":34", "\"heading\":35");
       return n;
     },
     "'heading' must be 17, 34, 68 or 136 (a direction code), not 35"},
    {"walls not hex",
     [](std::vector<std::string>& l) {
       // The two extra characters also make the value too long, but the bad digit is what must be
       // reported.
       Replace(l[0], "\"walls\":\"", "\"walls\":\"zz");
       return 1;
     },
     "'walls' holds a character that is no hex digit"},
    {"walls too short",
     [](std::vector<std::string>& l) {
       // Leaves one byte in walls and moves the real digits to a key x; the error has to be about
       // walls, not about the extra key.
       Replace(l[0], "\"walls\":\"", "\"walls\":\"00\",\"x\":\"");
       return 1;
     },
     "'walls' must hold 1024 wall bytes, it holds 1"},
    {"line after the end",
     [](std::vector<std::string>& l) {
       // A copy of a well-formed line, so only its place after the end is wrong.
       l.push_back(l[1]);
       return static_cast<int>(l.size());
     },
     "nothing may follow the end line"},
    {"end counts other steps",
     [](std::vector<std::string>& l) {
       std::string& end = l.back();
       const size_t at = end.find("\"steps\":");
       // The text searched for is 8 characters long, so the 9 lands in front of the count: 57
       // steps become 957. The expected message stops at the 9 because the other digits depend on
       // the run.
       end.insert(at + 8, "9");
       return static_cast<int>(l.size());
     },
     "the end counts 9"},
    {"empty",
     [](std::vector<std::string>& l) {
       l.clear();
       return 0;
     },
     "the record is empty"},
};

TEST(RunRecord, BadRecordsGiveAnErrorNamingTheLine) {
  const Maze m = Generated();
  const std::vector<std::string> good =
      Lines(Text(RecordExploration(m.walls, m.values, Settings(2, 1))));
  for (const BadRecord& bad : kBadRecords) {
    SCOPED_TRACE(bad.what);
    // Each case spoils its own copy, so damage never carries over to the next.
    std::vector<std::string> lines = good;
    const int line = bad.spoil(lines);
    const RecordReadResult r = Read(Join(lines));
    ASSERT_FALSE(r.record);
    EXPECT_EQ(r.line, line);
    EXPECT_NE(r.error.find(bad.message), std::string::npos) << r.error;
    if (line) {
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // error begins with the line number.
      EXPECT_EQ(r.error.rfind("line " + std::to_string(line) + ": ", 0), 0u) << r.error;
    }
  }
}

// A line or a record too long for any record is refused as soon as it passes the limit, with the
// line it is on, before it is held whole.
TEST(RunRecord, RefusesALineOrARecordPastTheLimitNamingTheLine) {
  const Maze m = Generated();
  std::vector<std::string> lines =
      Lines(Text(RecordExploration(m.walls, m.values, Settings(2, 1))));
  const std::string text = Join(lines);
  // One byte over the limit, put in as the third line. Spaces would be harmless to a JSON reader,
  // so length is the only ground for refusal.
  lines.insert(lines.begin() + 2, std::string(record::kMaxLineBytes + 1, ' '));
  const int64_t half = static_cast<int64_t>(text.size() / 2);
  const struct {
    std::string text;
    record::ReadLimits limits;
    int line;
    std::string message;
  } cases[] = {
      {Join(lines), {}, 3, "longer than 16777216 bytes"},
      {text, {.lineBytes = 5000, .recordBytes = half}, 0, "passes " + std::to_string(half)},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    const RecordReadResult r = ReadRunRecord(in, c.limits);
    ASSERT_FALSE(r.record) << c.message;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    if (c.line) {
      EXPECT_EQ(r.line, c.line);
    }
  }
  std::istringstream in(text);
  // A record of exactly the limit is still accepted; only going past it is refused.
  EXPECT_TRUE(ReadRunRecord(in, {.lineBytes = 5000, .recordBytes = int64_t(text.size())}).record);
}

TEST(RunRecord, FilesSaveWholeAndLoadWithTheirNameInErrors) {
  const Maze m = Generated();
  const RunRecord record = RecordExploration(m.walls, m.values, Settings(1, 2));
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelvaro-record-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "run.jsonl").string();

  ASSERT_TRUE(SaveRunRecord(path, record));
  // The record must be the only entry: whatever the save writes on the way has to be gone by the
  // time it returns.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "a temporary left";
  const RecordReadResult loaded = LoadRunRecord(path);
  ASSERT_TRUE(loaded.record) << loaded.error;
  EXPECT_EQ(*loaded.record, record);

  {
    std::ofstream out(path, std::ios::app);
    // This line is incomplete JSON as well, yet the error expected below is that it follows the
    // end line.
    out << "{\"type\":\"cell\"\n";
  }
  const RecordReadResult damaged = LoadRunRecord(path);
  ASSERT_FALSE(damaged.record);
  // Header, cells, plans and end make cells + plans + 2 lines, so the appended one is number + 3.
  // A loaded file's errors start with path and line, in place of the word line used for a stream.
  const std::string expected =
      path + ":" + std::to_string(record.cells.size() + record.plans.size() + 3) + ": ";
  EXPECT_EQ(damaged.error.rfind(expected, 0), 0u) << damaged.error;
  EXPECT_EQ(damaged.detail.code, ErrorCode::kRecordAfterEnd);
  EXPECT_EQ(damaged.detail.path, path);
  EXPECT_EQ(damaged.detail.line, damaged.line);

  EXPECT_NE(LoadRunRecord((dir / "missing.jsonl").string()).error.find("cannot open"),
            std::string::npos);
  EXPECT_EQ(LoadRunRecord((dir / "missing.jsonl").string()).detail.code,
            ErrorCode::kRecordCannotOpen);
  // Saving does not create missing directories; it reports failure.
  EXPECT_FALSE(SaveRunRecord((dir / "no" / "such" / "dir.jsonl").string(), record));
  std::filesystem::remove_all(dir);
}

// A record saved to a pipe goes into the pipe, as with maze files: renaming a regular file over
// it would leave whoever reads the pipe waiting and the pipe gone.
TEST(RunRecord, SavedToAPipeGoesThroughIt) {
  const Maze m = Generated();
  const RunRecord record = RecordExploration(m.walls, m.values, Settings(2, 1));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kelvaro-record-fifo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "run.jsonl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reading end is open before the save, which refuses a pipe nobody reads.
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  std::string received;
  // Set by the main thread and read by the reader, hence atomic.
  std::atomic<bool> saved = false;
  // A pipe holds a limited amount, so a long record would block the save unless something drains
  // the pipe meanwhile.
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      // The read never blocks. It gives 0 while no writer has the pipe open, which is true both
      // before the save starts and after it ends, and -1 while a writer is there but has sent
      // nothing new. Bytes already received, or the flag, tell the two zeros apart.
      const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
      if (n > 0) {
        received.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 && (!received.empty() || saved)) {
        break;  // the writer closed it, or never came
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  });
  EXPECT_TRUE(SaveRunRecord(fifo, record));
  // Without this a save that wrote nothing would leave the reader looping and the join below
  // waiting forever.
  saved = true;
  // After the join the reader no longer touches the received text, so it can be compared without a
  // lock.
  reader.join();
  ::close(readEnd);
  EXPECT_EQ(received, Text(record));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelvaro
