// English texts for every error code of the core.
#include "cli/error_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "mouse/program_process.h"

namespace kelvaro::cli {

namespace {

std::string N(long long n) { return std::to_string(n); }

// A character of a drawing as a reader would name it.
std::string Character(const std::string& value) {
  const char c = value.empty() ? '\0' : value[0];
  if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
  if (c == ' ') return "a space";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return std::string("character ") + hex;
}

std::string SettingsField(int field) {
  if (field == 9) return "maze width";
  if (field == 10) return "maze height";
  return "goal " + N((field + 1) / 2) + (field % 2 ? " x" : " y");
}

// What is wrong with a file, after its name.
std::string FileProblem(const Error& e) {
  const std::string system = e.systemError ? std::strerror(e.systemError) : "";
  const std::string number = "number " + N(e.item) + " (line " + N(e.line) + ")";
  const std::string at = "line " + N(e.line) + ", column " + N(e.column) + ": ";
  const std::string found = ", found " + Character(e.value);
  const std::string robotAt = e.line > 0 ? "line " + N(e.line) + ": " : "";
  switch (e.code) {
    case ErrorCode::kNoSuchFile:
      return "no such file";
    case ErrorCode::kCannotRead:
      return "cannot be read: " + system;
    case ErrorCode::kCannotOpen:
      return "cannot be opened: " + system;
    case ErrorCode::kIsFolder:
      return "is a folder, not a maze file";
    case ErrorCode::kNotRegularFile:
      return "is not a regular file";
    case ErrorCode::kEmptyFile:
      return "the file is empty";
    case ErrorCode::kFileTooLarge:
      return "is larger than " + N(e.expected) + " bytes";
    case ErrorCode::kRobotSyntax:
      return at + "this is not valid TOML (" + e.value + ")";
    case ErrorCode::kRobotNotNumber:
      return robotAt + "the key " + e.key + " must be a number";
    case ErrorCode::kRobotNotInteger:
      return robotAt + "the key " + e.key + " must be a whole number, not " + e.value;
    case ErrorCode::kRobotNotFinite:
      return robotAt + "the key " + e.key + " must be a finite number, not " + e.value;
    case ErrorCode::kRobotOutOfRange:
      return robotAt + "the key " + e.key + " must be from " + N(e.min) + " to " + N(e.max) +
             ", not " + e.value;
    case ErrorCode::kRobotUnknownKey:
      return robotAt + "unknown key " + e.key;
    case ErrorCode::kRobotNotText:
      return robotAt + "the key " + e.key + " must be a text";
    case ErrorCode::kRobotNotTable:
      return robotAt + "the key " + e.key + " must be an array of tables ([[" + e.key + "]])";
    case ErrorCode::kRobotBadPreset:
      return robotAt + "the preset is \"classic\" or \"half\", not \"" + e.value + "\"";
    case ErrorCode::kRobotOutlineSize:
      return robotAt + "the outline has " + N(e.size) + " points; it needs " + N(e.min) + " to " +
             N(e.max);
    case ErrorCode::kRobotOutlineNotPoint:
      return robotAt + "each point of the outline is an [x, y] pair of numbers";
    case ErrorCode::kRobotOutlineNotConvex:
      return robotAt + "the outline must be convex";
    case ErrorCode::kRobotTooManySensors:
      return robotAt + "a robot has at most " + N(e.expected) + " IR sensors, not " + e.value;
    case ErrorCode::kRobotWallNotThinner:
      return robotAt + "maze.wall_mm " + e.value + " must be less than maze.cell_mm";
    case ErrorCode::kBlankText:
      return "the file holds only blank text, no maze";
    case ErrorCode::kArtIndented:
      return "line " + N(e.line) + ": the drawing starts in column " + N(e.column) +
             ", a drawing starts in column 1";
    case ErrorCode::kNotAMaze:
      return "line " + N(e.line) +
             ": the file is text, but neither a drawing nor the text form's numbers: it starts "
             "with \"" +
             e.value + "\"";
    case ErrorCode::kBinaryWrongSize:
      return "is " + N(e.size) +
             " bytes long, a binary maze file has 1024 (or 256 for a 16x16 maze)";
    case ErrorCode::kBinary16WrongSize:
      return "a 16x16 binary maze holds 256 bytes";
    case ErrorCode::kTextEndsEarly:
      return "the text form holds 132 numbers, the file ends after " + N(e.size) + " (line " +
             N(e.line) + ")";
    case ErrorCode::kTextNumberTooLarge:
      return number + " is beyond 32 bits";
    case ErrorCode::kTextNotHex:
      return number + " is not a hexadecimal number";
    case ErrorCode::kTextNoComma:
      return number + " is not followed by a comma";
    case ErrorCode::kArtTooTall:
      return "line " + N(e.line) + ": the drawing goes on past line " + N(e.line - 1) +
             ", more than 32 cells high";
    case ErrorCode::kArtTooShort:
      return "line " + N(e.line) +
             ": the drawing ends here, it needs at least a post line, a cell line and a post line";
    case ErrorCode::kArtNoSouthBorder:
      return "line " + N(e.line) +
             ": the drawing ends with a cell line, its south border is missing";
    case ErrorCode::kArtTooWide:
    case ErrorCode::kArtTooWideCut:
      return "line " + N(e.line) + " is " +
             (e.code == ErrorCode::kArtTooWideCut ? "more than " : "") + N(e.size) +
             " characters long, more than 32 cells wide (at most 129)";
    case ErrorCode::kArtBadWidth:
      return "line " + N(e.line) + " is " + N(e.size) +
             " characters long, a drawing line has 4 per cell plus 1";
    case ErrorCode::kArtRagged:
      return "line " + N(e.line) + " is " + N(e.size) + " characters long, line " + N(e.item) +
             " is " + N(e.expected) + " (the drawing is ragged)";
    case ErrorCode::kArtExpectedPost:
      return at + "expected a post 'o' or '+'" + found;
    case ErrorCode::kArtExpectedDash:
      return at + "expected '-' or a space" + found;
    case ErrorCode::kArtExpectedBar:
      return at + "expected '|' or a space" + found;
    case ErrorCode::kArtExpectedMark:
      return at + "expected 'S', 'G' or a space" + found;
    case ErrorCode::kArtExpectedSpace:
      return at + "expected a space" + found;
    case ErrorCode::kArtBadWall:
      return at + "a wall between posts is \"---\" or three spaces, not \"" + e.value + "\"";
    case ErrorCode::kArtOpenBorder:
      return at + "the border is open";
    case ErrorCode::kNumBadLine:
      return "line " + N(e.line) + ": a cell line is six whole numbers \"x y N E S W\", not \"" +
             e.value + "\"";
    case ErrorCode::kNumNotZeroOne:
      return "line " + N(e.line) + ": field " + N(e.item) + " is " + N(e.size) +
             ", a wall is 0 or 1";
    case ErrorCode::kNumOutsideGrid:
      return "line " + N(e.line) + ": cell (" + N(e.x) + ", " + N(e.y) +
             ") lies beyond the largest maze, 32x32";
    case ErrorCode::kNumDuplicateCell:
      return "line " + N(e.line) + ": cell (" + N(e.x) + ", " + N(e.y) +
             ") was already given on line " + N(e.item);
    case ErrorCode::kNumMissingCell:
      return "cell (" + N(e.x) + ", " + N(e.y) + ") of the " + N(e.width) + "x" + N(e.height) +
             " maze has no line";
    case ErrorCode::kNumWallsDisagree:
      return "line " + N(e.line) + ": the " + (e.key == "N" ? "north" : "east") +
             " side of cell (" + N(e.x) + ", " + N(e.y) + ") disagrees with line " + N(e.item);
    case ErrorCode::kSaveLinkLoop:
      return "it is a link that leads round in a loop";
    case ErrorCode::kSaveDanglingLink:
      return "it is a link to " + e.value + ", which does not exist";
    case ErrorCode::kSaveIsFolder:
      return "it is a folder";
    case ErrorCode::kSaveFolderName:
      return "the name ends in '/', which makes it a folder's name, not a file's";
    case ErrorCode::kSaveIsSocket:
      return "it is a socket, not a file";
    case ErrorCode::kSaveReadOnly:
      return "the file is read-only";
    case ErrorCode::kSaveNotWritable:
      return system;
    case ErrorCode::kSaveNoFolder:
      return "the folder " + e.value + " does not exist";
    case ErrorCode::kSaveFolderUnusable:
      return "the folder " + e.value + " cannot be used: " + system;
    case ErrorCode::kSaveParentNotFolder:
      return e.value + " is not a folder";
    case ErrorCode::kSaveFolderTakesNoFile:
      return "no file can be created in its folder: " + system;
    case ErrorCode::kSaveNoPipeReader:
      return "no program reads from the pipe";
    case ErrorCode::kSaveCannotOpen:
      return "cannot be opened for writing: " + system;
    case ErrorCode::kSaveCannotCreate:
      return "cannot create a file in its folder: " + system;
    case ErrorCode::kSaveWriteFailed:
      return "writing failed: " + system;
    case ErrorCode::kSaveFlushFailed:
      return "flushing to disk failed: " + system;
    case ErrorCode::kSaveCloseFailed:
      return "closing failed: " + system;
    case ErrorCode::kSaveRenameFailed:
      return system;
    case ErrorCode::kNoFileName:
    case ErrorCode::kNoSaveName:
    case ErrorCode::kNotInteger:
    case ErrorCode::kOutOfRange:
    case ErrorCode::kGoalOutsideMaze:
    case ErrorCode::kProgramNotGiven:
    case ErrorCode::kProgramUnclosedSingleQuote:
    case ErrorCode::kProgramUnclosedDoubleQuote:
    case ErrorCode::kProgramTrailingBackslash:
    case ErrorCode::kProgramFolderUnusable:
    case ErrorCode::kProgramFolderNotFolder:
    case ErrorCode::kProgramNoPipe:
    case ErrorCode::kProgramCannotRun:
    case ErrorCode::kProgramUnknownFormat:
    case ErrorCode::kProgramNoInterpreter:
    case ErrorCode::kProgramBadInterpreter:
    case ErrorCode::kProfileSyntax:
    case ErrorCode::kProfileNotNumber:
    case ErrorCode::kProfileNotFinite:
    case ErrorCode::kProfileNotPositive:
    case ErrorCode::kProfileOutOfRange:
    case ErrorCode::kProfileUnknownKey:
    case ErrorCode::kProfileNotText:
    case ErrorCode::kProfileBadPreset:
    case ErrorCode::kProfileTopBelowStart:
    case ErrorCode::kRulesNotInteger:
    case ErrorCode::kRulesNotBoolean:
    case ErrorCode::kRecordCannotOpen:
    case ErrorCode::kRecordEmpty:
    case ErrorCode::kRecordCutShort:
    case ErrorCode::kRecordAfterEnd:
    case ErrorCode::kRecordNotJson:
    case ErrorCode::kRecordLineTooLong:
    case ErrorCode::kRecordTooLarge:
    case ErrorCode::kRecordNoHeader:
    case ErrorCode::kRecordVersion:
    case ErrorCode::kRecordKeyMissing:
    case ErrorCode::kRecordNotInteger:
    case ErrorCode::kRecordNotBoolean:
    case ErrorCode::kRecordNotString:
    case ErrorCode::kRecordHexOdd:
    case ErrorCode::kRecordHexDigit:
    case ErrorCode::kRecordNotOneOf:
    case ErrorCode::kRecordNotPoint:
    case ErrorCode::kRecordCornerPost:
    case ErrorCode::kRecordNotNumber:
    case ErrorCode::kRecordNotWords:
    case ErrorCode::kRecordGoalCount:
    case ErrorCode::kRecordWallCount:
    case ErrorCode::kRecordWrongKind:
    case ErrorCode::kRecordRouteNul:
    case ErrorCode::kRecordOutOfOrder:
    case ErrorCode::kRecordPlanStep:
    case ErrorCode::kRecordStrayRoute:
    case ErrorCode::kRecordSensedWalls:
    case ErrorCode::kRecordBytesNotCommand:
    case ErrorCode::kRecordMoveOffCourse:
    case ErrorCode::kRecordAfterRunEnd:
    case ErrorCode::kRecordCountDiffers:
    case ErrorCode::kRecordEndPose:
    case ErrorCode::kRecordEndsTooSoon:
    case ErrorCode::kRecordNotReplayed:
    case ErrorCode::kRecordNotPositive:
    case ErrorCode::kRecordTooMany:
    case ErrorCode::kRecordListLength:
    case ErrorCode::kRecordHashDiffers:
    case ErrorCode::kCommandTooLong:
    case ErrorCode::kCommandNulByte:
    case ErrorCode::kCommandNotUtf8:
    case ErrorCode::kCommandEmpty:
    case ErrorCode::kCommandUnknown:
    case ErrorCode::kCommandNoArguments:
    case ErrorCode::kMarkNoArguments:
    case ErrorCode::kMarkNeedsText:
    case ErrorCode::kMarkArgumentCount:
    case ErrorCode::kMarkNotIntegers:
    case ErrorCode::kMarkUnknownSide:
    case ErrorCode::kMarkUnknownColour:
    case ErrorCode::kMarkTextNotUtf8:
    case ErrorCode::kCommandOneArgument:
    case ErrorCode::kCommandNotInteger:
    case ErrorCode::kCommandNoStatistic:
    case ErrorCode::kCommandUnknownStatistic:
      break;  // worded whole by ErrorText, or by the reader or the interpreter itself
    case ErrorCode::kFirmwareNoRunner:
      return "the firmware runner is missing or cannot be run";
    case ErrorCode::kFirmwareCannotStart:
      return "the firmware runner cannot be started: " + system;
    case ErrorCode::kFirmwareNoSuchFile:
      return e.systemError && e.systemError != ENOENT ? "cannot be read: " + system
                                                      : "no such file";
    case ErrorCode::kFirmwareNotSharedLibrary:
      return "is " + e.value + ", not a shared library (build a firmware with -shared -fPIC)";
    case ErrorCode::kFirmwareCannotLoad:
      return "cannot be loaded: " + (e.value.empty() ? system : e.value);
    case ErrorCode::kFirmwareNoEntryPoint:
      return "has no kelvaro_robot_main, the firmware's entry point (extern \"C\" in C++)";
  }
  return {};
}

}  // namespace

std::string ErrorText(const Error& e) {
  switch (e.code) {
    case ErrorCode::kNoFileName:
      return "no maze file name was given";
    case ErrorCode::kNoSaveName:
      return "no file name was given to save to";
    case ErrorCode::kNotInteger:
      return SettingsField(e.field) + ": '" + e.value + "' is not an integer";
    case ErrorCode::kOutOfRange:
      return SettingsField(e.field) + " " + e.value + " is outside " + N(e.min) + ".." + N(e.max);
    case ErrorCode::kGoalOutsideMaze:
      return "goal " + N((e.field + 1) / 2) + " (" + N(e.x) + "," + N(e.y) + ") is outside the " +
             N(e.width) + "x" + N(e.height) + " maze";
    case ErrorCode::kProgramNotGiven:
      return "no program given";
    case ErrorCode::kProgramUnclosedSingleQuote:
      return "unclosed single quote";
    case ErrorCode::kProgramUnclosedDoubleQuote:
      return "unclosed double quote";
    case ErrorCode::kProgramTrailingBackslash:
      return "a backslash at the end";
    case ErrorCode::kProgramFolderUnusable:
    case ErrorCode::kProgramFolderNotFolder:
    case ErrorCode::kProgramNoPipe:
    case ErrorCode::kProgramCannotRun:
    case ErrorCode::kProgramUnknownFormat:
    case ErrorCode::kProgramNoInterpreter:
    case ErrorCode::kProgramBadInterpreter:
      return mouse::ProgramProcess::StartReason(e);
    case ErrorCode::kSaveLinkLoop:
    case ErrorCode::kSaveDanglingLink:
    case ErrorCode::kSaveIsFolder:
    case ErrorCode::kSaveFolderName:
    case ErrorCode::kSaveIsSocket:
    case ErrorCode::kSaveReadOnly:
    case ErrorCode::kSaveNotWritable:
    case ErrorCode::kSaveNoFolder:
    case ErrorCode::kSaveFolderUnusable:
    case ErrorCode::kSaveParentNotFolder:
    case ErrorCode::kSaveFolderTakesNoFile:
    case ErrorCode::kSaveNoPipeReader:
    case ErrorCode::kSaveCannotOpen:
    case ErrorCode::kSaveCannotCreate:
    case ErrorCode::kSaveWriteFailed:
    case ErrorCode::kSaveFlushFailed:
    case ErrorCode::kSaveCloseFailed:
    case ErrorCode::kSaveRenameFailed:
      return "cannot save " + e.path + ": " + FileProblem(e);
    default:
      return e.path + ": " + FileProblem(e);
  }
}

}  // namespace kelvaro::cli
