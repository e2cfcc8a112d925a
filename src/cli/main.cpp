// kelvaro-cli: the headless front end. Explores mazes without a display.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"

namespace {

const char kHelp[] = R"(usage: kelvaro-cli COMMAND [ARGS]

commands:
  explore MAZE [options]   explore a maze headlessly and print the end-of-run report

Run 'kelvaro-cli COMMAND --help' for the options of a command.
)";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "-h" || args[0] == "--help") {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  try {
    if (command == "explore") return kelvaro::cli::ExploreCommand(args);
    throw kelvaro::cli::UsageError("unknown command '" + command + "' (see kelvaro-cli --help)");
  } catch (const kelvaro::cli::UsageError& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvaro-cli: %s\n", e.what());
    return 1;
  }
}
