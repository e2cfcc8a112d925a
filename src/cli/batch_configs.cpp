// One built-in run of the batch and the report of such runs.
#include "cli/batch_configs.h"

#include "motion/contest_sheet.h"

namespace kelvaro::cli {

namespace {

// A route that was not found turns into an empty optional, so its seconds field is not passed on
// as a time. Run() relies on this for the three route times of a row.
std::optional<double> Seconds(const motion::FastRoute& route) {
  return route.found ? std::optional<double>(route.seconds) : std::nullopt;
}

// Outcomes other than the two named, including values added to RunResult::Outcome later, are
// reported as aborted.
RowOutcome OutcomeOf(RunResult::Outcome outcome) {
  switch (outcome) {
    case RunResult::kComplete:
      return RowOutcome::kComplete;
    case RunResult::kNoRoute:
      return RowOutcome::kNoRoute;
    default:
      return RowOutcome::kAborted;
  }
}

}  // namespace

BatchRow ConfigRunner::Run(Explorer& explorer, size_t maze, size_t column) const {
  BatchRow row;
  row.maze = maze;
  row.config = configs_[column];
  const BatchMaze& m = mazes_[maze];
  // An unreadable maze returns before the engine is used, with the maze, the configuration and the
  // row's default values, so it still takes its place in the batch.
  if (!m.readable) return row;
  RunResult r;
  try {
    r = explorer.Run(m.walls, m.values, row.config.algorithm, row.config.turnCost);
  } catch (const std::exception& e) {
    // The exception is replaced by one built from the maze's path and the configuration, which the
    // engine's own error would not tell.
    throw RunFailure(m.path, row.config, e);
  }
  // Last() describes the run just made on this explorer, so it has to be read before the same
  // engine runs again.
  row.firstGoalSteps = explorer.Last().firstGoalSteps;
  row.quarterTurns = explorer.Last().quarterTurns;
  row.outcome = OutcomeOf(r.outcome);
  row.steps = r.steps;
  row.routeLength = r.routeLength;
  row.turns = r.turns;
  const motion::MotionProfile profile = profiles_.For(m.values);
  const motion::ContestTimes t = explorer.Times(m.walls, profile);
  row.searchTime = t.search.seconds;
  row.fastRun = Seconds(t.known.orthogonal);
  row.fastRunDiagonal = Seconds(t.known.diagonal);
  row.bestPossible = Seconds(t.bestPossible);
  // The sheet needs the track and first goal of this run together with times computed from the
  // same profile; mixing runs or profiles would score a contest that did not happen.
  const motion::ContestSheet sheet = motion::ExplorationSheet(
      rules_, profile, explorer.Last().track, explorer.Last().firstGoalSteps, t);
  row.contestScore = sheet.bestScore;
  row.bestRun = sheet.BestRunTime();
  row.contestRuns = static_cast<int>(sheet.runs.size());
  return row;
}

std::string ConfigRunner::Table(const std::vector<BatchRow>& rows) const {
  return FormatRowsTable(rows, mazes_) + '\n' + Summary(rows);
}

std::string ConfigRunner::Summary(const std::vector<BatchRow>& rows) const {
  return FormatSummaryTable(Summarize(rows, configs_, rank_), rows, mazes_, rank_);
}

std::string ConfigRunner::Json(const std::vector<BatchRow>& rows) const {
  return FormatJson(rows, mazes_, Summarize(rows, configs_, rank_));
}

std::optional<std::string> ConfigRunner::Chart(const std::vector<BatchRow>& rows,
                                               const std::string& mazes,
                                               const std::string& path) const {
  // chart_ is called without a null check, so a runner built without a chart function must not get
  // here. RunPipeline calls Chart() when a plot path is set.
  return chart_(Summarize(rows, configs_, rank_), mazes + ", means over completed runs", rank_,
                path);
}

}  // namespace kelvaro::cli
