// The help kelvaro-cli prints: CLI11 lists the commands and options as they were registered, laid
// out as "usage:", a description, "options:" and the exit statuses.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace kelvaro::cli {

class HelpFormatter : public CLI::Formatter {
 public:
  // `about` is the command's description below the usage line; `footer` closes the help.
  HelpFormatter(std::string about, std::string footer)
      : about_(std::move(about)), footer_(std::move(footer)) {}

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;

 private:
  std::string about_;
  std::string footer_;
};

// What follows the command's name on its usage line: "MAZE [options]", "PATH... [options]".
std::string UsageArguments(const CLI::App& app);

// Gives a command its help: `summary` in the list of commands, `about` and `footer` in its own.
void DescribeCommand(CLI::App& app, const std::string& summary, std::string about,
                     std::string footer);

}  // namespace kelvaro::cli
