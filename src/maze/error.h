// The one error value of the core: what went wrong as a code, and the facts a message needs (the
// file, the line, the value, the range). The core never words an error; each front end does, in
// its own language. Result<T> is a value or such an error.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kelvaro {

enum class ErrorCode {
  // Reading a maze file: path, and systemError where the system refused.
  kNoFileName,
  kNoSuchFile,
  kCannotRead,
  kCannotOpen,
  kIsFolder,
  kNotRegularFile,
  kEmptyFile,
  kFileTooLarge,  // expected: the most bytes such a file may hold
  // Plain text that is no maze: line (1-based) where the text starts.
  kBlankText,
  kArtIndented,  // column: where the drawing's first post stands
  kNotAMaze,     // value: the first characters of that line
  // The binary forms: size is the file's length.
  kBinaryWrongSize,
  kBinary16WrongSize,
  // The text form: item is the number (1-based) and line its line; size the numbers read.
  kTextEndsEarly,
  kTextNumberTooLarge,
  kTextNotHex,
  kTextNoComma,
  // A drawing: line and column where it goes wrong; value the character or mark found there.
  kArtTooTall,
  kArtTooShort,
  kArtNoSouthBorder,
  kArtTooWide,     // line: the drawing's first line, size: its length
  kArtTooWideCut,  // the same, when the read stopped inside that line: size is what was read
  kArtBadWidth,    // line: the drawing's first line, size: its length
  kArtRagged,      // size: this line's length; item: the drawing's first line, expected: its length
  kArtExpectedPost,  // 'o' or '+'
  kArtExpectedDash,  // '-' or a space
  kArtExpectedBar,   // '|' or a space
  kArtExpectedMark,  // 'S', 'G' or a space
  kArtExpectedSpace,
  kArtBadWall,  // value: the three characters between two posts
  kArtOpenBorder,
  // The cell-list form: line and value (the line's text).
  kNumBadLine,        // not six whole numbers
  kNumNotZeroOne,     // item: the field (3..6), size: its value
  kNumOutsideGrid,    // x, y: a cell beyond the largest maze
  kNumDuplicateCell,  // x, y; item: the line that gave the cell first
  kNumMissingCell,    // no line; x, y, and width x height the cells the file spans
  kNumWallsDisagree,  // x, y and key the side (N or E); item: the neighbour's line
  // Writing a file: path, and systemError for the step that failed.
  kNoSaveName,
  kSaveLinkLoop,
  kSaveDanglingLink,  // value: what the link names
  kSaveIsFolder,
  kSaveFolderName,  // a name that ends in '/'
  kSaveIsSocket,
  kSaveReadOnly,
  kSaveNotWritable,
  kSaveNoFolder,           // value: the folder
  kSaveFolderUnusable,     // value: the folder
  kSaveParentNotFolder,    // value: what stands where the folder should
  kSaveFolderTakesNoFile,  // the folder refuses new files
  kSaveNoPipeReader,
  kSaveCannotOpen,
  kSaveCannotCreate,
  kSaveWriteFailed,
  kSaveFlushFailed,
  kSaveCloseFailed,
  kSaveRenameFailed,
  // The maze settings: field (1..10, EditN) and value, the text as it stood; min and max.
  kNotInteger,
  kOutOfRange,
  // A goal outside the maze: field is the coordinate to blame, value its text; x, y the goal,
  // width and height the maze size.
  kGoalOutsideMaze,
  // A mouse program's command line that cannot be split into words.
  kProgramNotGiven,
  kProgramUnclosedSingleQuote,
  kProgramUnclosedDoubleQuote,
  kProgramTrailingBackslash,
  // A mouse program that cannot be started: path is the program (or the working folder), and
  // systemError what the system said.
  kProgramFolderUnusable,  // path: the working folder
  kProgramFolderNotFolder,
  kProgramNoPipe,
  kProgramCannotRun,
  kProgramUnknownFormat,   // neither a program nor a script with a #! line
  kProgramNoInterpreter,   // its #! line names none
  kProgramBadInterpreter,  // value: the interpreter its #! line names
  // A motion profile file: path, line (0 when unknown) and key (as "table.name"); value is the
  // number or text found there.
  kProfileSyntax,  // column; value: the TOML reader's own description
  kProfileNotNumber,
  kProfileNotFinite,
  kProfileNotPositive,
  kProfileOutOfRange,  // min, max
  kProfileUnknownKey,
  kProfileNotText,
  kProfileBadPreset,
  kProfileTopBelowStart,  // key: the top speed; value: the preset
  // A contest rules file, as a profile file (path, line, key, value); the other faults of such a
  // file take the kProfile... codes whose wording fits.
  kRulesNotInteger,
  kRulesNotBoolean,
  // A run record that cannot be read: path (empty for a stream), line (0: the file as a whole),
  // key the field to blame.
  kRecordCannotOpen,
  kRecordEmpty,
  kRecordCutShort,     // line: the last line; the end line is missing
  kRecordAfterEnd,     // something follows the end line
  kRecordNotJson,      // the line is no JSON object
  kRecordLineTooLong,  // size: the most a line may hold
  kRecordTooLarge,     // size: the most a record may hold
  kRecordNoHeader,     // not a run record at all
  kRecordVersion,      // size: the file's version; expected: the one this program reads
  kRecordKeyMissing,
  kRecordNotInteger,  // value: what stands there; size..expected: the range
  kRecordNotBoolean,
  kRecordNotString,
  kRecordHexOdd,
  kRecordHexDigit,
  // The rules of a record's lines: key the field to blame, value what stands there.
  kRecordNotOneOf,    // wanted: the values it may take, as written in a record
  kRecordNotPoint,    // a point is [u, v]
  kRecordCornerPost,  // a point where no mouse stands
  kRecordNotNumber,
  kRecordNotWords,         // a list of words
  kRecordGoalCount,        // size..expected: how many goals it may list
  kRecordWallCount,        // size: the wall bytes it holds; expected: those a maze has
  kRecordWrongKind,        // value: the kind of run recorded
  kRecordRouteNul,         // a route with a 00 byte inside
  kRecordOutOfOrder,       // key: "plan" or "step"; size: the number found; expected: the one due
  kRecordPlanStep,         // size: the plan's step; expected: the cells read before it
  kRecordStrayRoute,       // a plan that gave no route has one
  kRecordSensedWalls,      // size: the walls sensed, more than front, right and left
  kRecordBytesNotCommand,  // the command's bytes are not its text
  kRecordMoveOffCourse,    // a move does not end where its half steps lead
  kRecordAfterRunEnd,      // value: how the run had ended before this line
  kRecordCountDiffers,     // key: what the end counts; size: its count; expected: the lines'
  kRecordEndPose,          // the end puts the mouse elsewhere than the moves lead
  kRecordEndsTooSoon,      // value: the outcome the end gives while the replay goes on
  kRecordNotReplayed,      // value: as recorded; wanted: as the replay gives it
  kRecordNotPositive,      // value: what stands there
  kRecordTooMany,          // size: the most the list may hold
  kRecordListLength,       // size: the items found; expected: those due
  kRecordHashDiffers,      // value: the ticks' hash; wanted: the end's
  // A mouse program's command that ends its run: line is the line's number among those received.
  kCommandTooLong,  // size: the most a line may hold
  kCommandNulByte,
  kCommandNotUtf8,  // the command word
  kCommandEmpty,
  kCommandUnknown,           // value: the command word
  kCommandNoArguments,       // value: the command word
  kCommandOneArgument,       // value: the command word; it takes at most one
  kCommandNotInteger,        // value: the argument
  kCommandNoStatistic,       // value: the command word; it takes one statistic name
  kCommandUnknownStatistic,  // value: the name
  // A mouse program's cell mark that is ignored: value is the command word.
  kMarkNoArguments,
  kMarkNeedsText,
  kMarkArgumentCount,  // size: the arguments it takes
  kMarkNotIntegers,
  kMarkUnknownSide,    // wanted: the side given
  kMarkUnknownColour,  // wanted: the code given
  kMarkTextNotUtf8,
  // A robot file: path, line (0 when unknown), column, and key (as "table.name", or "ir[2].name"
  // for the third sensor); value is what was found there.
  kRobotSyntax,  // value: the TOML reader's own description
  kRobotNotNumber,
  kRobotNotInteger,
  kRobotNotFinite,
  kRobotOutOfRange,  // min, max
  kRobotUnknownKey,
  kRobotNotText,
  kRobotNotTable,
  kRobotBadPreset,
  kRobotOutlineSize,      // size: the points given; min, max: how many an outline may have
  kRobotOutlineNotPoint,  // an entry of body.outline_mm is no [x, y] pair
  kRobotOutlineNotConvex,
  kRobotTooManySensors,  // expected: the most sensors a robot may have
  kRobotWallNotThinner,  // maze.wall_mm is not less than maze.cell_mm
  // A robot's firmware that cannot be started: path is the firmware (the runner for the first),
  // systemError what the system said, value the loader's own words.
  kFirmwareNoRunner,
  kFirmwareCannotStart,
  kFirmwareNoSuchFile,
  kFirmwareNotSharedLibrary,  // value: what the file is instead
  kFirmwareCannotLoad,
  kFirmwareNoEntryPoint,
};

struct Error {
  ErrorCode code = ErrorCode::kNoFileName;
  std::string path;
  int line = 0;    // 1-based; 0 when the problem has no line
  int column = 0;  // 1-based
  int item = 0;
  int field = 0;
  std::string value;
  std::string key;     // a key of a file of settings or of a record
  std::string wanted;  // the text a value should have been (the choices, or a replay's)
  long long size = 0;
  long long expected = 0;
  int min = 0;
  int max = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int systemError = 0;  // errno
};

// A value, or the error that kept it from being made.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  explicit operator bool() const { return v_.index() == 0; }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// Done, or the error that stopped it.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace kelvaro
