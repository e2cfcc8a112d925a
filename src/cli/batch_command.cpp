// kelvaro-cli batch: every maze under every chosen configuration, in parallel, with a summary.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <tuple>

#include "cli/batch_report.h"
#include "cli/batch_run.h"
#include "cli/cli_common.h"
#include "cli/commands.h"

namespace kelvaro::cli {

namespace {

const char kBatchHelp[] = R"(usage: kelvaro-cli batch PATH... [options]

Explores every maze under every configuration (search algorithm and turn-cost mode) and reports
each run and a summary per configuration, ranked by mean steps. A PATH is a maze file or a folder;
a folder gives every .maz and .txt file below it, in sorted order. Each maze uses its own size and
goals as explore chooses them. A maze that cannot be read is reported on its rows and in the
summary; the others still run.

options:
  --algorithms LIST     search algorithms, e.g. 0-3 or 1,2 (default 0-3)
  --turn-costs LIST     turn-cost modes, e.g. -1-5 or -1,0,5 (default -1-5)
  --jobs N              worker threads, one engine each (default: the number of cores); the
                        output is the same for any N
  --format FORM         table (default): aligned rows, then the summary
                        csv: a header line and one line per run on stdout, the summary on stderr
                        json: {"runs": [...], "summary": [...], "unreadable": [...]}
  --plot FILE           also draw a PNG chart of mean steps per algorithm and turn-cost mode
  --shard I/N           run only the I-th (1-based) of N equal contiguous slices of the work list
                        (each maze under each configuration, maze by maze); only shard 1 writes
                        the CSV header, so the CSV outputs of shards 1..N concatenate in order to
                        the output of the whole batch
  -h, --help            show this help

Rows: maze, algorithm, turn cost, outcome (complete, no_route, unreadable), steps, route length
and turns of the final shortest route. Means and the median are over completed runs.
A progress bar is shown on stderr when it is a terminal.

exit status: 0 when the batch ran (unreadable mazes included), 2 for bad arguments,
1 when the chart cannot be written.
)";

enum class Format { kTable, kCsv, kJson };

Format ParseFormat(const std::string& text) {
  if (text == "table") return Format::kTable;
  if (text == "csv") return Format::kCsv;
  if (text == "json") return Format::kJson;
  throw UsageError("--format: '" + text + "' is not one of table, csv, json");
}

std::string Clock(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

// "[#####-----]  462/924  310 runs/s  0:01 left", redrawn in place.
void DrawProgress(size_t done, size_t total, double seconds) {
  constexpr size_t kBarWidth = 30;
  const size_t filled = total ? done * kBarWidth / total : kBarWidth;
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const std::string left = rate > 0 ? Clock(static_cast<double>(total - done) / rate) : "-:--";
  std::fprintf(stderr, "\r[%s%s]  %zu/%zu  %.0f runs/s  %s left\x1b[K",
               std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '-').c_str(), done,
               total, rate, left.c_str());
  std::fflush(stderr);
}

void Print(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int BatchCommand(const std::vector<std::string>& args, ChartWriter writeChart) {
  std::vector<std::string> paths;
  const auto every = [](int lo, int hi) {
    std::vector<int> values;
    for (int v = lo; v <= hi; ++v) values.push_back(v);
    return values;
  };
  std::vector<int> algorithms = every(kMinAlgorithm, kMaxAlgorithm);
  std::vector<int> turnCosts = every(kMinTurnCost, kMaxTurnCost);
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Format format = Format::kTable;
  std::string plotPath;
  int shard = 1, shards = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kBatchHelp, stdout);
      return 0;
    } else if (a == "--algorithms") {
      algorithms = ParseIntList(OptionValue(args, i), a, kMinAlgorithm, kMaxAlgorithm);
    } else if (a == "--turn-costs") {
      turnCosts = ParseIntList(OptionValue(args, i), a, kMinTurnCost, kMaxTurnCost);
    } else if (a == "--jobs") {
      jobs = ParseInt(OptionValue(args, i), a);
      if (jobs < 1 || jobs > 1024)
        throw UsageError("--jobs " + std::to_string(jobs) + " is outside 1..1024");
    } else if (a == "--format") {
      format = ParseFormat(OptionValue(args, i));
    } else if (a == "--plot") {
      plotPath = OptionValue(args, i);
      if (plotPath.empty()) throw UsageError("--plot needs a file name");
    } else if (a == "--shard") {
      std::tie(shard, shards) = ParsePair(OptionValue(args, i), '/', a);
      if (shards < 1 || shard < 1 || shard > shards)
        throw UsageError("--shard " + std::to_string(shard) + "/" + std::to_string(shards) +
                         ": I/N needs 1 <= I <= N");
    } else if (IsOption(a)) {
      throw UsageError("unknown option " + a);
    } else {
      paths.push_back(a);
    }
  }
  if (paths.empty())
    throw UsageError("no maze files or folders given (see kelvaro-cli batch --help)");
  if (!plotPath.empty() && !writeChart)
    throw UsageError("--plot needs a kelvaro-cli built with Qt (KELVARO_GUI=ON)");

  const std::vector<BatchConfig> configs = Configurations(algorithms, turnCosts);
  std::vector<BatchMaze> mazes;
  for (const std::string& path : ExpandMazePaths(paths)) {
    mazes.emplace_back();
    mazes.back().path = path;
  }
  const WorkSlice slice = ShardSlice(mazes.size() * configs.size(), shard, shards);
  // Only the mazes this slice touches are read.
  if (slice.end > slice.begin) {
    for (size_t m = slice.begin / configs.size(); m <= (slice.end - 1) / configs.size(); ++m)
      mazes[m] = PrepareMaze(mazes[m].path);
  }

  std::function<void(size_t)> progress;
  const auto started = std::chrono::steady_clock::now();
  const bool showProgress = ::isatty(STDERR_FILENO) == 1;
  if (showProgress) {
    progress = [&](size_t done) {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
      DrawProgress(done, slice.end - slice.begin, elapsed.count());
    };
  }
  const std::vector<BatchRow> rows = RunBatch(mazes, configs, slice, jobs, progress);
  if (showProgress) std::fputs("\r\x1b[K", stderr);

  const std::vector<ConfigSummary> summary = Summarize(rows, configs);
  switch (format) {
    case Format::kTable:
      Print(stdout, FormatRowsTable(rows, mazes) + '\n' + FormatSummaryTable(summary, rows, mazes));
      break;
    case Format::kCsv:
      if (shard == 1) Print(stdout, std::string(kCsvHeader) + '\n');
      Print(stdout, FormatRowsCsv(rows, mazes));
      std::fflush(stdout);
      Print(stderr, FormatSummaryTable(summary, rows, mazes));
      break;
    case Format::kJson:
      Print(stdout, FormatJson(rows, mazes, summary));
      break;
  }
  std::fflush(stdout);

  if (!plotPath.empty()) {
    const size_t mazeCount = CountMazes(rows);
    std::string subtitle = std::to_string(mazeCount) + (mazeCount == 1 ? " maze" : " mazes");
    if (shards > 1)
      subtitle += " (shard " + std::to_string(shard) + " of " + std::to_string(shards) + ")";
    subtitle += ", means over completed runs";
    if (auto error = writeChart(summary, subtitle, plotPath)) {
      std::fprintf(stderr, "kelvaro-cli: %s\n", error->c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace kelvaro::cli
