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

#include "cli/batch_report.h"

namespace kelvaro::cli {

struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

Command AddExploreCommand(CLI::App& cli);
Command AddConvertCommand(CLI::App& cli);
Command AddGenerateCommand(CLI::App& cli);
Command AddMouseCommand(CLI::App& cli);

// Draws the batch chart into a PNG file; the reason when it cannot be written. Only a build with
// Qt has one, so batch takes it as an argument and refuses --plot without it.
using ChartWriter = std::optional<std::string> (*)(const std::vector<ConfigSummary>& summary,
                                                   const std::string& subtitle, RankBy rank,
                                                   const std::string& path);
Command AddBatchCommand(CLI::App& cli, ChartWriter writeChart);

// Needs Qt: built only with the maze picture's library (KELVARO_GUI).
Command AddRenderCommand(CLI::App& cli);

}  // namespace kelvaro::cli
