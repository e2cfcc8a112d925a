// Summaries and the three output forms of kelvaro-cli batch.
#include "cli/batch_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cli/batch_pipeline.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"

namespace kelvaro::cli {

namespace {

using Table = std::vector<std::vector<std::string>>;

}  // namespace

// Widths come from a first pass over the rows and padding from a second, so the whole table must
// be in hand before any line is written. Columns are two spaces apart: with widths 4 and 5, the
// cells "a" (left) and "12" (right) give "a", three pad spaces, two separators, three pad spaces
// and "12".
std::string Aligned(const Table& raw, const std::vector<bool>& left) {
  // Cells hold maze paths and program names: escaped before they are measured.
  Table table = raw;
  for (auto& row : table)
    for (std::string& cell : row) cell = TerminalText(cell);
  // One slot for each entry of `left`, so no row may have more cells than `left` has entries; a
  // shorter row is fine.
  std::vector<size_t> width(left.size(), 0);
  for (const auto& row : table)
    for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  std::string out;
  for (const auto& row : table) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      // The width is the maximum over this column, so the subtraction cannot go below zero and
      // wrap.
      const std::string pad(width[c] - row[c].size(), ' ');
      if (c) line += "  ";
      line += left[c] ? row[c] + pad : pad + row[c];
    }
    // Drops the padding after a last left-aligned cell. On a line of spaces only, the search gives
    // npos, and npos + 1 is 0, so the line becomes empty.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + '\n';
  }
  return out;
}

