// kelvaro-cli batch with users' mouse programs: every maze with every program (one process per
// run) and, when asked, Kelvaro's own configurations beside them; the rows, a summary per program
// and their table, CSV and JSON forms. Shards and the work order are those of the plain batch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_pipeline.h"
#include "cli/batch_report.h"
#include "cli/batch_run.h"
#include "cli/json_output.h"
#include "cli/mouse_run.h"

namespace kelvaro::cli {

// NAME=COMMAND, the command split into words as a shell would, without expansion.
struct BatchProgram {
  std::string name;
  std::vector<std::string> argv;
};
BatchProgram ParseProgram(const std::string& text);

// A column of the batch: a user's program, or a built-in configuration (named "builtin-aA-tT").
struct BatchEntry {
  std::string name;
  std::optional<BatchProgram> program;
  BatchConfig config;
};
std::vector<BatchEntry> BatchEntries(const std::vector<BatchProgram>& programs,
                                     const std::vector<BatchConfig>& configs);

struct ProgramRow {
  size_t maze = 0;
  size_t entry = 0;
  std::string outcome;  // a run's outcome, or unreadable / cannot-start
  bool ran = false;
  std::optional<int64_t> firstGoalHalfSteps;
  int64_t halfSteps = 0;
  int64_t turns = 0;
  int64_t crashes = 0;
  std::optional<mouse::Twentieths> score;       // programs only
  std::optional<MouseRunResult> mouse;          // the whole result of a program's run
  std::string error;                            // why it did not run
  std::optional<motion::ContestSheet> contest;  // the run's contest sheet, when it ran
};

struct EntrySummary;

// Users' programs (and built-in configurations beside them) as a kind of batch run.
class ProgramRunner : public BatchRunner<ProgramRow> {
 public:
  using ChartFile = std::optional<std::string> (*)(const std::vector<EntrySummary>& summary,
                                                   const std::string& subtitle, RankBy rank,
                                                   const std::string& path);
  // `mazes` must outlive the runner; `chart` may be null when none is drawn. Every run gets a
  // contest sheet under `rules` and the maze's profile; `rank`, when given, orders the summary.
  ProgramRunner(const std::vector<BatchMaze>& mazes, std::vector<BatchEntry> entries,
                MouseRunOptions options, ChartFile chart = nullptr,
                ProfileChoice profiles = ProfileChoice(),
                motion::ContestRules rules = motion::AllJapanRules(),
                std::optional<RankBy> rank = std::nullopt)
      : mazes_(mazes),
        entries_(std::move(entries)),
        options_(std::move(options)),
        chart_(chart),
        profiles_(std::move(profiles)),
        rules_(std::move(rules)),
        rank_(rank) {}

  size_t Columns() const override { return entries_.size(); }
  ProgramRow Run(Explorer& explorer, size_t maze, size_t column) const override;
  std::string CsvHeader() const override;
  std::string CsvRow(const ProgramRow& row) const override;
  bool EndsTheRows(const ProgramRow& row) const override;
  std::string Table(const std::vector<ProgramRow>& rows) const override;
  std::string Summary(const std::vector<ProgramRow>& rows) const override;
  std::string Json(const std::vector<ProgramRow>& rows) const override;
  std::optional<std::string> Chart(const std::vector<ProgramRow>& rows, const std::string& mazes,
                                   const std::string& path) const override;

 private:
  const std::vector<BatchMaze>& mazes_;
  std::vector<BatchEntry> entries_;
  MouseRunOptions options_;
  ChartFile chart_;
  ProfileChoice profiles_;
  motion::ContestRules rules_;
  std::optional<RankBy> rank_;
};

// RunRows with a ProgramRunner (and no chart).
// Item k is maze k / entries, entry k % entries; rows come back in item order for any `jobs`.
// Stops taking items once `stop` says so (a signal). A run that throws ends the batch with its
// exception, as RunWorkers does. `finished` (when set) gets each row as it is done.
std::vector<ProgramRow> RunProgramBatch(const std::vector<BatchMaze>& mazes,
                                        const std::vector<BatchEntry>& entries, WorkSlice slice,
                                        int jobs, const MouseRunOptions& options,
                                        const std::function<bool()>& stop,
                                        const std::function<void(size_t done)>& progress,
                                        const RowDone<ProgramRow>& finished = {});

// Why each program that cannot be started at all cannot (checked once, before the batch): the
// message for the first, nothing when all can start.
std::optional<std::string> CheckPrograms(const std::vector<BatchProgram>& programs,
                                         const std::string& cwd);

// The runs that could not start, with why, one to a line under a heading; empty when none.
std::string FormatStartFailures(const std::vector<ProgramRow>& rows,
                                const std::vector<BatchMaze>& mazes,
                                const std::vector<BatchEntry>& entries);

// Means and the median of cells to the first goal are over the runs that reached it; cells moved
// and turns over every run that was made. Rows of mazes that could not be read are no runs: they
// are counted apart.
struct EntrySummary {
  std::string name;
  int runs = 0;
  int reached = 0;
  int unreadable = 0;
  std::optional<double> meanFirstGoalCells;
  std::optional<double> medianFirstGoalCells;
  std::optional<double> meanCells;
  std::optional<double> meanTurns;
  SheetMeans sheet;  // over the runs whose contest sheet has a value
};
// In the entries' order, or least mean of `rank` first (entries without a value last).
std::vector<EntrySummary> SummarizeEntries(const std::vector<ProgramRow>& rows,
                                           const std::vector<BatchEntry>& entries,
                                           std::optional<RankBy> rank = std::nullopt);
// The mean a summary of programs is ranked by: cells to the first goal for steps, the contest
// sheet's figures for contest, best-run and search-time; none for the built-in runs' own measures.
std::optional<double> EntryMeasure(const EntrySummary& summary, RankBy rank);
// The measures --rank-by may take with --program.
bool RanksPrograms(RankBy rank);

inline constexpr char kProgramCsvHeader[] =
    "maze,program,outcome,reached_goal,first_goal_half_steps,half_steps,turns,crashes,score,"
    "contest_score_s,best_run_s,search_time_s,runs";
std::string FormatProgramRowsCsv(const std::vector<ProgramRow>& rows,
                                 const std::vector<BatchMaze>& mazes,
                                 const std::vector<BatchEntry>& entries);
std::string FormatProgramRowsTable(const std::vector<ProgramRow>& rows,
                                   const std::vector<BatchMaze>& mazes,
                                   const std::vector<BatchEntry>& entries);
// The summary, then the mazes that could not be read.
std::string FormatEntrySummaryTable(const std::vector<EntrySummary>& summary,
                                    const std::vector<ProgramRow>& rows,
                                    const std::vector<BatchMaze>& mazes);
// {"runs": [...], "summary": [...], "unreadable": [...]}
std::string FormatProgramJson(const std::vector<ProgramRow>& rows,
                              const std::vector<BatchMaze>& mazes,
                              const std::vector<BatchEntry>& entries,
                              const std::vector<EntrySummary>& summary);

}  // namespace kelvaro::cli
