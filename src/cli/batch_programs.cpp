// Running and reporting a batch of users' mouse programs.
#include "cli/batch_programs.h"

#include <algorithm>
#include <variant>

#include "cli/batch_report.h"
#include "cli/contest_report.h"
#include "cli/terminal_text.h"
#include "mouse/program_process.h"
#include "mouse/program_words.h"

namespace kelvaro::cli {

namespace {

// The first `leftColumns` columns left-aligned, the rest right-aligned.
std::string AlignedLeft(const std::vector<std::vector<std::string>>& table, size_t leftColumns) {
  // The table must hold at least its header row, since front() sets the number of columns. The min
  // keeps the fill inside a table narrower than `leftColumns`.
  std::vector<bool> left(table.front().size(), false);
  std::fill_n(left.begin(), std::min(leftColumns, left.size()), true);
  return Aligned(table, left);
}

// Puts a built-in configuration into the same row as a user's program, so both can be compared in
// one table. `mouse` stays unset, which is how FormatProgramJson tells such a row from a finished
// program's. An engine failure is thrown on and does not become a row.
ProgramRow RunBuiltIn(Explorer& explorer, const BatchMaze& maze, const BatchConfig& config,
                      const motion::MotionProfile& profile, const motion::ContestRules& rules) {
  ProgramRow row;
  RunResult r;
  try {
    r = explorer.Run(maze.walls, maze.values, config.algorithm, config.turnCost);
  } catch (const std::exception& e) {
    throw RunFailure(maze.path, config, e);
  }
  row.ran = true;
  row.outcome = OutcomeName(r.outcome);
  // The engine counts cells; the protocol counts half steps.
  if (const auto first = explorer.Last().firstGoalSteps)
    row.firstGoalHalfSteps = 2 * int64_t{*first};
  // Widened to 64 bits before doubling, so the product cannot overflow a narrower step type.
  row.halfSteps = 2 * int64_t{r.steps};
  // These are the engine's quarter turns, not the `turns` of the RunResult, which ConfigRunner
  // reports as a separate figure.
  row.turns = explorer.Last().quarterTurns;
  const motion::ContestTimes times = explorer.Times(maze.walls, profile);
  row.contest = motion::ExplorationSheet(rules, profile, explorer.Last().track,
                                         explorer.Last().firstGoalSteps, times);
  return row;
}

// Runs one program through one maze. A UsageError becomes a row with its message, so one program
// that cannot start does not end the batch; other exceptions pass through to the caller.
ProgramRow RunProgram(const BatchMaze& maze, const BatchProgram& program,
                      const MouseRunOptions& options) {
  ProgramRow row;
  try {
    const MouseRunResult r =
        RunMouseProgram(mouse::MakeMouseMaze(maze.walls, maze.values), program.argv, options);
    // Set after RunMouseProgram has returned, so a failed start leaves it false. The summary and
    // the formatters use it to leave out figures that were not measured.
    row.ran = true;
    row.outcome = mouse::OutcomeName(r.outcome);
    row.firstGoalHalfSteps = r.firstGoalHalfSteps;
    row.halfSteps = r.halfSteps;
    row.turns = r.turns;
    row.crashes = r.crashes;
    row.score = r.Score();
    row.contest = r.contest;
    // The whole result is kept besides the copied fields because FormatProgramJson writes it out
    // in full.
    row.mouse = r;
  } catch (const UsageError& e) {
    // FormatStartFailures finds these rows by this exact text, so the two must change together.
    row.outcome = "cannot-start";
    row.error = e.what();
  }
  return row;
}

constexpr char kBuiltInPrefix[] = "builtin-";

// Keeps a missing value in the JSON as null, so the key is present whether or not there is a
// value.
template <class T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

// Splits at the first '=', so later ones belong to the command: "fast=./m --speed=3" gives the
// name "fast" and the command "./m --speed=3". Text without '=' or with nothing before it is
// refused.
BatchProgram ParseProgram(const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw UsageError("expected NAME=COMMAND, got '" + text + "'");
  BatchProgram program{text.substr(0, eq), {}};
  // The built-in rows are told apart from the programs by their names alone.
  if (program.name.starts_with(kBuiltInPrefix))
    throw UsageError("program names starting with '" + std::string(kBuiltInPrefix) +
                     "' are kept for the built-in rows, got '" + program.name + "'");
  // The splitter answers with either an error text or the words. The error is tested first,
  // because std::get below throws when the variant holds the other kind.
  auto words = mouse::SplitProgramWords(std::string_view(text).substr(eq + 1));
  if (const auto* error = std::get_if<std::string>(&words))
    throw UsageError(program.name + ": " + *error);
  program.argv = std::move(std::get<std::vector<std::string>>(words));
  return program;
}

// Programs come first, then the built-in configurations. A position in this list is the column of
// the batch and the `entry` of a row, so the same list must be given to the runner and to the
// formatters.
std::vector<BatchEntry> BatchEntries(const std::vector<BatchProgram>& programs,
                                     const std::vector<BatchConfig>& configs) {
  std::vector<BatchEntry> entries;
  for (const BatchProgram& p : programs) {
    // At this point the list holds nothing but programs. The built-in names added below cannot
    // clash with them, as ParseProgram refuses names with their prefix.
    for (const BatchEntry& e : entries)
      if (e.name == p.name) throw UsageError("two programs are named '" + p.name + "'");
    entries.push_back({p.name, p, {}});
  }
  for (const BatchConfig& c : configs) {
    // The inner parentheses make a std::string before the prefix is added; without them two
    // character arrays would be added, which does not compile.
    entries.push_back(
        {kBuiltInPrefix + ("a" + std::to_string(c.algorithm)) + "-t" + std::to_string(c.turnCost),
         std::nullopt, c});
  }
  return entries;
}

// Makes the row for one maze and one entry by one of three ways: an unreadable maze gives a row
// with its error, a program runs as a process of its own settings, and a configuration runs on the
// worker's engine.
ProgramRow ProgramRunner::Run(Explorer& explorer, size_t m, size_t e) const {
  const BatchMaze& maze = mazes_[m];
  ProgramRow row;
  if (!maze.readable) {
    row.outcome = RowOutcomeName(RowOutcome::kUnreadable);
    row.error = maze.error;
  } else {
    const motion::MotionProfile profile = profiles_.For(maze.values);
    if (entries_[e].program) {
      // Worked on as a copy because Run() is called from several worker threads that share
      // options_. The profile pointer refers to a local of this call, so the copy must not outlive
      // it.
      MouseRunOptions options = options_;
      options.profile = &profile;
      options.rules = &rules_;
      row = RunProgram(maze, *entries_[e].program, options);
    } else {
      // The engine of each worker runs the built-in configurations.
      row = RunBuiltIn(explorer, maze, entries_[e].config, profile, rules_);
    }
  }
  // Set last, since the assignments above replace the whole row and would wipe earlier values.
  row.maze = m;
  row.entry = e;
  return row;
}

std::string ProgramRunner::CsvHeader() const { return kProgramCsvHeader; }

// Uses the list formatter with a single row, so a line streamed during the batch has the same
// columns as one formatted later.
std::string ProgramRunner::CsvRow(const ProgramRow& row) const {
  return FormatProgramRowsCsv({row}, mazes_, entries_);
}

// Compares with the mouse outcome for a stopped run. When this is true, RunPipeline drops this row
// and those after it from the CSV output.
bool ProgramRunner::EndsTheRows(const ProgramRow& row) const {
  return row.outcome == mouse::OutcomeName(mouse::Outcome::kStopped);
}

std::string ProgramRunner::Table(const std::vector<ProgramRow>& rows) const {
  return FormatProgramRowsTable(rows, mazes_, entries_) + '\n' + Summary(rows);
}

// The list of failed starts is empty text when there were none, so it can be appended without a
// test.
std::string ProgramRunner::Summary(const std::vector<ProgramRow>& rows) const {
  return FormatEntrySummaryTable(SummarizeEntries(rows, entries_, rank_), rows, mazes_) +
         FormatStartFailures(rows, mazes_, entries_);
}

std::string ProgramRunner::Json(const std::vector<ProgramRow>& rows) const {
  return FormatProgramJson(rows, mazes_, entries_, SummarizeEntries(rows, entries_, rank_));
}

std::optional<std::string> ProgramRunner::Chart(const std::vector<ProgramRow>& rows,
                                                const std::string& mazes,
                                                const std::string& path) const {
  // The chart needs some measure to draw, so steps stand in when no rank was asked for. The
  // summaries still get rank_ itself, so without a rank they keep the order of the entries.
  const RankBy rank = rank_.value_or(RankBy::kSteps);
  return chart_(SummarizeEntries(rows, entries_, rank_),
                mazes + (rank == RankBy::kSteps ? ", means over runs that reached the goal"
                                                : ", means over runs with a value"),
                rank, path);
}

std::vector<ProgramRow> RunProgramBatch(const std::vector<BatchMaze>& mazes,
                                        const std::vector<BatchEntry>& entries, WorkSlice slice,
                                        int jobs, const MouseRunOptions& options,
                                        const std::function<bool()>& stop,
                                        const std::function<void(size_t done)>& progress,
                                        const RowDone<ProgramRow>& finished) {
  // The temporary runner lives until the end of this statement, and so until RunRows has returned
  // its rows by value.
  return RunRows(ProgramRunner(mazes, entries, options), slice, jobs, progress, finished, stop);
}

// Tries the programs in order and returns the message for the first that cannot start, or nothing
// when none has a problem. Each argv must hold at least one word, because the message reads its
// front.
std::optional<std::string> CheckPrograms(const std::vector<BatchProgram>& programs,
                                         const std::string& cwd) {
  for (const BatchProgram& p : programs) {
    const auto problem = mouse::ProgramProcess::CheckStartable({p.argv, cwd});
    if (!problem) continue;
    // For the command line quoted below, the name is "./mouse --speed" and the command "3", so the
    // message opens with "cannot start ./mouse --speed (3)". The space and slash in the name then
    // bring up the hint.
    std::string message = "cannot start " + p.name + " (" + p.argv.front() + "): " + *problem;
    // "--program ./mouse --speed=3" splits at the first '=' into a name and a command.
    if (p.name.find_first_of(" /") != std::string::npos)
      message += " (--program takes NAME=COMMAND: is the name missing?)";
    return message;
  }
  return std::nullopt;
}

std::string FormatStartFailures(const std::vector<ProgramRow>& rows,
                                const std::vector<BatchMaze>& mazes,
                                const std::vector<BatchEntry>& entries) {
  std::string lines;
  size_t count = 0;
  for (const ProgramRow& row : rows) {
    if (row.outcome != "cannot-start") continue;
    ++count;
    lines += "  " + mazes[row.maze].path + ", " + entries[row.entry].name + ": " + row.error + '\n';
  }
  // No failures give empty text without a heading, which Summary() counts on.
  if (count == 0) return "";
  return std::to_string(count) + (count == 1 ? " run" : " runs") + " could not start:\n" + lines;
}

// EntryMeasure takes steps from the cells to the first goal and the other three from the contest
// sheet.
bool RanksPrograms(RankBy rank) {
  return rank == RankBy::kSteps || rank == RankBy::kContest || rank == RankBy::kBestRun ||
         rank == RankBy::kSearchTime;
}

// Steps here mean the cells to the first goal, not all cells moved, so a program that goes on
// exploring afterwards is not ranked lower for it.
std::optional<double> EntryMeasure(const EntrySummary& summary, RankBy rank) {
  switch (rank) {
    case RankBy::kSteps:
      return summary.meanFirstGoalCells;
    default:
      return SheetMeasure(summary.sheet, rank);
  }
}

// Collects the values of every entry in lists indexed by its position, then turns them into means,
// and at the end drops unused entries and ranks the rest. Rows may come in any order, but
// `row.entry` must be a valid position in `entries`.
std::vector<EntrySummary> SummarizeEntries(const std::vector<ProgramRow>& rows,
                                           const std::vector<BatchEntry>& entries,
                                           std::optional<RankBy> rank) {
  std::vector<EntrySummary> out(entries.size());
  std::vector<std::vector<double>> first(entries.size()), cells(entries.size()),
      turns(entries.size());
  std::vector<SheetTally> sheets(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) out[e].name = entries[e].name;
  for (const ProgramRow& row : rows) {
    EntrySummary& s = out[row.entry];
    // A maze that could not be read gave no run to miss the goal in.
    if (row.outcome == RowOutcomeName(RowOutcome::kUnreadable)) {
      ++s.unreadable;
      continue;
    }
    // A program that could not start counts as a run but adds nothing to the means. Take three
    // runs: one did not start, one moved 60 half steps and reached the goal after 40, one moved
    // 100 without reaching it. That gives runs 3, reached 1, mean first goal 20 cells and mean
    // cells 40.
    ++s.runs;
    if (!row.ran) continue;
    if (row.firstGoalHalfSteps) {
      ++s.reached;
      first[row.entry].push_back(static_cast<double>(*row.firstGoalHalfSteps) / 2);
    }
    cells[row.entry].push_back(static_cast<double>(row.halfSteps) / 2);
    turns[row.entry].push_back(static_cast<double>(row.turns));
    sheets[row.entry].Add(FiguresOf(row.contest));
  }
  for (size_t e = 0; e < entries.size(); ++e) {
    out[e].meanFirstGoalCells = Mean(first[e]);
    out[e].medianFirstGoalCells = Median(first[e]);
    out[e].meanCells = Mean(cells[e]);
    out[e].meanTurns = Mean(turns[e]);
    out[e].sheet = sheets[e].Means();
  }
  // Entries without a row, as can happen in a small shard, are left out. This has to follow the
  // loops above: erasing and ranking move the summaries, so `row.entry` no longer finds them and
  // the name alone ties them to their entry.
  std::erase_if(out, [](const EntrySummary& s) { return s.runs == 0 && s.unreadable == 0; });
  if (rank) RankByLeast(out, [&](const EntrySummary& s) { return EntryMeasure(s, *rank); });
  return out;
}

std::string FormatProgramRowsCsv(const std::vector<ProgramRow>& rows,
                                 const std::vector<BatchMaze>& mazes,
                                 const std::vector<BatchEntry>& entries) {
  std::string out;
  for (const ProgramRow& row : rows) {
    // Paths and names are free text and may hold commas, so they go through CsvField.
    out += CsvField(mazes[row.maze].path) + ',' + CsvField(entries[row.entry].name) + ',' +
           row.outcome + ',';
    if (row.ran) {
      // The CSV keeps the protocol's half steps, while the tables and summaries show cells. A goal
      // that was not reached is "false" followed by an empty field, not a zero.
      out += std::string(row.firstGoalHalfSteps ? "true" : "false") + ',' +
             (row.firstGoalHalfSteps ? std::to_string(*row.firstGoalHalfSteps) : "") + ',' +
             std::to_string(row.halfSteps) + ',' + std::to_string(row.turns) + ',' +
             std::to_string(row.crashes) + ',' +
             (row.score ? mouse::FormatTwentieths(*row.score) : "");
      out += ',' + FigureCsv(FiguresOf(row.contest));
    } else {
      // Stands in for the fields of the branch above: nine commas leave ten empty fields, six for
      // the run and four for the contest figures. A column added there needs a comma here, or the
      // rows of failed starts fall out of line with the header.
      out += ",,,,,,,,,";
    }
    out += '\n';
  }
  return out;
}

std::string FormatProgramRowsTable(const std::vector<ProgramRow>& rows,
                                   const std::vector<BatchMaze>& mazes,
                                   const std::vector<BatchEntry>& entries) {
  // The header fixes the order of the cells below: eight from the row itself, then the contest
  // figures appended from FigureTexts.
  std::vector<std::vector<std::string>> table = {{"maze", "program", "outcome", "first goal",
                                                  "cells", "turns", "crashes", "score", "contest s",
                                                  "best run s", "search s", "runs"}};
  for (const ProgramRow& row : rows) {
    // An empty value prints as a dash, so a goal that was missed differs from one reached after 0
    // cells.
    const auto cells = [](const std::optional<int64_t>& halfSteps) {
      return halfSteps ? CellsText(*halfSteps) : std::string("-");
    };
    std::vector<std::string> line = {mazes[row.maze].path,
                                     entries[row.entry].name,
                                     row.outcome,
                                     row.ran ? cells(row.firstGoalHalfSteps) : "-",
                                     row.ran ? CellsText(row.halfSteps) : "-",
                                     row.ran ? std::to_string(row.turns) : "-",
                                     row.ran ? std::to_string(row.crashes) : "-",
                                     row.score ? mouse::FormatTwentieths(*row.score) : "-"};
    for (std::string& text : FigureTexts(FiguresOf(row.contest), "-")) line.push_back(text);
    table.push_back(std::move(line));
  }
  // Maze, program and outcome are words and align left; the figures align right so their digits
  // line up.
  return AlignedLeft(table, 3);
}

std::string FormatEntrySummaryTable(const std::vector<EntrySummary>& summary,
                                    const std::vector<ProgramRow>& rows,
                                    const std::vector<BatchMaze>& mazes) {
  std::string out =
      "summary per program: cells to the first goal over the runs that reached it, cells moved "
      "and turns over every run\n";
  // The last three headings belong to the texts that MeanTexts appends, so their order must agree
  // with it.
  std::vector<std::vector<std::string>> table = {
      {"program", "runs", "reached goal", "unreadable", "mean first goal", "median first goal",
       "mean cells", "mean turns", "mean contest s", "mean best run s", "mean search s"}};
  for (const EntrySummary& s : summary) {
    std::vector<std::string> line = {s.name,
                                     std::to_string(s.runs),
                                     std::to_string(s.reached),
                                     std::to_string(s.unreadable),
                                     FormatMean(s.meanFirstGoalCells),
                                     FormatMean(s.medianFirstGoalCells),
                                     FormatMean(s.meanCells),
                                     FormatMean(s.meanTurns)};
    for (std::string& text : MeanTexts(s.sheet)) line.push_back(text);
    table.push_back(std::move(line));
  }
  // Here just the program name is text, so one column aligns left.
  out += AlignedLeft(table, 1);
  const std::vector<size_t> unreadable = UnreadableMazes(rows, mazes);
  if (!unreadable.empty()) {
    out += std::to_string(unreadable.size()) + (unreadable.size() == 1 ? " maze" : " mazes") +
           " could not be read:\n";
    for (const size_t m : unreadable) out += "  " + TerminalText(mazes[m].error) + '\n';
  }
  return out;
}

// Writes one object with "runs", "summary" and "unreadable". The outer layout is put together by
// hand to give each run and summary a line of its own, while JsonLine writes the objects.
std::string FormatProgramJson(const std::vector<ProgramRow>& rows,
                              const std::vector<BatchMaze>& mazes,
                              const std::vector<BatchEntry>& entries,
                              const std::vector<EntrySummary>& summary) {
  std::string out = "{\"runs\": [";
  for (size_t i = 0; i < rows.size(); ++i) {
    const ProgramRow& row = rows[i];
    Json j = {{"maze", mazes[row.maze].path},
              {"program", entries[row.entry].name},
              {"outcome", row.outcome}};
    // A finished program copies the keys of its full result, apart from the outcome already set
    // above. A built-in run writes its own keys. A row that did not run gets neither and is left
    // with maze, program, outcome and error.
    if (row.mouse) {
      const Json result = MouseResultJson(*row.mouse);
      for (const auto& [key, value] : result.items())
        if (key != "outcome") j[key] = value;
    } else if (row.ran) {
      j["reached_goal"] = row.firstGoalHalfSteps.has_value();
      j["first_goal_half_steps"] = OrNull(row.firstGoalHalfSteps);
      j["half_steps"] = row.halfSteps;
      j["turns"] = row.turns;
      j["crashes"] = row.crashes;
    }
    // Rows without a mouse result get the key here, null when there is no message. For the others
    // this line adds nothing, so what the copied result holds stands.
    if (!row.mouse) j["error"] = row.error.empty() ? Json(nullptr) : Json(row.error);
    if (row.contest) {
      AddFigureJson(j, FiguresOf(row.contest));
      // The figures are added to both kinds of row, but the full sheet just to built-in runs, as a
      // program's row takes its keys from the mouse result.
      if (!row.mouse) j["contest"] = ContestJson(*row.contest);
    }
    // The separator goes before an item, so the first has no comma and none trails after the last.
    // An empty list still closes as valid JSON.
    out += (i ? ",\n  " : "\n  ") + JsonLine(j);
  }
  out += "\n],\n\"summary\": [";
  for (size_t i = 0; i < summary.size(); ++i) {
    const EntrySummary& s = summary[i];
    Json j = {{"program", s.name},
              {"runs", s.runs},
              {"reached_goal", s.reached},
              {"unreadable", s.unreadable},
              {"mean_first_goal_cells", JsonMean(s.meanFirstGoalCells)},
              {"median_first_goal_cells", JsonMean(s.medianFirstGoalCells)},
              {"mean_cells", JsonMean(s.meanCells)},
              {"mean_turns", JsonMean(s.meanTurns)}};
    // The contest means come after the cell and turn means, in the same object.
    AddMeanJson(j, s.sheet);
    out += (i ? ",\n  " : "\n  ") + JsonLine(j);
  }
  out += "\n],\n\"unreadable\": [";
  const std::vector<size_t> unreadable = UnreadableMazes(rows, mazes);
  for (size_t i = 0; i < unreadable.size(); ++i) {
    const BatchMaze& maze = mazes[unreadable[i]];
    // Mazes are listed with their error apart from the runs, so a reader need not gather them from
    // one row per entry.
    out += (i ? ",\n  " : "\n  ") + JsonLine({{"maze", maze.path}, {"error", maze.error}});
  }
  return out + "\n]}\n";
}

}  // namespace kelvaro::cli
