// kelvaro-cli convert: any form the readers know into any form the writers make.
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/maze_forms.h"

namespace kelvaro::cli {

namespace {

const char kConvertHelp[] =
    R"(usage: kelvaro-cli convert IN OUT [--to FORM] [--size WxH] [--goal X,Y]...

Reads the maze IN in any form kelvaro reads and writes it to OUT in FORM. OUT is replaced only
once the whole new file is written, as saving in the desktop program does.

forms:
  binary      1024 bytes, one wall byte per cell: the program's binary .maz
  text        34 lines of hexadecimal words: the program's text .maz
  art         the ASCII drawing of contest collections, S on the start cell, G on the goals
  binary16    the 256-byte 16x16 form of contest collections; refused when the maze has walls
              outside the 16x16 corner or no east wall on the start cell

options:
  --to FORM     the form to write (default: art for a name ending in .txt, else binary)
  --size WxH    the area a drawing covers (default: as explore chooses it)
  --goal X,Y    a goal cell a drawing marks G; up to four (default: as explore chooses them)
  -h, --help    show this help

exit status: 0 when OUT is written; 2 for bad arguments, an unreadable IN or a maze the form
cannot hold; 1 when OUT cannot be written.
)";

}  // namespace

int ConvertCommand(const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  MazeChoice choice;
  std::optional<OutputForm> form;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kConvertHelp, stdout);
      return 0;
    } else if (a == "--to") {
      form = ParseOutputForm(OptionValue(args, i));
    } else if (TakeMazeChoiceOption(args, i, choice)) {
      continue;
    } else if (IsOption(a)) {
      throw UsageError("unknown option " + a);
    } else if (paths.size() < 2) {
      paths.push_back(a);
    } else {
      throw UsageError("convert takes one maze and one output file, got '" + a + "' too");
    }
  }
  if (paths.size() < 2)
    throw UsageError(
        "convert needs a maze file and an output file (see kelvaro-cli convert --help)");

  const LoadedMaze maze = LoadMaze(paths[0]);
  const MazeValues values = ChooseMazeValues(maze, choice);
  const std::vector<uint8_t> bytes =
      EncodeMaze(form.value_or(FormForPath(paths[1])), maze.walls, values.MazeWidth,
                 values.MazeHeight, values.Goal, paths[1]);
  WriteMaze(paths[1], bytes);
  return 0;
}

}  // namespace kelvaro::cli
