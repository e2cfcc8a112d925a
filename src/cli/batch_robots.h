// kelvaro-cli batch with robots' firmware: every maze with every firmware in the simulated robot
// (one runner process per run), the rows with their contest sheets, a summary per firmware and
// their table, CSV and JSON forms and chart. Shards and the work order are those of the other
// batches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_pipeline.h"
#include "cli/batch_report.h"
#include "cli/batch_run.h"
#include "motion/contest_rules.h"
#include "motion/contest_sheet.h"
#include "robot/robot_description.h"

namespace kelvaro::cli {

// NAME=FILE.so
struct BatchFirmware {
  std::string name;
  std::string path;
};
BatchFirmware ParseFirmware(const std::string& text);

// Why the first firmware that cannot be loaded at all (no readable file) cannot, checked once
// before the batch; nothing when all can be tried. A file that loads wrongly shows on its rows.
std::optional<std::string> CheckFirmwares(const std::vector<BatchFirmware>& firmwares);

struct RobotRow {
  size_t maze = 0;
  size_t firmware = 0;
  std::string outcome;  // the firmware's end, or unreadable / cannot-start
  bool ran = false;
  std::optional<double> goalSeconds;
  double seconds = 0;
  int64_t collisions = 0;
  double distanceMm = 0;
  std::string error;                            // why it did not run
  std::optional<motion::ContestSheet> contest;  // the run's contest sheet, when it ran
};

struct RobotRunSettings {
  robot::RobotDescription robot;
  std::uint64_t seed = 0;
  std::int64_t timeLimitTicks = 600'000;
  motion::ContestRules rules = motion::AllJapanRules();
};

// Goal times over the runs that reached a goal; collisions and distance over every run made; the
// sheets' figures over the runs that have them. Mazes that could not be read are counted apart.
struct FirmwareSummary {
  std::string name;
  int runs = 0;
  int reached = 0;
  int clean = 0;  // runs without a collision
  int unreadable = 0;
  std::optional<double> meanGoalSeconds;
  std::optional<double> meanCollisions;
  std::optional<double> meanDistanceMm;
  SheetMeans sheet;
};
// In the firmwares' order, or least mean of `rank` first (firmwares without a value last).
std::vector<FirmwareSummary> SummarizeFirmwares(const std::vector<RobotRow>& rows,
                                                const std::vector<BatchFirmware>& firmwares,
                                                std::optional<RankBy> rank = std::nullopt);
// The measures --rank-by may take with --robot: the contest sheet's.
bool RanksFirmwares(RankBy rank);

class RobotRunner : public BatchRunner<RobotRow> {
 public:
  // The chart of the summary: by `rank`'s mean, or the mean goal time when there is none.
  using ChartFile = std::optional<std::string> (*)(const std::vector<FirmwareSummary>& summary,
                                                   const std::string& subtitle,
                                                   std::optional<RankBy> rank,
                                                   const std::string& path);
  // `mazes` must outlive the runner; `chart` may be null when none is drawn; `rank`, when given,
  // orders the summary. Throws UsageError for two firmwares of one name.
  RobotRunner(const std::vector<BatchMaze>& mazes, std::vector<BatchFirmware> firmwares,
              RobotRunSettings settings, ChartFile chart = nullptr,
              std::optional<RankBy> rank = std::nullopt);

  size_t Columns() const override { return firmwares_.size(); }
  RobotRow Run(Explorer& explorer, size_t maze, size_t column) const override;
  std::string CsvHeader() const override;
  std::string CsvRow(const RobotRow& row) const override;
  bool EndsTheRows(const RobotRow& row) const override;
  std::string Table(const std::vector<RobotRow>& rows) const override;
  std::string Summary(const std::vector<RobotRow>& rows) const override;
  std::string Json(const std::vector<RobotRow>& rows) const override;
  std::optional<std::string> Chart(const std::vector<RobotRow>& rows, const std::string& mazes,
                                   const std::string& path) const override;

 private:
  const std::vector<BatchMaze>& mazes_;
  std::vector<BatchFirmware> firmwares_;
  RobotRunSettings settings_;
  ChartFile chart_;
  std::optional<RankBy> rank_;
};

}  // namespace kelvaro::cli
