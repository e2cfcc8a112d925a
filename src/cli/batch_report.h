// What kelvaro-cli batch reports: the per-configuration summary and the table, CSV and JSON forms
// of the rows and the summary.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/json_output.h"
#include "motion/contest_sheet.h"

namespace kelvaro::cli {

// Means and the median are over the completed runs only: a run that found no route or could not
// start has no route to measure, and its steps say how soon it gave up, not how well it explored.
// The times are means over the completed runs too; the fast run and the total only over those
// that have a fast run.
struct ConfigSummary {
  BatchConfig config;
  int runs = 0;
  int completed = 0;
  int noRoute = 0;
  int unreadable = 0;
  std::optional<double> meanSteps;
  std::optional<double> medianSteps;
  std::optional<double> meanRouteLength;
  std::optional<double> meanTurns;
  std::optional<double> meanSearchTime;
  std::optional<double> meanFastRun;       // with diagonals
  std::optional<double> meanTotal;         // search time + fast run with diagonals
  std::optional<double> meanContestScore;  // the sheet's best score, over runs that have one
  std::optional<double> meanBestRun;       // the sheet's best run time, likewise
};

// What the summary ranks by and the chart shows: all less-is-better.
enum class RankBy { kSteps, kSearchTime, kFastRun, kTotal, kContest, kBestRun };
// "steps", "search-time", "fast-run", "total", "contest", "best-run", as --rank-by takes them.
const char* RankByOption(RankBy rank);
// "mean exploration steps", "mean search time (s)", ...
const char* RankByTitle(RankBy rank);
std::optional<double> RankedMeasure(const ConfigSummary& summary, RankBy rank);

// One summary per configuration that has rows, least mean of the `rank` measure first;
// configurations without a value come last, ties in the order the configurations were given. A
// row whose configuration is not in `configs` gets a summary of its own.
std::vector<ConfigSummary> Summarize(const std::vector<BatchRow>& rows,
                                     const std::vector<BatchConfig>& configs,
                                     RankBy rank = RankBy::kSteps);

// The rows as aligned text for a terminal.
std::string FormatRowsTable(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes);
// The summary under a line that counts runs and mazes, then the mazes that could not be read.
std::string FormatSummaryTable(const std::vector<ConfigSummary>& summary,
                               const std::vector<BatchRow>& rows,
                               const std::vector<BatchMaze>& mazes, RankBy rank = RankBy::kSteps);

inline constexpr char kCsvHeader[] =
    "maze,algorithm,turn_cost,outcome,steps,route_length,turns,error,first_goal_steps,"
    "search_time_s,fast_run_s,fast_run_diagonal_s,best_possible_fast_run_diagonal_s,"
    "contest_score_s,best_run_s,runs";
// One line per row, without the header.
std::string FormatRowsCsv(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes);

// {"runs": [...], "summary": [...], "unreadable": [...]}
std::string FormatJson(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes,
                       const std::vector<ConfigSummary>& summary);

// "12.34", or "-" when there is no value.
// Columns two spaces apart; numbers right-aligned, the columns flagged in `left` left-aligned.
std::string Aligned(const std::vector<std::vector<std::string>>& table,
                    const std::vector<bool>& left);

std::string FormatMean(const std::optional<double>& value);

// A mean as the table shows it, to two decimals (trailing zeros dropped); null when there is none.
Json JsonMean(const std::optional<double>& value);

// The mean and the median of the values; none for no values.
std::optional<double> Mean(const std::vector<double>& values);
std::optional<double> Median(std::vector<double> values);

// Seconds to the millisecond, or `none`.
std::string SecondsText(const std::optional<double>& seconds, const std::string& none);
// Seconds to the millisecond as JSON; null when there is no value.
Json JsonSeconds(const std::optional<double>& seconds);

// The contest sheet's figures on the rows of programs and firmwares: its best score, its best
// run's time, its search time and its number of runs; none when the row has no sheet.
struct SheetFigures {
  std::optional<double> score, bestRun, searchTime;
  std::optional<int> runs;
};
SheetFigures FiguresOf(const std::optional<motion::ContestSheet>& sheet);
// contest_score_s, best_run_s, search_time_s, runs: the cells of a table (`none` for no value),
// a CSV row's fields, or the keys of a JSON row.
std::vector<std::string> FigureTexts(const SheetFigures& figures, const std::string& none);
std::string FigureCsv(const SheetFigures& figures);
void AddFigureJson(Json& row, const SheetFigures& figures);

// The means of the sheets' figures over the rows that have them, as the summaries give them.
struct SheetMeans {
  std::optional<double> score, bestRun, searchTime;
};
class SheetTally {
 public:
  void Add(const SheetFigures& figures);
  SheetMeans Means() const;

 private:
  std::vector<double> scores_, bestRuns_, searches_;
};
// mean contest s, mean best run s, mean search s: a summary's table cells; its JSON keys.
std::vector<std::string> MeanTexts(const SheetMeans& means);
void AddMeanJson(Json& summary, const SheetMeans& means);
// The mean --rank-by contest, best-run or search-time ranks by; none for the other measures.
std::optional<double> SheetMeasure(const SheetMeans& means, RankBy rank);

// Least `measure` first, those without a value last, ties in the order given.
template <class T, class Measure>
void RankByLeast(std::vector<T>& items, Measure measure) {
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
    const std::optional<double> x = measure(a), y = measure(b);
    if (x.has_value() != y.has_value()) return x.has_value();
    return x && *x < *y;
  });
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

// The mazes of `rows` that could not be read, each once, in row order (rows of one maze are
// adjacent).
template <class Row>
std::vector<size_t> UnreadableMazes(const std::vector<Row>& rows,
                                    const std::vector<BatchMaze>& mazes) {
  std::vector<size_t> out;
  for (const Row& row : rows) {
    if (!mazes[row.maze].readable && (out.empty() || out.back() != row.maze))
      out.push_back(row.maze);
  }
  return out;
}

}  // namespace kelvaro::cli
