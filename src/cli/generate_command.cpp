// kelvaro-cli generate: a random contest-style maze written in any form.
#include <charconv>
#include <iostream>
#include <memory>
#include <random>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/error_text.h"
#include "cli/generated_mazes.h"
#include "cli/help_format.h"
#include "cli/maze_forms.h"
#include "cli/terminal_text.h"
#include "maze/maze_generator.h"
#include "maze/maze_settings.h"

namespace kelvaro::cli {

namespace {

// Turns the arguments of the generate subcommand into one maze file and a summary line.
// AddGenerateCommand binds the options to a shared GenerateArgs and returns a closure that hands
// it to Generate once parsing is done. Generate refuses bad combinations, fills GeneratorOptions,
// has GenerateMaze make the maze and encodes it in memory. Writing comes last, so a refused
// argument or a maze the chosen form cannot hold ends in a UsageError before OUT is written.
const char kGenerateAbout[] =
    R"(Writes a random maze a contest could use: a closed boundary, every wall recorded on both sides,
the start cell open only to the north, adjacent goal cells as one room with a single entrance,
and a share of extra openings that make loops. The same seed gives the same maze on every
machine.
Prints the file name, size, seed and goals on one line.
)";

// The whole text has to be one number: from_chars stops at the first character it cannot use, so
// "0.5x" leaves end short of the text's end and is refused.
double ParseShare(const std::string& text) {
  double share = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), share);
  // Written as !(share >= 0) rather than share < 0 because from_chars also reads "nan", and every
  // comparison with NaN is false; this form refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(share >= 0) ||
      share > 1)
    throw UsageError("'" + text + "' is not a number 0..1");
  return share;
}

uint64_t RandomSeed() {
  std::random_device device;
  // The first draw is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
  // undefined; the second draw fills the low half.
  return (uint64_t{device()} << 32) ^ device();
}

struct GenerateArgs {
  std::string outPath;
  std::pair<int, int> size{16, 16};
  double loops = kDefaultLoops;
  // Empty means not given, which keeps --seed 0 distinct from asking for a random seed.
  std::optional<uint64_t> seed;
  // Empty leaves the choice to OUT's name, through FormForPath.
  std::optional<OutputForm> form;
  std::vector<std::pair<int, int>> goals;
  GeneratorStyle style = GeneratorStyle::kPlain;
};

int Generate(const CLI::App& app, const GenerateArgs& args) {
  RefuseExtras(app, "generate writes one file");
  if (args.outPath.empty())
    throw UsageError("no output file given (see kelvaro-cli generate --help)");
  const std::string& outPath = args.outPath;
  // Counts the option instead of comparing args.loops with its default, so that --loops 0.1 given
  // by hand is refused for a contest maze too.
  if (args.style == GeneratorStyle::kContest && (app.count("--loops") > 0 || !args.goals.empty()))
    throw UsageError("--style contest draws its own loops and keeps the goal at the centre");
  GeneratorOptions options =
      GenerateDefaults(args.size, args.seed ? *args.seed : RandomSeed(), args.style);
  options.loops = args.loops;
  for (size_t i = 0; i < args.goals.size(); ++i) {
    const auto [x, y] = args.goals[i];
    // A cell index needs the goal inside the grid; inside the maze it is refused as explore and
    // the settings refuse it (a size the generator refuses is left to it).
    if (x < 0 || x >= kColumns || y < 0 || y >= kColumns) {
      throw UsageError("--goal " + std::to_string(x) + "," + std::to_string(y) +
                       " is outside 0..31");
    }
    const bool sizeFits = options.width >= kMinMazeSize && options.width <= kMaxMazeSize &&
                          options.height >= kMinMazeSize && options.height <= kMaxMazeSize;
    if (sizeFits && !GoalInsideMaze(x, y, options.width, options.height)) {
      throw UsageError(
          ErrorText(GoalOutsideMaze(static_cast<int>(i), x, y, options.width, options.height)));
    }
    options.goals.push_back(CellIndex(x, y));
  }

  const GeneratorResult result = GenerateMaze(options);
  // The generator reports a refusal through an empty maze and its error text; as a UsageError it
  // ends the program with status 2.
  if (!result.maze) throw UsageError(result.error);
  const GeneratedMaze& maze = *result.maze;
  // A form given by --to wins over the name. Without it "maze.TXT" gives a drawing, and "-", being
  // shorter than four characters, gives the binary form.
  const std::vector<uint8_t> bytes =
      EncodeMaze(args.form.value_or(FormForPath(outPath)), maze.walls, options.width,
                 options.height, maze.goals, outPath);
  IoGuard files;
  files.Output(OutputKind::kFileOrStandardOutput, "OUT", outPath);
  CheckFiles(files);
  // Throws when the write fails, so the summary below is printed only for a maze that was written.
  WriteMaze(outPath, bytes);

  std::string goalText;
  // Lists the goals of the finished maze, as args.goals is empty when the default centre is used.
  // Each brings its own leading space: ", goals 7,7 8,7".
  for (const int g : maze.goals)
    goalText += " " + std::to_string(CellX(g)) + "," + std::to_string(CellY(g));
  // With the maze on standard output, the line goes to stderr.
  std::ostream& summary = outPath == kStandardOutput ? std::cerr : std::cout;
  // Prints the seed from the options, so a maze made from a random seed can be made again by
  // passing that number to --seed.
  summary << TerminalText(outPath) << ": " << options.width << "x" << options.height << ", seed "
          << options.seed << ", goals" << goalText << '\n';
  return 0;
}

}  // namespace

Command AddGenerateCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("generate");
  DescribeCommand(*app, "write a random contest-style maze", kGenerateAbout,
                  "exit status: 0 when OUT is written, 2 for bad arguments, 1 when OUT cannot be "
                  "written.\n");
  // The options write into this struct during parsing, after this function has returned; the
  // closure's copy of the shared pointer keeps it alive until then.
  auto args = std::make_shared<GenerateArgs>();
  // Not marked as required: a missing OUT is reported by Generate in kelvaro-cli's own words.
  app->add_option("OUT", args->outPath);
  AddOption(*app, "--size", args->size, PairOf('x'), "WxH",
            "width 1..32 and height 2..32 (default 16x16)");
  AddOption(*app, "--seed", args->seed, ParseSeed, "N",
            "0..18446744073709551615 (default: a random seed, printed)");
  AddOption(*app, "--loops", args->loops, ParseShare, "P",
            "the share 0..1 of the walls a loop-free maze would keep that are opened\n"
            "(default 0.1; 0 gives exactly one way between any two cells)");
  AddGoalOption(*app, args->goals,
                "a goal cell inside the maze, or X,Y,WxH a rectangle of them; any number,\n"
                "adjacent ones form one room (default: the centre, 2x2 cells for even sizes)");
  AddOption(*app, "--style", args->style, ParseStyle, "STYLE",
            "plain (default): a depth-first carve with --loops\n"
            "contest: shaped like real contest mazes (route length, turns, diagonals,\n"
            "dead ends, straights, shortest routes), keeping every rule 1..7 of\n"
            "kelvaro-cli check; at least 8x8, the goal at the centre");
  AddOption(*app, "--to", args->form, ParseOutputForm, "FORM",
            "binary, text, art, binary16 or num (default: art for a name ending in .txt,\n"
            "num for .num, else binary); only art records the goals and only art and num\n"
            "the size, give them to explore otherwise");
  return {app, [app, args] { return Generate(*app, *args); }};
}

}  // namespace kelvaro::cli
