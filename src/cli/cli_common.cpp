// Number parsing, maze choice and the reusable engine shared by the subcommands.
#include "cli/cli_common.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "cli/error_text.h"
#include "maze/maze_check.h"
#include "maze/maze_settings.h"

namespace kelvaro::cli {

// Turns command-line text into checked numbers, cell lists and maze setups, and runs explorations
// on a reusable engine. The int parsers build on ParseInt, and what they cannot accept becomes a
// UsageError that quotes the text. ChooseMazeValues merges the options with what the maze file
// offers into one validated MazeSetup, which Explorer::Run then takes. Explorer keeps its engine
// state and last exploration between calls, so Times has to follow the Run it measures, with the
// same walls and a profile such as ProfileChoice::For returns.
uint64_t ParseSeed(const std::string& text) {
  uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // The end test refuses trailing text such as "12x". A sign is refused too, because from_chars
  // takes none for an unsigned type beyond a minus it cannot match, and 18446744073709551616 fails
  // as out of range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError("'" + text + "' is not a whole number 0..18446744073709551615");
  return seed;
}

// Judges only the form, never the size, which is how ParseInt tells a number that is too large
// from text that is no number. A lone sign fails, as its length does not exceed the sign it holds.
bool IsWholeNumber(const std::string& text) {
  const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

int ParseInt(const std::string& text) {
  const auto v = StrToInt(text);
  // The form is tested as well, so other notations that StrToInt might take are still refused.
  if (v && IsWholeNumber(text)) return *v;
  // Well-formed digits without a value can only be out of range, and the sign tells which way:
  // "-3000000000" is too small.
  if (IsWholeNumber(text))
    throw UsageError("'" + text + "' is too " + (text[0] == '-' ? "small" : "large") +
                     " a number (beyond 32 bits)");
  throw UsageError("'" + text + "' is not an integer");
}

// Reads one item per pass, up to the next comma or the end. For "-1-2" the search for a dash
// starts at the second character and finds the one at index 2, giving -1 to 2 and so -1, 0, 1, 2.
// An empty item, as in "1,,2" or after a last comma, fails in ParseInt.
std::vector<int> ParseIntList(const std::string& text, int lo, int hi) {
  std::vector<int> values;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // A '-' past the first character separates a range; the first one may be a sign.
    const size_t dash = item.find('-', 1);
    int from, to;
    if (dash == std::string::npos) {
      from = to = ParseInt(item);
    } else {
      from = ParseInt(item.substr(0, dash));
      to = ParseInt(item.substr(dash + 1));
    }
    if (from > to) throw UsageError("the range '" + item + "' runs backwards");
    // With from <= to already known, testing the two ends covers the whole range, and doing so
    // before the loop keeps a huge range from being expanded.
    if (from < lo || to > hi) {
      throw UsageError("'" + item + "' is outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
    }
    // A value seen before keeps its first place, so "3,0-3" gives 3, 0, 1, 2.
    for (int v = from; v <= to; ++v)
      if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

std::pair<int, int> ParsePair(const std::string& text, char separator) {
  const auto at = text.find(separator);
  // "16x16x16" is two numbers too many, not a bad second number.
  if (at == std::string::npos || text.find(separator, at + 1) != std::string::npos) {
    throw UsageError("expected two numbers as A" + std::string(1, separator) + "B, got '" + text +
                     "'");
  }
  // A missing half, as in "16x", is an empty string here and fails in ParseInt. Ranges are left to
  // the caller, so negative numbers pass.
  return {ParseInt(text.substr(0, at)), ParseInt(text.substr(at + 1))};
}

// For "2,3,2x2" the second comma is at index 3, so the corner comes from "2,3" and the size from
// "2x2", giving (2,3), (2,4), (3,3), (3,4). Without a second comma the whole text is the pair and
// one cell results.
std::vector<std::pair<int, int>> ParseGoalCells(const std::string& text) {
  const size_t first = text.find(',');
  const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  const std::string area = second == std::string::npos ? "" : text.substr(second + 1);
  if (first == std::string::npos ||
      (second != std::string::npos && std::count(area.begin(), area.end(), 'x') != 1))
    throw UsageError("expected X,Y or X,Y,WxH, got '" + text + "'");
  const auto [x, y] = ParsePair(text.substr(0, second), ',');
  if (second == std::string::npos) return {{x, y}};
  const auto [w, h] = ParsePair(area, 'x');
  // Bounding both sides first limits the list to 1024 cells.
  if (w < 1 || h < 1 || w > kMaxMazeSize || h > kMaxMazeSize)
    throw UsageError("a goal area is 1..32 cells each way, not " + area);
  // Cell-index order: column by column, each from south to north.
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) cells.emplace_back(x + i, y + j);
  return cells;
}

// Each later source is used only when the earlier ones gave nothing. Size is settled before goals,
// because the default goals depend on it.
MazeSetup ChooseMazeValues(const LoadedMaze& maze, const MazeChoice& choice) {
  std::pair<int, int> size{kMaxMazeSize, kMaxMazeSize};
  if (choice.size) {
    size = *choice.size;
  } else if (maze.width && maze.height) {
    size = {*maze.width, *maze.height};
  }
  std::vector<std::pair<int, int>> goals = choice.goals;
  // Goals from the options replace the file's goals altogether; the two are never merged.
  if (goals.empty()) {
    for (int g : maze.goals) goals.emplace_back(CellX(g), CellY(g));
  }
  if (goals.empty()) {
    // A cell list is judged by the size just chosen, so --size 16x16 also brings these four goals,
    // whereas the 16x16 binary form gets them whatever the size option says.
    if (maze.form == MazeForm::kBinary16 ||
        (maze.form == MazeForm::kNum && size.first == 16 && size.second == 16)) {
      goals = {{7, 7}, {7, 8}, {8, 7}, {8, 8}};
    } else if (maze.form == MazeForm::kNum) {
      // A cell list gives its size but no goals: its centre, as 16,16 is a 32x32 maze's.
      goals = {{size.first / 2, size.second / 2}};
    } else {
      goals = {{16, 16}};
    }
  }

  // The first four go through the settings, so that four or fewer give the engine exactly what
  // the settings dialog would.
  const size_t fields = std::min(goals.size(), static_cast<size_t>(kMaxGoals));
  MazeSettingsTexts texts;
  SetGoalTexts(texts, std::span(goals).first(fields));
  SetSizeTexts(texts, size.first, size.second);
  MazeValues values;
  if (auto applied = ApplyMazeSettings(texts, values); !applied)
    throw UsageError(ErrorText(applied.error()));
  // True when all goals went through the settings. With five goals, the first four have been
  // validated there, but the loop below goes over all five again to build one complete list.
  if (goals.size() <= fields) return values;

  std::vector<int32_t> cells;
  for (size_t i = 0; i < goals.size(); ++i) {
    const auto [x, y] = goals[i];
    const int goal = static_cast<int>(i);
    for (const auto& [coordinate, name] : {std::pair{x, "x"}, std::pair{y, "y"}}) {
      // The coordinates are tested before CellIndex joins them into one number; goals are counted
      // from 1 in the message.
      if (coordinate < kMinGoalCoordinate || coordinate > kMaxGoalCoordinate)
        throw UsageError("goal " + std::to_string(goal + 1) + " " + name + " " +
                         std::to_string(coordinate) + " is outside 0..31");
    }
    if (!GoalInsideMaze(x, y, values.MazeWidth, values.MazeHeight)) {
      throw UsageError(ErrorText(GoalOutsideMaze(goal, x, y, values.MazeWidth, values.MazeHeight)));
    }
    const int32_t cell = CellIndex(x, y);
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
  // Height comes before width here, the reverse of the other calls in this function, and swapping
  // two ints would still compile.
  return MazeSetup(values.MazeHeight, values.MazeWidth, std::move(cells));
}

std::vector<int> CheckedGoalArea(const MazeSetup& values) {
  return RuleGoalArea(values.MazeWidth, values.MazeHeight, values.Goal);
}

LoadedMaze LoadMaze(const std::string& path) {
  MazeReadResult r = ReadMazeFile(path);
  if (!r) throw UsageError(ErrorText(r.error()));
  return std::move(*r);
}

namespace {

// Gives the word that CheckFiles puts before an input's path in its message.
const char* InputName(InputKind kind) {
  switch (kind) {
    case InputKind::kMaze:
      return "maze";
    case InputKind::kRecord:
      return "record";
    case InputKind::kProfile:
      return "profile";
    case InputKind::kRules:
      return "rules";
    case InputKind::kProgram:
      return "program";
    case InputKind::kRobot:
      return "robot";
    case InputKind::kFirmware:
      return "firmware";
  }
  return "input";
}

}  // namespace

void CheckFiles(IoGuard& guard) {
  const std::optional<IoProblem> problem = guard.Check();
  if (!problem) return;
  const IoProblem& p = *problem;
  switch (p.code) {
    case IoProblem::Code::kSameAsInput:
      throw UsageError(p.path + " is the same file as the " + InputName(p.input) + " " +
                       p.otherPath + ", which writing it would destroy");
    case IoProblem::Code::kSameAsOutput:
      throw UsageError(p.option + " " + p.path + " is the same file as " + p.otherOption + " " +
                       p.otherPath + ", and one would overwrite the other");
    case IoProblem::Code::kNoStandardOutput:
      throw UsageError(p.option +
                       " takes a file, not '-' (standard output); write ./- for a file named '-'");
    case IoProblem::Code::kFramesNotRegular:
      throw UsageError(p.option + " " + p.path +
                       ": frames are named after a regular file's path (OUT.png gives "
                       "OUT-0000.png, ...), and this is no regular file");
    case IoProblem::Code::kCannotWrite:
      throw std::runtime_error(ErrorText(p.error));
  }
}

// Replaces the previous exploration, so a reference obtained from Last() shows the new run
// afterwards. The result is returned as a copy and is not affected by later runs.
RunResult Explorer::Run(const WallMap& walls, const MazeSetup& values, int algorithm, int turnCost,
                        bool record) {
  engine_.SetValues(values);
  RunSettings settings;
  settings.SearchAlgorithm = algorithm;
  settings.RunMode = turnCost;
  last_ = Explore(engine_, walls, settings, record);
  return last_.result;
}

motion::ContestTimes Explorer::Times(const WallMap& walls, const motion::MotionProfile& profile) {
  if (!planner_) {
    planner_ = std::make_unique<motion::FastRoutePlanner>(profile);
  } else {
    // The planner is kept between calls, but the profile is set each time because it may differ
    // from one maze to the next.
    planner_->SetProfile(profile);
  }
  // Reads the engine and track left by the last Run, so walls must be the ones that run explored.
  return motion::EvaluateRun(*planner_, engine_, last_.track, walls);
}

ProfileChoice::ProfileChoice(const std::string& path) {
  if (path.empty()) return;
  motion::ProfileFile::Result r = motion::ProfileFile::Read(path);
  if (!r.file) throw UsageError(r.error);
  file_ = std::move(r.file);
}

// Asked per maze even when a file was given, since applying the file also takes the maze's size.
motion::MotionProfile ProfileChoice::For(const MazeSetup& values) const {
  return file_ ? file_->Apply(values.MazeWidth, values.MazeHeight)
               : motion::DefaultProfileFor(values.MazeWidth, values.MazeHeight);
}

// Two lower-case digits per byte with single spaces between: the bytes 1 and 171 give "01 ab", and
// an empty code gives an empty string.
std::string RouteCodeHex(const std::vector<uint8_t>& code) {
  std::string s;
  for (uint8_t b : code) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", b);
    if (!s.empty()) s += ' ';
    s += hex;
  }
  return s;
}

}  // namespace kelvaro::cli
