// kelvaro-cli: the headless front end. Explores, measures, draws, converts and generates mazes
// without a display.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/terminal_text.h"

#ifdef KELVARO_CLI_DRAWING
#include "cli/batch_chart.h"
#endif

namespace {

using namespace kelvaro::cli;

#ifdef KELVARO_CLI_DRAWING
constexpr ChartWriter kChartWriter{WriteBatchChart, WriteEntryChart, WriteFirmwareChart};
#else
constexpr ChartWriter kChartWriter{};
#endif

std::vector<Command> AddCommands(CLI::App& cli) {
  std::vector<Command> commands = {AddExploreCommand(cli), AddBatchCommand(cli, kChartWriter)};
#ifdef KELVARO_CLI_DRAWING
  commands.push_back(AddRenderCommand(cli));
#else
  // Not listed in the help; named so that asking for it says why it is missing.
  CLI::App* render = cli.add_subcommand("render")->group("")->prefix_command();
  render->set_help_flag();
  commands.push_back({render, []() -> int {
                        throw UsageError(
                            "render needs a kelvaro-cli built with Qt (KELVARO_GUI=ON)");
                      }});
#endif
  commands.push_back(AddConvertCommand(cli));
  commands.push_back(AddGenerateCommand(cli));
  commands.push_back(AddMouseCommand(cli));
  commands.push_back(AddCheckCommand(cli));
  commands.push_back(AddStatisticsCommand(cli));
  commands.push_back(AddRobotCommand(cli));
  return commands;
}

// CLI11's words for a value that is missing, in the words of the rest of kelvaro-cli.
std::string Reworded(const CLI::ParseError& e) {
  static const std::regex missingValue(R"(^(\S+): \d+ required \S+ missing$)");
  std::smatch m;
  const std::string text = e.what();
  if (std::regex_match(text, m, missingValue)) return m[1].str() + " needs a value";
  return text;
}

// The command that was chosen, or a UsageError for what stood in its place.
const Command& Chosen(const CLI::App& cli, const std::vector<Command>& commands) {
  for (const Command& c : commands)
    if (c.app->parsed()) return c;
  const std::vector<std::string> rest = cli.remaining();
  if (rest.empty()) throw UsageError("no command given (see kelvaro-cli --help)");
  if (rest.front().size() > 1 && rest.front()[0] == '-')
    throw UsageError("unknown option " + rest.front());
  throw UsageError("unknown command '" + rest.front() + "' (see kelvaro-cli --help)");
}

// A report that never reached its reader (a full disk, /dev/full) is a failure, not success.
void FinishStandardOutput() {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return;
  const int error = errno;
  throw std::runtime_error(
      std::string("cannot write to standard output") +
      (!flushed && error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("", "kelvaro-cli");
  cli.formatter(std::make_shared<HelpFormatter>(
      "", R"(Run 'kelvaro-cli COMMAND --help' for the options of a command.
exit status: 2 with one line on stderr for bad arguments; see each command for the rest.
)"));
  cli.set_help_flag("-h,--help", "show this help");
  bool version = false;
  cli.add_flag("--version", version, "print the version and exit");
  cli.allow_extras();
  const std::vector<Command> commands = AddCommands(cli);
  for (const Command& c : commands) c.app->allow_extras();
  try {
    try {
      cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      std::fputs(cli.help().c_str(), stdout);
      return 0;
    } catch (const CLI::ParseError& e) {
      throw UsageError(Reworded(e));
    }
    if (version) {
      std::puts("kelvaro-cli " KELVARO_VERSION);
      return 0;
    }
    const int status = Chosen(cli, commands).run();
    FinishStandardOutput();
    return status;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", TerminalText(e.what()).c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", TerminalText(e.what()).c_str());
    return 1;
  }
}
