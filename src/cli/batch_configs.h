// Kelvaro's own search under its built-in configurations as a kind of batch run: one row per maze
// and configuration, with the contest times, summarised per configuration and ranked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_pipeline.h"
#include "cli/batch_report.h"
#include "motion/contest_rules.h"

namespace kelvaro::cli {

class ConfigRunner : public BatchRunner<BatchRow> {
 public:
  using ChartFile = std::optional<std::string> (*)(const std::vector<ConfigSummary>& summary,
                                                   const std::string& subtitle, RankBy rank,
                                                   const std::string& path);
  // `mazes` and `profiles` must outlive the runner; `chart` may be null when none is drawn.
  ConfigRunner(const std::vector<BatchMaze>& mazes, std::vector<BatchConfig> configs,
               const ProfileChoice& profiles, RankBy rank, ChartFile chart = nullptr,
               motion::ContestRules rules = motion::AllJapanRules())
      : mazes_(mazes),
        configs_(std::move(configs)),
        profiles_(profiles),
        rank_(rank),
        chart_(chart),
        rules_(std::move(rules)) {}

  size_t Columns() const override { return configs_.size(); }
  BatchRow Run(Explorer& explorer, size_t maze, size_t column) const override;
  std::string CsvHeader() const override { return kCsvHeader; }
  std::string CsvRow(const BatchRow& row) const override { return FormatRowsCsv({row}, mazes_); }
  std::string Table(const std::vector<BatchRow>& rows) const override;
  std::string Summary(const std::vector<BatchRow>& rows) const override;
  std::string Json(const std::vector<BatchRow>& rows) const override;
  std::optional<std::string> Chart(const std::vector<BatchRow>& rows, const std::string& mazes,
                                   const std::string& path) const override;

 private:
  const std::vector<BatchMaze>& mazes_;
  std::vector<BatchConfig> configs_;
  const ProfileChoice& profiles_;
  RankBy rank_;
  ChartFile chart_;
  motion::ContestRules rules_;
};

}  // namespace kelvaro::cli
