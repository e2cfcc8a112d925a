// Argument parsing, maze choice and the reusable engine shared by the subcommands.
#include "cli/cli_common.h"

#include <algorithm>
#include <cstdio>

#include "maze/maze_settings.h"

namespace kelvaro::cli {

int ParseInt(const std::string& text, const std::string& what) {
  const auto v = StrToInt(text);
  if (!v || text.empty() || text.front() == ' ')
    throw UsageError(what + ": '" + text + "' is not an integer");
  return *v;
}

std::vector<int> ParseIntList(const std::string& text, const std::string& what, int lo, int hi) {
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
      from = to = ParseInt(item, what);
    } else {
      from = ParseInt(item.substr(0, dash), what);
      to = ParseInt(item.substr(dash + 1), what);
    }
    if (from > to) throw UsageError(what + ": the range '" + item + "' runs backwards");
    if (from < lo || to > hi) {
      throw UsageError(what + ": '" + item + "' is outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
    }
    for (int v = from; v <= to; ++v)
      if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

std::pair<int, int> ParsePair(const std::string& text, char separator, const std::string& what) {
  const auto at = text.find(separator);
  if (at == std::string::npos)
    throw UsageError(what + ": expected A" + std::string(1, separator) + "B, got '" + text + "'");
  return {ParseInt(text.substr(0, at), what), ParseInt(text.substr(at + 1), what)};
}

bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

const std::string& OptionValue(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

bool TakeMazeChoiceOption(const std::vector<std::string>& args, size_t& i, MazeChoice& choice) {
  const std::string& a = args[i];
  if (a == "--size") {
    choice.size = ParsePair(OptionValue(args, i), 'x', "--size");
  } else if (a == "--goal") {
    choice.goals.push_back(ParsePair(OptionValue(args, i), ',', "--goal"));
  } else {
    return false;
  }
  return true;
}

bool TakeExploreOption(const std::vector<std::string>& args, size_t& i, ExploreOptions& options) {
  const std::string& a = args[i];
  if (a == "--algorithm") {
    options.algorithm = ParseInt(OptionValue(args, i), "--algorithm");
    if (options.algorithm < kMinAlgorithm || options.algorithm > kMaxAlgorithm)
      throw UsageError("--algorithm " + std::to_string(options.algorithm) + " is outside 0..3");
  } else if (a == "--turn-cost") {
    options.turnCost = ParseInt(OptionValue(args, i), "--turn-cost");
    if (options.turnCost < kMinTurnCost || options.turnCost > kMaxTurnCost)
      throw UsageError("--turn-cost " + std::to_string(options.turnCost) + " is outside -1..5");
  } else {
    return TakeMazeChoiceOption(args, i, options.choice);
  }
  return true;
}

MazeValues ChooseMazeValues(const LoadedMaze& maze, const MazeChoice& choice) {
  std::pair<int, int> size{kMaxMazeSize, kMaxMazeSize};
  if (choice.size) {
    size = *choice.size;
  } else if (maze.width && maze.height) {
    size = {*maze.width, *maze.height};
  }
  std::vector<std::pair<int, int>> goals = choice.goals;
  if (goals.empty()) {
    for (int g : maze.goals) goals.emplace_back(CellX(g), CellY(g));
  }
  if (goals.empty()) {
    if (maze.form == MazeForm::kBinary16) {
      goals = {{7, 7}, {7, 8}, {8, 7}, {8, 8}};
    } else {
      goals = {{16, 16}};
    }
  }
  if (goals.size() > static_cast<size_t>(kMaxGoals))
    throw UsageError("at most four goals can be given");

  MazeSettingsTexts texts;
  for (size_t i = 0; i < goals.size(); ++i) {
    texts[2 * i] = std::to_string(goals[i].first);
    texts[2 * i + 1] = std::to_string(goals[i].second);
  }
  texts[8] = std::to_string(size.first);
  texts[9] = std::to_string(size.second);
  MazeValues values;
  if (auto error = ApplyMazeSettings(texts, values)) throw UsageError(error->englishMessage);
  return values;
}

LoadedMaze LoadMaze(const std::string& path) {
  MazeReadResult r = ReadMazeFile(path);
  if (!r.maze) throw UsageError(r.error);
  return std::move(*r.maze);
}

RunResult Explorer::Run(const WallMap& walls, const MazeValues& values, int algorithm,
                        int turnCost) {
  engine_.SetValues(values);
  RunSettings settings;
  settings.SearchAlgorithm = algorithm;
  settings.RunMode = turnCost;
  ResetEngineForRun(engine_, settings);
  HeadlessHost host(walls);
  return RunExploration(engine_, host);
}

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

std::string JsonString(const std::string& text) {
  std::string s = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\t':
        s += "\\t";
        break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          s += u;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

const char* OutcomeName(RunResult::Outcome outcome) {
  switch (outcome) {
    case RunResult::kComplete:
      return "complete";
    case RunResult::kNoRoute:
      return "no_route";
    default:
      return "aborted";
  }
}

}  // namespace kelvaro::cli