namespace {

// Stricter than WasRun: a kNoRoute row was run and has steps, but no route length or turns to
// show.
bool HasRoute(const BatchRow& row) { return row.outcome == RowOutcome::kComplete; }
bool WasRun(const BatchRow& row) { return row.outcome != RowOutcome::kUnreadable; }

// Seconds to the millisecond.
std::string MillisText(double seconds) {
  // snprintf never writes past the buffer; a longer text would be cut short. 12.3456 gives
  // "12.346".
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// A row's measures as text: steps and search time for every run, route length and turns for
// complete runs, fast runs where there is a route.
struct RowTexts {
  // Measures fills these by position and all are strings, so a changed order here still compiles
  // but puts values under the wrong names.
  std::string steps, routeLength, turns, firstGoal, searchTime, fastRun, fastRunDiagonal,
      bestPossible, contestScore, bestRun, runs;
};
// `none` stands in for a missing value: "-" in the table, empty in the CSV. A measured zero is
// still printed as a number. The first goal depends only on its own optional, so a run without a
// complete route can still show it.
RowTexts Measures(const BatchRow& row, const std::string& none) {
  const bool ran = WasRun(row);
  return {ran ? std::to_string(row.steps) : none,
          HasRoute(row) ? std::to_string(row.routeLength) : none,
          HasRoute(row) ? std::to_string(row.turns) : none,
          row.firstGoalSteps ? std::to_string(*row.firstGoalSteps) : none,
          ran ? MillisText(row.searchTime) : none,
          ran ? SecondsText(row.fastRun, none) : none,
          ran ? SecondsText(row.fastRunDiagonal, none) : none,
          ran ? SecondsText(row.bestPossible, none) : none,
          ran ? SecondsText(row.contestScore, none) : none,
          ran ? SecondsText(row.bestRun, none) : none,
          ran ? std::to_string(row.contestRuns) : none};
}

// Null when the row has no such measure or the value is missing. Otherwise rounded to the
// millisecond as a number: 12.34567 becomes 12345.67, then 12346, then 12.346.
Json JsonSeconds(bool present, const std::optional<double>& seconds) {
  if (!present || !seconds) return nullptr;
  return std::round(*seconds * 1000) / 1000;
}

// For sums whose count may differ from the number of completed runs; a zero count gives no mean
// instead of a division by zero.
std::optional<double> Mean(double sum, size_t count) {
  if (count == 0) return std::nullopt;
  return sum / static_cast<double>(count);
}

// "1 run", but "0 runs" and "2 runs"; the noun must be one that takes a plain s.
std::string Count(size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Keeps a measured 0 apart from a measure that does not apply, which is null.
Json JsonMeasure(bool present, int value) { return present ? Json(value) : Json(nullptr); }

// A key and its array with one element to a line.
std::string JsonLines(const std::string& key, const std::vector<Json>& items) {
  // The separator goes before each item, so there is no trailing comma, and an empty list still
  // gives a valid array of just the two brackets.
  std::string out = JsonLine(key) + ": [";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n  " : "\n  ") + JsonLine(items[i]);
  return out + "\n]";
}

}  // namespace

std::string SecondsText(const std::optional<double>& seconds, const std::string& none) {
  return seconds ? MillisText(*seconds) : none;
}

Json JsonSeconds(const std::optional<double>& seconds) { return JsonSeconds(true, seconds); }

// Without a sheet every figure is empty, the run count too; a sheet with no runs gives a count of
// 0 instead.
SheetFigures FiguresOf(const std::optional<motion::ContestSheet>& sheet) {
  if (!sheet) return {};
  return {sheet->bestScore, sheet->BestRunTime(), sheet->SearchTime(),
          static_cast<int>(sheet->runs.size())};
}

// The order is score, best run, search time, runs. FigureCsv picks the texts by index, and the
// last four columns of kProgramCsvHeader follow the same order.
std::vector<std::string> FigureTexts(const SheetFigures& f, const std::string& none) {
  return {SecondsText(f.score, none), SecondsText(f.bestRun, none), SecondsText(f.searchTime, none),
          f.runs ? std::to_string(*f.runs) : none};
}

// Has no comma before or after, so the caller joins it to its row. With no figures it is ",,,",
// which keeps the four columns in place.
std::string FigureCsv(const SheetFigures& figures) {
  const std::vector<std::string> texts = FigureTexts(figures, "");
  return texts[0] + ',' + texts[1] + ',' + texts[2] + ',' + texts[3];
}

// All four keys are set even when a figure is missing, so a reader finds the same keys in every
// row.
void AddFigureJson(Json& row, const SheetFigures& f) {
  row["contest_score_s"] = JsonSeconds(f.score);
  row["best_run_s"] = JsonSeconds(f.bestRun);
  row["search_time_s"] = JsonSeconds(f.searchTime);
  row["runs"] = f.runs ? Json(*f.runs) : Json(nullptr);
}

// Each figure is collected on its own, so the three means may be over different numbers of runs: a
// run with a search time but no score counts only towards the search mean.
void SheetTally::Add(const SheetFigures& f) {
  if (f.score) scores_.push_back(*f.score);
  if (f.bestRun) bestRuns_.push_back(*f.bestRun);
  if (f.searchTime) searches_.push_back(*f.searchTime);
}

SheetMeans SheetTally::Means() const { return {Mean(scores_), Mean(bestRuns_), Mean(searches_)}; }

std::vector<std::string> MeanTexts(const SheetMeans& means) {
  return {FormatMean(means.score), FormatMean(means.bestRun), FormatMean(means.searchTime)};
}

void AddMeanJson(Json& summary, const SheetMeans& means) {
  summary["mean_contest_score_s"] = JsonMean(means.score);
  summary["mean_best_run_s"] = JsonMean(means.bestRun);
  summary["mean_search_time_s"] = JsonMean(means.searchTime);
}

// Only three measures come from the contest sheet; for the others the empty result leaves the
// caller to find the value elsewhere.
std::optional<double> SheetMeasure(const SheetMeans& means, RankBy rank) {
  switch (rank) {
    case RankBy::kContest:
      return means.score;
    case RankBy::kBestRun:
      return means.bestRun;
    case RankBy::kSearchTime:
      return means.searchTime;
    default:
      return std::nullopt;
  }
}

// Quotes only where a comma, quote or line break would break the row, and doubles inner quotes:
// a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

// Goes through the text form so that JSON carries the same two decimals as the table. The missing
// case must return first, since std::stod throws on "-".
Json JsonMean(const std::optional<double>& value) {
  if (!value) return nullptr;
  return std::stod(FormatMean(value));
}

std::optional<double> Mean(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  double sum = 0;
  for (const double x : values) sum += x;
  return sum / static_cast<double>(values.size());
}

// Takes a copy because it sorts. For 3, 9, 4, 8 the sorted middle pair is 4 and 8, giving 6; for
// an odd count the middle value itself is returned.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string FormatMean(const std::optional<double>& value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *value);
  return text;
}

const char* RankByOption(RankBy rank) {
  switch (rank) {
    case RankBy::kSearchTime:
      return "search-time";
    case RankBy::kFastRun:
      return "fast-run";
    case RankBy::kTotal:
      return "total";
    case RankBy::kContest:
      return "contest";
    case RankBy::kBestRun:
      return "best-run";
    default:
      return "steps";
  }
}

// Must agree with RankedMeasure case by case, or the heading would name another measure than the
// one that orders the table.
const char* RankByTitle(RankBy rank) {
  switch (rank) {
    case RankBy::kSearchTime:
      return "mean search time (s)";
    case RankBy::kFastRun:
      return "mean fast run with diagonals (s)";
    case RankBy::kTotal:
      return "mean search time + fast run (s)";
    case RankBy::kContest:
      return "mean contest score (s)";
    case RankBy::kBestRun:
      return "mean best run (s)";
    default:
      return "mean exploration steps";
  }
}

std::optional<double> RankedMeasure(const ConfigSummary& summary, RankBy rank) {
  switch (rank) {
    case RankBy::kSearchTime:
      return summary.meanSearchTime;
    case RankBy::kFastRun:
      return summary.meanFastRun;
    case RankBy::kTotal:
      return summary.meanTotal;
    case RankBy::kContest:
      return summary.meanContestScore;
    case RankBy::kBestRun:
      return summary.meanBestRun;
    default:
      return summary.meanSteps;
  }
}

// Adds each row to the sums of its configuration, then turns the sums into means, drops
// configurations without rows and ranks the rest. If `configs` lists one twice, the first takes
// all its rows and the second is dropped.
std::vector<ConfigSummary> Summarize(const std::vector<BatchRow>& rows,
                                     const std::vector<BatchConfig>& configs, RankBy rank) {
  // What each summary is made from, kept beside it so that a new summary cannot miss a part.
  struct Sums {
    // Kept as a list, not a sum, because the median needs the single values.
    std::vector<double> steps;
    int64_t route = 0, turns = 0;
    double search = 0, fast = 0, total = 0;
    // Completed runs that have a diagonal fast run: the divisor for both `fast` and `total`.
    size_t fastCount = 0;
    std::vector<double> scores, bestRuns;
  };
  std::vector<ConfigSummary> out(configs.size());
  std::vector<Sums> sums(configs.size());
  for (size_t k = 0; k < configs.size(); ++k) out[k].config = configs[k];
  for (const BatchRow& row : rows) {
    const auto it = std::find_if(out.begin(), out.end(), [&](const ConfigSummary& s) {
      return s.config.algorithm == row.config.algorithm && s.config.turnCost == row.config.turnCost;
    });
    const size_t k = static_cast<size_t>(it - out.begin());
    // A row of a configuration not listed still counts, under a summary of its own.
    if (k == out.size()) {
      // Both vectors grow together, since index k must mean the same configuration in each.
      out.emplace_back().config = row.config;
      sums.emplace_back();
    }
    // Taken only after any growth above, which could move the elements and leave these references
    // dangling.
    ConfigSummary& s = out[k];
    Sums& sum = sums[k];
    // Counts unreadable rows as well, so a count of 0 later means that no row at all named this
    // configuration.
    ++s.runs;
    if (row.outcome == RowOutcome::kComplete) {
      ++s.completed;
      sum.steps.push_back(row.steps);
      sum.route += row.routeLength;
      sum.turns += row.turns;
      sum.search += row.searchTime;
      // The total pairs a run's own two times, so its mean need not be the sum of the other two
      // means. With searches of 10 and 30 s and a fast run of 5 s for the first only, the mean
      // search is 20, the mean fast run 5 and the mean total 15, not 25.
      if (row.fastRunDiagonal) {
        sum.fast += *row.fastRunDiagonal;
        sum.total += row.searchTime + *row.fastRunDiagonal;
        ++sum.fastCount;
      }
      if (row.contestScore) sum.scores.push_back(*row.contestScore);
      if (row.bestRun) sum.bestRuns.push_back(*row.bestRun);
    } else if (row.outcome == RowOutcome::kNoRoute) {
      ++s.noRoute;
    } else if (row.outcome == RowOutcome::kUnreadable) {
      ++s.unreadable;
    }
  }
  for (size_t k = 0; k < out.size(); ++k) {
    const Sums& sum = sums[k];
    // With no completed run the means stay empty, and the divisions by n below are never by zero.
    if (sum.steps.empty()) continue;
    const double n = static_cast<double>(sum.steps.size());
    // Whole step counts: the sum is exact, so the mean is that of the integers.
    out[k].meanSteps = Mean(sum.steps);
    out[k].medianSteps = Median(sum.steps);
    out[k].meanRouteLength = static_cast<double>(sum.route) / n;
    out[k].meanTurns = static_cast<double>(sum.turns) / n;
    out[k].meanSearchTime = sum.search / n;
    out[k].meanFastRun = Mean(sum.fast, sum.fastCount);
    out[k].meanTotal = Mean(sum.total, sum.fastCount);
    out[k].meanContestScore = Mean(sum.scores);
    out[k].meanBestRun = Mean(sum.bestRuns);
  }
  // A shard may not reach every configuration; those it does not are not its to report.
  std::erase_if(out, [](const ConfigSummary& s) { return s.runs == 0; });
  // Erasing has shifted `out` against `sums`, so anything that needs both belongs in the loop
  // above.
  RankByLeast(out, [rank](const ConfigSummary& s) { return RankedMeasure(s, rank); });
  return out;
}

std::string FormatRowsTable(const std::vector<BatchRow>& rows,
                            const std::vector<BatchMaze>& mazes) {
  Table table = {{"maze", "algorithm", "turn cost", "outcome", "steps", "route length", "turns",
                  "first goal", "search s", "fast run s", "diagonal s", "best s", "score s",
                  "best run s", "runs"}};
  for (const BatchRow& row : rows) {
    const RowTexts m = Measures(row, "-");
    table.push_back({mazes[row.maze].path, std::to_string(row.config.algorithm),
                     std::to_string(row.config.turnCost), RowOutcomeName(row.outcome), m.steps,
                     m.routeLength, m.turns, m.firstGoal, m.searchTime, m.fastRun,
                     m.fastRunDiagonal, m.bestPossible, m.contestScore, m.bestRun, m.runs});
  }
  // Sized from the header row, so a new column needs a heading and a cell at the same position in
  // each row. Only the maze and outcome columns are text and set to the left.
  std::vector<bool> left(table[0].size(), false);
  left[0] = left[3] = true;
  return Aligned(table, left);
}

std::string FormatSummaryTable(const std::vector<ConfigSummary>& summary,
                               const std::vector<BatchRow>& rows,
                               const std::vector<BatchMaze>& mazes, RankBy rank) {
  // The run count is that of all rows, unreadable ones included, while the means cover completed
  // runs only.
  std::string out = "summary: " + Count(rows.size(), "run") + " of " +
                    Count(summary.size(), "configuration") + " on " +
                    Count(CountMazes(rows), "maze") + ", ranked by " + RankByTitle(rank) +
                    "; means and median over completed runs\n";
  Table table = {{"rank", "algorithm", "turn cost", "runs", "completed", "no route", "unreadable",
                  "mean steps", "median steps", "mean route length", "mean turns", "mean search s",
                  "mean fast run s", "mean total s", "mean score s", "mean best run s"}};
  for (size_t i = 0; i < summary.size(); ++i) {
    const ConfigSummary& s = summary[i];
    // The rank is just the position, so `summary` must arrive already ordered by the same `rank`
    // that the heading names.
    table.push_back(
        {std::to_string(i + 1), std::to_string(s.config.algorithm),
         std::to_string(s.config.turnCost), std::to_string(s.runs), std::to_string(s.completed),
         std::to_string(s.noRoute), std::to_string(s.unreadable), FormatMean(s.meanSteps),
         FormatMean(s.medianSteps), FormatMean(s.meanRouteLength), FormatMean(s.meanTurns),
         FormatMean(s.meanSearchTime), FormatMean(s.meanFastRun), FormatMean(s.meanTotal),
         FormatMean(s.meanContestScore), FormatMean(s.meanBestRun)});
  }
  out += Aligned(table, std::vector<bool>(table[0].size(), false));
  const std::vector<size_t> unreadable = UnreadableMazes(rows, mazes);
  if (!unreadable.empty()) {
    out += Count(unreadable.size(), "maze") + " could not be read:\n";
    // These lines do not pass through Aligned, so the error text has to be escaped here.
    for (const size_t m : unreadable) out += "  " + TerminalText(mazes[m].error) + '\n';
  }
  return out;
}

// Gives the rows without a header line. Missing measures are empty fields, so each row keeps its
// 16 columns; the maze's error sits in the eighth, between turns and first goal.
std::string FormatRowsCsv(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes) {
  std::string out;
  for (const BatchRow& row : rows) {
    const BatchMaze& maze = mazes[row.maze];
    const RowTexts m = Measures(row, "");
    out += CsvField(maze.path) + ',' + std::to_string(row.config.algorithm) + ',' +
           std::to_string(row.config.turnCost) + ',' + RowOutcomeName(row.outcome) + ',' + m.steps +
           ',' + m.routeLength + ',' + m.turns + ',' + CsvField(maze.error) + ',' + m.firstGoal +
           ',' + m.searchTime + ',' + m.fastRun + ',' + m.fastRunDiagonal + ',' + m.bestPossible +
           ',' + m.contestScore + ',' + m.bestRun + ',' + m.runs + '\n';
  }
  return out;
}

std::string FormatJson(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes,
                       const std::vector<ConfigSummary>& summary) {
  std::vector<Json> runs;
  for (const BatchRow& row : rows) {
    const BatchMaze& maze = mazes[row.maze];
    // Measures that do not apply are null, not left out, so all runs have the same keys. Seconds
    // here keep three decimals, while the means in the summary have two.
    runs.push_back(
        {{"maze", maze.path},
         {"algorithm", row.config.algorithm},
         {"turn_cost", row.config.turnCost},
         {"outcome", RowOutcomeName(row.outcome)},
         {"steps", JsonMeasure(WasRun(row), row.steps)},
         {"route_length", JsonMeasure(HasRoute(row), row.routeLength)},
         {"turns", JsonMeasure(HasRoute(row), row.turns)},
         {"error", maze.readable ? Json(nullptr) : Json(maze.error)},
         {"first_goal_steps", row.firstGoalSteps ? Json(*row.firstGoalSteps) : Json(nullptr)},
         {"search_time_s", JsonSeconds(WasRun(row), row.searchTime)},
         {"fast_run_s", JsonSeconds(WasRun(row), row.fastRun)},
         {"fast_run_diagonal_s", JsonSeconds(WasRun(row), row.fastRunDiagonal)},
         {"best_possible_fast_run_diagonal_s", JsonSeconds(WasRun(row), row.bestPossible)},
         {"contest_score_s", JsonSeconds(WasRun(row), row.contestScore)},
         {"best_run_s", JsonSeconds(WasRun(row), row.bestRun)},
         {"runs", JsonMeasure(WasRun(row), row.contestRuns)}});
  }
  std::vector<Json> ranked;
  for (size_t i = 0; i < summary.size(); ++i) {
    const ConfigSummary& s = summary[i];
    ranked.push_back({{"rank", i + 1},
                      {"algorithm", s.config.algorithm},
                      {"turn_cost", s.config.turnCost},
                      {"runs", s.runs},
                      {"completed", s.completed},
                      {"no_route", s.noRoute},
                      {"unreadable", s.unreadable},
                      {"mean_steps", JsonMean(s.meanSteps)},
                      {"median_steps", JsonMean(s.medianSteps)},
                      {"mean_route_length", JsonMean(s.meanRouteLength)},
                      {"mean_turns", JsonMean(s.meanTurns)},
                      {"mean_search_time_s", JsonMean(s.meanSearchTime)},
                      {"mean_fast_run_diagonal_s", JsonMean(s.meanFastRun)},
                      {"mean_total_s", JsonMean(s.meanTotal)},
                      {"mean_contest_score_s", JsonMean(s.meanContestScore)},
                      {"mean_best_run_s", JsonMean(s.meanBestRun)}});
  }
  std::vector<Json> unreadable;
  for (const size_t m : UnreadableMazes(rows, mazes))
    unreadable.push_back({{"maze", mazes[m].path}, {"error", mazes[m].error}});
  // The outer object is put together by hand so that each run, configuration and unreadable maze
  // has a line of its own.
  return "{" + JsonLines("runs", runs) + ",\n" + JsonLines("summary", ranked) + ",\n" +
         JsonLines("unreadable", unreadable) + "}\n";
}

}  // namespace kelvaro::cli
