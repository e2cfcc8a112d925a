// The subcommands of kelvaro-cli. Each takes the arguments after its name and returns the exit
// status; bad arguments throw UsageError, failures to write throw std::runtime_error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/batch_report.h"

namespace kelvaro::cli {

int ExploreCommand(const std::vector<std::string>& args);
int ConvertCommand(const std::vector<std::string>& args);
int GenerateCommand(const std::vector<std::string>& args);

// Draws the batch chart into a PNG file; the reason when it cannot be written. Only a build with
// Qt has one, so batch takes it as an argument and refuses --plot without it.
using ChartWriter = std::optional<std::string> (*)(const std::vector<ConfigSummary>& summary,
                                                   const std::string& subtitle,
                                                   const std::string& path);
int BatchCommand(const std::vector<std::string>& args, ChartWriter writeChart);

// Needs Qt: built only with the maze picture's library (KELVARO_GUI).
int RenderCommand(const std::vector<std::string>& args);

}  // namespace kelvaro::cli
