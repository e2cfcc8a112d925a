// The one batch pipeline of kelvaro-cli batch. A runner kind gives, for one maze under one of its
// columns (a built-in configuration, a user's program), a row of facts, and words its rows and
// their summary; the pipeline owns everything else: the work list and its shards, the worker pool,
// rows in order, CSV rows written as they finish, progress, signals, the report in the chosen form
// and the chart. It sits in the command line because no other front end batches.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_run.h"

namespace kelvaro::cli {

enum class BatchFormat { kTable, kCsv, kJson };

// A kind of run the batch can make. Work item k is maze k / Columns(), column k % Columns().
template <class Row>
class BatchRunner {
 public:
  virtual ~BatchRunner() = default;
  virtual size_t Columns() const = 0;
  // Called on worker threads, each with an engine of its own; the maze may be unreadable.
  virtual Row Run(Explorer& explorer, size_t maze, size_t column) const = 0;
  virtual std::string CsvHeader() const = 0;
  virtual std::string CsvRow(const Row& row) const = 0;
  // A row a signal cut short: nothing after it is written, so the rows stay a prefix of the batch.
  virtual bool EndsTheRows(const Row& /*row*/) const { return false; }
  // The rows and then the summary; the summary alone (after CSV rows, on stderr); JSON.
  virtual std::string Table(const std::vector<Row>& rows) const = 0;
  virtual std::string Summary(const std::vector<Row>& rows) const = 0;
  virtual std::string Json(const std::vector<Row>& rows) const = 0;
  // Writes the chart; `mazes` says which mazes the rows cover ("3 mazes (shard 2 of 4)").
  virtual std::optional<std::string> Chart(const std::vector<Row>& rows, const std::string& mazes,
                                           const std::string& path) const = 0;
};

// The runs of the slice on RunWorkers, rows in item order. `finished` (when set) gets each row
// as it is done; `stop` as for RunWorkers.
template <class Row>
std::vector<Row> RunRows(const BatchRunner<Row>& runner, WorkSlice slice, int jobs,
                         const std::function<void(size_t done)>& progress,
                         const RowDone<Row>& finished = {},
                         const std::function<bool()>& stop = {}) {
  std::vector<Row> rows(slice.end - slice.begin);
  const size_t columns = runner.Columns();
  RunWorkers(
      slice, jobs,
      [&](Explorer& explorer, size_t item) {
        Row& row = rows[item - slice.begin];
        row = runner.Run(explorer, item / columns, item % columns);
        if (finished) finished(item, row);
      },
      progress, stop);
  return rows;
}

struct BatchSettings {
  BatchFormat format = BatchFormat::kTable;
  int jobs = 1;
  std::pair<int, int> shard{1, 1};  // I/N
  std::string plotPath;             // no chart when empty
};

// The pieces of the pipeline that do not depend on the row.
namespace pipeline {
void Print(FILE* stream, const std::string& text);
// A row written as it is done, on a line of its own when the progress bar shares the terminal.
void PrintRow(const std::string& text);
// A progress bar over `total` items on stderr when it is a terminal; empty otherwise.
std::function<void(size_t)> TerminalProgress(size_t total);
void ClearProgress(const std::function<void(size_t)>& progress);
// Watches for the signals that end a batch; Interrupted() says whether one came.
void WatchSignals();
bool Interrupted();
// Ends as the signal would have, with what was written kept.
void EndIfInterrupted();
// Reads the mazes the slice touches; the others keep their path only.
void ReadMazes(std::vector<BatchMaze>& mazes, WorkSlice slice, size_t columns);
// "3 mazes (shard 2 of 4)"
std::string MazesText(size_t mazes, std::pair<int, int> shard);
// The chart's error worded on stderr: exit status 1.
int ChartFailed(const std::string& error);
}  // namespace pipeline

// How many mazes the rows cover (rows of one maze are adjacent).
template <class Row>
size_t CountMazes(const std::vector<Row>& rows) {
  size_t count = 0;
  for (size_t i = 0; i < rows.size(); ++i) count += i == 0 || rows[i].maze != rows[i - 1].maze;
  return count;
}

// Runs the batch and writes its report; the exit status. A signal ends the program by it.
template <class Row>
int RunPipeline(const BatchRunner<Row>& runner, std::vector<BatchMaze>& mazes,
                const BatchSettings& settings) {
  using namespace pipeline;
  const WorkSlice slice =
      ShardSlice(mazes.size() * runner.Columns(), settings.shard.first, settings.shard.second);
  ReadMazes(mazes, slice, runner.Columns());
  RowDone<Row> finished;
  bool cut = false;
  InOrder<Row> csv(slice.begin, [&](const Row& row) {
    cut = cut || runner.EndsTheRows(row);
    if (!cut) PrintRow(runner.CsvRow(row));
  });
  if (settings.format == BatchFormat::kCsv) {
    if (settings.shard.first == 1) Print(stdout, runner.CsvHeader() + '\n');
    std::fflush(stdout);
    finished = [&csv](size_t item, const Row& row) { csv.Finished(item, row); };
  }
  WatchSignals();
  const std::function<void(size_t)> progress = TerminalProgress(slice.end - slice.begin);
  const std::vector<Row> rows =
      RunRows(runner, slice, settings.jobs, progress, finished, Interrupted);
  ClearProgress(progress);
  EndIfInterrupted();

  switch (settings.format) {
    case BatchFormat::kTable:
      Print(stdout, runner.Table(rows));
      break;
    case BatchFormat::kCsv:  // the rows are out already
      Print(stderr, runner.Summary(rows));
      break;
    case BatchFormat::kJson:
      Print(stdout, runner.Json(rows));
      break;
  }
  std::fflush(stdout);
  if (!settings.plotPath.empty()) {
    const std::string covered = MazesText(CountMazes(rows), settings.shard);
    if (auto error = runner.Chart(rows, covered, settings.plotPath)) return ChartFailed(*error);
  }
  EndIfInterrupted();  // a signal during the report or the chart still ends us by it
  return 0;
}

}  // namespace kelvaro::cli
