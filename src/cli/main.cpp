// kelvaro-cli: the headless front end. Explores, measures, draws, converts and generates mazes
// without a display.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"

#ifdef KELVARO_CLI_DRAWING
#include "cli/batch_chart.h"
#endif

namespace {

using kelvaro::cli::UsageError;

const char kHelp[] = R"(usage: kelvaro-cli COMMAND [ARGS]

commands:
  explore MAZE [options]        explore a maze headlessly and print the end-of-run report
  batch PATH... [options]       explore many mazes under many configurations, in parallel, and
                                rank the configurations by mean steps (table, CSV, JSON, chart)
  render MAZE -o OUT.png [...]  draw the maze window's picture after a headless exploration
  convert IN OUT [--to FORM]    write a maze in another form (binary, text, art, binary16)
  generate OUT [options]        write a random contest-style maze

Run 'kelvaro-cli COMMAND --help' for the options of a command.
exit status: 2 with one line on stderr for bad arguments; see each command for the rest.
)";

#ifdef KELVARO_CLI_DRAWING
constexpr kelvaro::cli::ChartWriter kChartWriter = kelvaro::cli::WriteBatchChart;
#else
constexpr kelvaro::cli::ChartWriter kChartWriter = nullptr;
#endif

int Dispatch(const std::string& command, const std::vector<std::string>& args) {
  using namespace kelvaro::cli;
  if (command == "explore") return ExploreCommand(args);
  if (command == "batch") return BatchCommand(args, kChartWriter);
  if (command == "convert") return ConvertCommand(args);
  if (command == "generate") return GenerateCommand(args);
  if (command == "render") {
#ifdef KELVARO_CLI_DRAWING
    return RenderCommand(args);
#else
    throw UsageError("render needs a kelvaro-cli built with Qt (KELVARO_GUI=ON)");
#endif
  }
  throw UsageError("unknown command '" + command + "' (see kelvaro-cli --help)");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs("kelvaro-cli: no command given (see kelvaro-cli --help)\n", stderr);
    return 2;
  }
  if (args[0] == "-h" || args[0] == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args[0] == "--version") {
    std::puts("kelvaro-cli " KELVARO_VERSION);
    return 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  try {
    return Dispatch(command, args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", e.what());
    return 1;
  }
}
