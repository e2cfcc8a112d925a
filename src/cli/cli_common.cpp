#include "cli/cli_common.h"

#include <cstdio>

#include "maze/maze_settings.h"

namespace kelvaro::cli {

int ParseInt(const std::string& text, const std::string& what) {
  const auto v = StrToInt(text);
  if (!v || text.empty() || text.front() == ' ') throw UsageError(what + ": '" + text + "' is not an integer");
  return *v;
}

std::pair<int, int> ParsePair(const std::string& text, char separator, const std::string& what) {
  const auto at = text.find(separator);
  if (at == std::string::npos)
    throw UsageError(what + ": expected A" + std::string(1, separator) + "B, got '" + text + "'");
  return {ParseInt(text.substr(0, at), what), ParseInt(text.substr(at + 1), what)};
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

ExploreOutcome Explore(const WallMap& walls, const MazeValues& values, int algorithm, int turnCost) {
  TAdachForm engine;
  engine.SetValues(values);
  RunSettings settings;
  settings.SearchAlgorithm = algorithm;
  settings.RunMode = turnCost;
  ResetEngineForRun(engine, settings);
  HeadlessHost host(walls);
  ExploreOutcome out;
  out.result = RunExploration(engine, host);
  out.stepMap = engine.StepMap;
  return out;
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
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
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
    case RunResult::kComplete: return "complete";
    case RunResult::kNoRoute: return "no_route";
    default: return "aborted";
  }
}

}  // namespace kelvaro::cli
