// What kelvaro-cli batch reports: the per-configuration summary and the table, CSV and JSON forms
// of the rows and the summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/batch_run.h"

namespace kelvaro::cli {

// Means and the median are over the completed runs only: a run that found no route or could not
// start has no route to measure, and its steps say how soon it gave up, not how well it explored.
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
};

// One summary per configuration that has rows, fewest mean steps first; configurations without a
// completed run come last, ties in the order the configurations were given. A row whose
// configuration is not in `configs` gets a summary of its own.
std::vector<ConfigSummary> Summarize(const std::vector<BatchRow>& rows,
                                     const std::vector<BatchConfig>& configs);

// The rows as aligned text for a terminal.
std::string FormatRowsTable(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes);
// The summary under a line that counts runs and mazes, then the mazes that could not be read.
std::string FormatSummaryTable(const std::vector<ConfigSummary>& summary,
                               const std::vector<BatchRow>& rows,
                               const std::vector<BatchMaze>& mazes);

inline constexpr char kCsvHeader[] =
    "maze,algorithm,turn_cost,outcome,steps,route_length,turns,error,first_goal_steps";
// One line per row, without the header.
std::string FormatRowsCsv(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes);

// {"runs": [...], "summary": [...], "unreadable": [...]}
std::string FormatJson(const std::vector<BatchRow>& rows, const std::vector<BatchMaze>& mazes,
                       const std::vector<ConfigSummary>& summary);

// "12.34", or "-" when there is no value.
std::string FormatMean(const std::optional<double>& value);

// How many mazes the rows cover (rows of one maze are adjacent).
size_t CountMazes(const std::vector<BatchRow>& rows);

// The mazes of `rows` that could not be read, each once, in row order.
std::vector<size_t> UnreadableMazes(const std::vector<BatchRow>& rows,
                                    const std::vector<BatchMaze>& mazes);

}  // namespace kelvaro::cli
