// Running and reporting a batch of robots' firmware.
#include "cli/batch_robots.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <variant>

#include "cli/batch_report.h"
#include "cli/contest_report.h"
#include "cli/error_text.h"
#include "cli/json_output.h"
#include "cli/robot_options.h"
#include "cli/terminal_text.h"
#include "mouse/interrupt_watch.h"
#include "robot/firmware/robot_run.h"
#include "robot/firmware/robot_sheet.h"

namespace kelvaro::cli {

namespace {

// Runs firmware in the simulated robot, one maze and one firmware at a time, and turns the
// resulting rows into a table, CSV, JSON and chart. Run makes a row that holds indexes into the
// runner's maze and firmware lists, and the report methods look paths and names up through them,
// so rows must be read with the same lists that produced them. SummarizeFirmwares groups the rows
// by firmware and feeds the text summary, the JSON and the chart, which keeps their figures and
// order in agreement. The outcome text sorts unreadable mazes and failed starts from the rest,
// while the ran flag says whether the measured fields hold anything.
constexpr char kCannotStart[] = "cannot-start";

// Three decimals: a tick is a millisecond.
std::string Seconds(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// One decimal, so 1234.56 becomes "1234.6". The result is cut to the 63 characters the buffer
// holds.
std::string Millimetres(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// Splits at the first '=', so a path may contain further ones but a name cannot: "a=b=c.so" gives
// the name "a" and the path "b=c.so". Text without '=', with nothing before it or with nothing
// after it is refused.
BatchFirmware ParseFirmware(const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == text.size())
    throw UsageError("expected NAME=FILE.so, got '" + text + "'");
  return {text.substr(0, eq), text.substr(eq + 1)};
}

// The tests run from existence to file type to read permission, and the first firmware that fails
// one ends the check, so later ones are not looked at.
std::optional<std::string> CheckFirmwares(const std::vector<BatchFirmware>& firmwares) {
  for (const BatchFirmware& f : firmwares) {
    std::error_code error;
    // The overload with an error code reports a failed lookup through the status instead of
    // throwing. It follows symbolic links, so a link to a regular file passes.
    const auto status = std::filesystem::status(f.path, error);
    std::string problem;
    if (!std::filesystem::exists(status))
      problem = "no such file";
    else if (!std::filesystem::is_regular_file(status))
      problem = "it is not a regular file";
    else if (::access(f.path.c_str(), R_OK) != 0)
      problem = "it cannot be read";
    if (!problem.empty()) return "cannot load " + f.name + " (" + f.path + "): " + problem;
  }
  return std::nullopt;
}

// Collects values per firmware in vectors parallel to the firmware list, then averages them. For
// five rows of one firmware, with one unreadable maze, one failed start and three runs of which
// two reached a goal, it gives unreadable 1, runs 4 and reached 2; the goal mean is over two
// values, the collision and distance means over three.
std::vector<FirmwareSummary> SummarizeFirmwares(const std::vector<RobotRow>& rows,
                                                const std::vector<BatchFirmware>& firmwares,
                                                std::optional<RankBy> rank) {
  std::vector<FirmwareSummary> out(firmwares.size());
  std::vector<std::vector<double>> goal(firmwares.size()), hits(firmwares.size()),
      distance(firmwares.size());
  std::vector<SheetTally> sheets(firmwares.size());
  for (size_t f = 0; f < firmwares.size(); ++f) out[f].name = firmwares[f].name;
  for (const RobotRow& row : rows) {
    FirmwareSummary& s = out[row.firmware];
    if (row.outcome == RowOutcomeName(RowOutcome::kUnreadable)) {
      ++s.unreadable;
      continue;
    }
    // A run that could not start still counts here, but the next test keeps its zero defaults out
    // of the means and out of the collision-free count.
    ++s.runs;
    if (!row.ran) continue;
    // A run that missed the goal adds no goal time, yet its collisions, distance and sheet still
    // count below.
    if (row.goalSeconds) {
      ++s.reached;
      goal[row.firmware].push_back(*row.goalSeconds);
    }
    s.clean += row.collisions == 0;
    hits[row.firmware].push_back(static_cast<double>(row.collisions));
    distance[row.firmware].push_back(row.distanceMm);
    sheets[row.firmware].Add(FiguresOf(row.contest));
  }
  for (size_t f = 0; f < firmwares.size(); ++f) {
    out[f].meanGoalSeconds = Mean(goal[f]);
    out[f].meanCollisions = Mean(hits[f]);
    out[f].meanDistanceMm = Mean(distance[f]);
    out[f].sheet = sheets[f].Means();
  }
  // Drops firmwares without a single row. This has to follow the loops above, because erasing
  // shifts the positions that row.firmware and the parallel vectors rely on.
  std::erase_if(out, [](const FirmwareSummary& s) { return s.runs == 0 && s.unreadable == 0; });
  // The sort is stable, so firmwares with equal means, or with none, stay in the order they were
  // given.
  if (rank)
    RankByLeast(out, [&](const FirmwareSummary& s) { return SheetMeasure(s.sheet, *rank); });
  return out;
}

// Has to accept the same measures for which SheetMeasure gives a mean. With any other measure no
// firmware would have a value, and ranking would leave the order as it was.
bool RanksFirmwares(RankBy rank) {
  return rank == RankBy::kContest || rank == RankBy::kBestRun || rank == RankBy::kSearchTime;
}

RobotRunner::RobotRunner(const std::vector<BatchMaze>& mazes, std::vector<BatchFirmware> firmwares,
                         RobotRunSettings settings, ChartFile chart, std::optional<RankBy> rank)
    : mazes_(mazes),
      firmwares_(std::move(firmwares)),
      settings_(std::move(settings)),
      chart_(chart),
      rank_(rank) {
  // Compares each name with those before it. The reports identify a firmware by name alone, so two
  // of one name could not be told apart. The member is read because the parameter has been moved
  // from.
  for (size_t i = 0; i < firmwares_.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (firmwares_[i].name == firmwares_[j].name)
        throw UsageError("two firmwares are named '" + firmwares_[i].name + "'");
}

// Fills a row in one of three ways: unreadable maze, failed start or finished run. The first two
// return early with ran false and the reason in error. The explorer is part of the shared runner
// interface and is not used here.
RobotRow RobotRunner::Run(Explorer& /*explorer*/, size_t m, size_t f) const {
  const BatchMaze& maze = mazes_[m];
  RobotRow row;
  row.maze = m;
  row.firmware = f;
  if (!maze.readable) {
    row.outcome = RowOutcomeName(RowOutcome::kUnreadable);
    row.error = maze.error;
    return row;
  }
  robot::RobotRunOptions options;
  options.seed = settings_.seed;
  // The limit is in millisecond ticks, so the default of 600,000 is 600 simulated seconds. Seed
  // and limit are the same for each maze and firmware, which keeps the rows comparable.
  options.limits.timeLimitTicks = settings_.timeLimitTicks;
  options.stop = [] { return mouse::InterruptWatch::Received() != 0; };
  const robot::RobotMaze world = robot::RobotMazeOf(maze.walls, maze.values);
  auto ran = robot::RunRobot(world, settings_.robot, firmwares_[f].path, options);
  if (const auto* error = std::get_if<Error>(&ran)) {
    row.outcome = kCannotStart;
    row.error = ErrorText(*error);
    return row;
  }
  const robot::RobotRunFacts& facts = std::get<robot::RobotRunFacts>(ran);
  row.ran = true;
  row.outcome = robot::OutcomeName(facts.end.outcome);
  // Ticks to seconds: 12345 becomes 12.345. Without a goal tick the field stays empty, and the
  // reports read that as goal not reached.
  if (facts.goalTick) row.goalSeconds = static_cast<double>(*facts.goalTick) / 1000;
  row.seconds = facts.seconds();
  row.collisions = static_cast<int64_t>(facts.collisions.size());
  row.distanceMm = facts.distance_mm;
  // Json dereferences the sheet for each row with ran set, so the two must be set together.
  row.contest = robot::RobotSheet(facts, world, settings_.rules);
  return row;
}

std::string RobotRunner::CsvHeader() const {
  return "maze,firmware,outcome,reached_goal,goal_time_s,time_s,collisions,distance_mm,"
         "contest_score_s,best_run_s,search_time_s,runs";
}

// Fields must stay in the order and number of CsvHeader. The error text has no column; Summary and
// Json carry it.
std::string RobotRunner::CsvRow(const RobotRow& row) const {
  std::string out = CsvField(mazes_[row.maze].path) + ',' +
                    CsvField(firmwares_[row.firmware].name) + ',' + row.outcome + ',';
  if (row.ran) {
    out += std::string(row.goalSeconds ? "true" : "false") + ',' +
           (row.goalSeconds ? Seconds(*row.goalSeconds) : "") + ',' + Seconds(row.seconds) + ',' +
           std::to_string(row.collisions) + ',' + Millimetres(row.distanceMm) + ',' +
           FigureCsv(FiguresOf(row.contest));
  } else {
    // Eight commas after the one that follows the outcome make eleven in all, hence the twelve
    // fields of the header with the last nine empty. A new column needs another comma here.
    out += ",,,,,,,,";
  }
  return out + '\n';
}

// Compares with the text Run stored, so both sides have to take the name from OutcomeName.
bool RobotRunner::EndsTheRows(const RobotRow& row) const {
  return row.outcome == robot::OutcomeName(robot::FirmwareOutcome::kStopped);
}

std::string RobotRunner::Table(const std::vector<RobotRow>& rows) const {
  std::vector<std::vector<std::string>> table = {
      {"maze", "firmware", "outcome", "reached goal", "goal time (s)", "time (s)", "collisions",
       "distance (mm)", "contest s", "best run s", "search s", "runs"}};
  for (const RobotRow& row : rows) {
    std::vector<std::string> line = {mazes_[row.maze].path,
                                     firmwares_[row.firmware].name,
                                     row.outcome,
                                     row.ran ? (row.goalSeconds ? "yes" : "no") : "-",
                                     row.goalSeconds ? Seconds(*row.goalSeconds) : "-",
                                     row.ran ? Seconds(row.seconds) : "-",
                                     row.ran ? std::to_string(row.collisions) : "-",
                                     row.ran ? Millimetres(row.distanceMm) : "-"};
    // Adds the last four cells, matching the last four headings. A row without a sheet gets "-" in
    // each.
    for (std::string& text : FigureTexts(FiguresOf(row.contest), "-")) line.push_back(text);
    table.push_back(std::move(line));
  }
  std::vector<bool> left(table[0].size(), false);
  // Maze, firmware and outcome are text and align left; the figures keep the right alignment.
  left[0] = left[1] = left[2] = true;
  return Aligned(table, left) + '\n' + Summary(rows);
}

// Builds the firmware table, then a list of unreadable mazes and a list of failed starts, each
// left out when empty.
std::string RobotRunner::Summary(const std::vector<RobotRow>& rows) const {
  std::string out =
      "summary per firmware: goal time over the runs that reached a goal, collisions and distance "
      "over every run, the contest figures over the runs that have them";
  out += rank_ ? std::string(", ranked by ") + RankByTitle(*rank_) + "\n" : "\n";
  std::vector<std::vector<std::string>> table = {
      {"firmware", "runs", "reached goal", "no collision", "unreadable", "mean goal time",
       "mean collisions", "mean distance", "mean contest s", "mean best run s", "mean search s"}};
  for (const FirmwareSummary& s : SummarizeFirmwares(rows, firmwares_, rank_)) {
    std::vector<std::string> line = {s.name,
                                     std::to_string(s.runs),
                                     std::to_string(s.reached),
                                     std::to_string(s.clean),
                                     std::to_string(s.unreadable),
                                     FormatMean(s.meanGoalSeconds),
                                     FormatMean(s.meanCollisions),
                                     FormatMean(s.meanDistanceMm)};
    for (std::string& text : MeanTexts(s.sheet)) line.push_back(text);
    table.push_back(std::move(line));
  }
  std::vector<bool> left(table[0].size(), false);
  left[0] = true;
  out += Aligned(table, left);
  // Names a maze once however many firmwares met it, which relies on the rows of one maze being
  // adjacent.
  const std::vector<size_t> unreadable = UnreadableMazes(rows, mazes_);
  if (!unreadable.empty()) {
    out += std::to_string(unreadable.size()) + (unreadable.size() == 1 ? " maze" : " mazes") +
           " could not be read:\n";
    for (const size_t m : unreadable) out += "  " + TerminalText(mazes_[m].error) + '\n';
  }
  // The lines are gathered first because the heading above them needs the final count.
  std::string failed;
  size_t count = 0;
  for (const RobotRow& row : rows) {
    if (row.outcome != kCannotStart) continue;
    ++count;
    failed += "  " + mazes_[row.maze].path + ", " + firmwares_[row.firmware].name + ": " +
              TerminalText(row.error) + '\n';
  }
  if (count > 0)
    out += std::to_string(count) + (count == 1 ? " run" : " runs") + " could not start:\n" + failed;
  return out;
}

std::string RobotRunner::Json(const std::vector<RobotRow>& rows) const {
  std::string out = "{\"runs\": [";
  for (size_t i = 0; i < rows.size(); ++i) {
    const RobotRow& row = rows[i];
    // The qualified name is needed because inside this class plain Json means the member function,
    // not the JSON type.
    kelvaro::cli::Json j = {{"maze", mazes_[row.maze].path},
                            {"firmware", firmwares_[row.firmware].name},
                            {"outcome", row.outcome}};
    // A row that ran carries figures and its full sheet; any other carries the error instead, so
    // readers must expect either set of keys.
    if (row.ran) {
      j["reached_goal"] = row.goalSeconds.has_value();
      j["goal_time_s"] =
          row.goalSeconds ? kelvaro::cli::Json(*row.goalSeconds) : kelvaro::cli::Json(nullptr);
      j["time_s"] = row.seconds;
      j["collisions"] = row.collisions;
      j["distance_mm"] = row.distanceMm;
      AddFigureJson(j, FiguresOf(row.contest));
      j["contest"] = ContestJson(*row.contest);
    } else {
      j["error"] = row.error;
    }
    // The separator goes before each object, not after it, so no comma trails the last one and an
    // empty list is still valid JSON.
    out += (i ? ",\n  " : "\n  ") + JsonLine(j);
  }
  out += "\n],\n\"summary\": [";
  const std::vector<FirmwareSummary> summary = SummarizeFirmwares(rows, firmwares_, rank_);
  for (size_t i = 0; i < summary.size(); ++i) {
    const FirmwareSummary& s = summary[i];
    kelvaro::cli::Json j = {{"firmware", s.name},
                            {"runs", s.runs},
                            {"reached_goal", s.reached},
                            {"no_collision", s.clean},
                            {"unreadable", s.unreadable},
                            {"mean_goal_time_s", JsonMean(s.meanGoalSeconds)},
                            {"mean_collisions", JsonMean(s.meanCollisions)},
                            {"mean_distance_mm", JsonMean(s.meanDistanceMm)}};
    AddMeanJson(j, s.sheet);
    out += (i ? ",\n  " : "\n  ") + JsonLine(j);
  }
  out += "\n],\n\"unreadable\": [";
  const std::vector<size_t> unreadable = UnreadableMazes(rows, mazes_);
  for (size_t i = 0; i < unreadable.size(); ++i) {
    const BatchMaze& maze = mazes_[unreadable[i]];
    out += (i ? ",\n  " : "\n  ") + JsonLine({{"maze", maze.path}, {"error", maze.error}});
  }
  return out + "\n]}\n";
}

// Calls through chart_ without a null test, so it may be used only on a runner that was given a
// chart function. The subtitle follows the measure drawn: the ranked mean, or the mean goal time
// when there is no rank.
std::optional<std::string> RobotRunner::Chart(const std::vector<RobotRow>& rows,
                                              const std::string& mazes,
                                              const std::string& path) const {
  return chart_(
      SummarizeFirmwares(rows, firmwares_, rank_),
      mazes + (rank_ ? ", means over runs with a value" : ", means over runs that reached a goal"),
      rank_, path);
}

}  // namespace kelvaro::cli
