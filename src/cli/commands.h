// The subcommands of kelvaro-cli. Each takes the arguments after its name and returns the exit
// status; bad arguments throw UsageError.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::cli {

int ExploreCommand(const std::vector<std::string>& args);

}  // namespace kelvaro::cli
