// The subcommands of kelvaro-cli. Each adds itself to the program's CLI::App with its options and
// help, and hands back what runs when it was chosen: that returns the exit status, throws
// UsageError for bad arguments (exit 2) and std::runtime_error for failures to write (exit 1).
// A new subcommand is one more Add...Command here and a line in main.cpp.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_programs.h"
#include "cli/batch_report.h"
#include "cli/batch_robots.h"

namespace kelvaro::cli {

struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

Command AddExploreCommand(CLI::App& cli);
Command AddConvertCommand(CLI::App& cli);
Command AddGenerateCommand(CLI::App& cli);
Command AddMouseCommand(CLI::App& cli);
Command AddCheckCommand(CLI::App& cli);
Command AddStatisticsCommand(CLI::App& cli);
Command AddRobotCommand(CLI::App& cli);

// Draw the batch charts into PNG files; the reason when one cannot be written. Only a build with
// Qt has them, so batch takes them as an argument and refuses --plot without them.
struct ChartWriter {
  // The built-in configurations by the measure they are ranked by.
  std::optional<std::string> (*configs)(const std::vector<ConfigSummary>& summary,
                                        const std::string& subtitle, RankBy rank,
                                        const std::string& path) = nullptr;
  // Users' programs (and configurations beside them) by the measure they are ranked by.
  std::optional<std::string> (*entries)(const std::vector<EntrySummary>& summary,
                                        const std::string& subtitle, RankBy rank,
                                        const std::string& path) = nullptr;
  // Robots' firmware by the measure they are ranked by, or their mean goal time.
  std::optional<std::string> (*firmwares)(const std::vector<FirmwareSummary>& summary,
                                          const std::string& subtitle, std::optional<RankBy> rank,
                                          const std::string& path) = nullptr;
  explicit operator bool() const { return configs && entries && firmwares; }
};
Command AddBatchCommand(CLI::App& cli, ChartWriter writeChart);

// Needs Qt: built only with the maze picture's library (KELVARO_GUI).
Command AddRenderCommand(CLI::App& cli);

}  // namespace kelvaro::cli
