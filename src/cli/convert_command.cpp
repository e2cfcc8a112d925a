// kelvaro-cli convert: any form the readers know into any form the writers make.
#include <memory>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/maze_forms.h"

namespace kelvaro::cli {

namespace {

struct ConvertArgs {
  std::string inPath;
  std::string outPath;
  MazeChoice choice;
  std::optional<OutputForm> form;
};

int Convert(const CLI::App& app, const ConvertArgs& args) {
  RefuseExtras(app, "convert takes one maze and one output file");
  if (args.inPath.empty() || args.outPath.empty())
    throw UsageError(
        "convert needs a maze file and an output file (see kelvaro-cli convert --help)");

  const LoadedMaze maze = LoadMaze(args.inPath);
  const MazeSetup values = ChooseMazeValues(maze, args.choice);
  const std::vector<uint8_t> bytes =
      EncodeMaze(args.form.value_or(FormForPath(args.outPath)), maze.walls, values.MazeWidth,
                 values.MazeHeight, values.Goal, args.outPath);
  IoGuard files;
  files.Input(InputKind::kMaze, "IN", args.inPath);
  files.Output(OutputKind::kFileOrStandardOutput, "OUT", args.outPath);
  CheckFiles(files);
  WriteMaze(args.outPath, bytes);
  return 0;
}

}  // namespace

Command AddConvertCommand(CLI::App& cli) {
  CLI::App* app = cli.add_subcommand("convert");
  DescribeCommand(
      *app, "write a maze in another form (binary, text, art, binary16, num)",
      R"(Reads the maze IN in any form kelvaro reads and writes it to OUT in FORM; OUT '-' is standard
output. OUT is replaced only once the whole new file is written, as saving in the desktop program
does; OUT may not be IN.

forms:
  binary      1024 bytes, one wall byte per cell: the program's binary .maz; refused when the
              start cell has a north wall, which this form cannot hold
  text        34 lines of hexadecimal words: the program's text .maz
  art         the ASCII drawing of contest collections, S on the start cell, G on the goals
  binary16    the 256-byte 16x16 form of contest collections; refused when the maze has walls
              outside the 16x16 corner or no east wall on the start cell
  num         one line "x y N E S W" per cell, each wall 0 or 1, y = 0 the south row (the
              start's); it holds no goals, so the goals are left out and the settings' goals
              apply when it is read
)",
      R"(exit status: 0 when OUT is written; 2 for bad arguments, an unreadable IN or a maze the form
cannot hold; 1 when OUT cannot be written.
)");
  auto args = std::make_shared<ConvertArgs>();
  app->add_option("IN", args->inPath);
  app->add_option("OUT", args->outPath);
  AddOption(
      *app, "--to", args->form, ParseOutputForm, "FORM",
      "the form to write (default: art for a name ending in .txt, num for .num, else\nbinary)");
  AddMazeChoiceOptions(*app, args->choice,
                       "the area a drawing covers (default: as explore chooses it)",
                       "a goal cell a drawing marks G, or X,Y,WxH a rectangle of them; any number\n"
                       "(default: as explore chooses them)");
  return {app, [app, args] { return Convert(*app, *args); }};
}

}  // namespace kelvaro::cli
