// kelvaro-cli's files as a hostile user names them: one table over every command and every option
// that writes a file, each refused before any work when it would write over an input (also through
// a link or a hard link) or over another output, or cannot be written; and the inputs stay as they
// were, byte for byte. Then the transcript and the log written safely, profiles read only when they
// are small regular files, '-' and frame series.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ReadWhole;
using testing::RunCli;
using testing::ScratchDir;

const std::string kFixture = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so a command started next sees the whole text.
void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Lists folders and links as well as files, by path relative to `dir`. Comparing two such sets
// shows a stray temporary file whatever its name.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(entry.path().lexically_relative(dir).string());
  return names;
}

// The files a command reads, made once per scratch folder.
struct Inputs {
  // The order of the steps matters: explore needs the maze, and the robot run needs the maze, the
  // firmware and the robot file. Both records come from the program itself, so they have the form
  // that render reads back. Failures use EXPECT because gtest's ASSERT macros cannot be used in a
  // constructor.
  explicit Inputs(const ScratchDir& dir)
      : maze(dir / "maze.maz"),
        record(dir / "record.jsonl"),
        profile(dir / "profile.toml"),
        rules(dir / "rules.toml"),
        program(dir / "prog.sh"),
        firmware(dir / "firmware.so"),
        robot(dir / "robot.toml"),
        robotRecord(dir / "robot.jsonl") {
    fs::copy_file(kFixture, maze);
    EXPECT_EQ(RunCli({"explore", maze, "--record", record}).status, 0);
    Spit(profile, "preset = \"classic\"\nname = \"test\"\n");
    Spit(rules, "name = \"club\"\nruns = 3\n");
    Spit(program, "#!/bin/sh\nexit 0\n");
    // The script must be executable to be started as a mouse program.
    fs::permissions(program, fs::perms::owner_all);
    fs::copy_file(std::string(KELVARO_TEST_FIRMWARE_DIR) + "/returns.so", firmware);
    Spit(robot, "preset = \"half\"\n");
    EXPECT_EQ(RunCli({"robot", maze, "--firmware", firmware, "--robot", robot, "--time-limit",
                      "0.01", "--record", robotRecord})
                  .status,
              0);
  }
  // Maps a kind from the command table to its path. Any kind not named here gives the program's
  // path, so a new kind needs its own branch as well as a member.
  std::string Path(const std::string& kind) const {
    return kind == "maze"           ? maze
           : kind == "record"       ? record
           : kind == "profile"      ? profile
           : kind == "rules"        ? rules
           : kind == "firmware"     ? firmware
           : kind == "robot"        ? robot
           : kind == "robot record" ? robotRecord
                                    : program;
  }
  // How a refusal names the input of `kind`.
  static std::string Word(const std::string& kind) {
    // An explore record and a robot record are different files here, but both are given with
    // --record and the refusal calls both "record".
    return kind == "robot record" ? "record" : kind;
  }
  std::string maze, record, profile, rules, program, firmware, robot, robotRecord;
};

using Outputs = std::map<std::string, std::string>;  // option -> path

// One way to call a command. A command has several rows when its inputs do not all go in one call,
// as with render's three. Each name in `outputs` must be the key that `args` looks up: at() throws
// if the two differ.
struct Command {
  std::string name;
  std::vector<std::string> outputs;  // the options that write a file; OUT is the positional one
  // The options that read a file, with the kind the refusal names ("maze", "record", ...).
  std::vector<std::pair<std::string, std::string>> inputs;
  // Builds a full command line with every input of the row valid, so the paths in the Outputs map
  // are the only thing that can cause a refusal.
  std::function<std::vector<std::string>(const Inputs&, const Outputs&)> args;
};

// Built once, on first use. The render and batch rows exist only in a build with drawing, so both
// tests that walk the table cover just the commands that build has.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"explore",
       {"--record"},
       {{"MAZE", "maze"}, {"--profile", "profile"}, {"--rules", "rules"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{"explore", in.maze,  "--profile", in.profile,
                                         "--rules", in.rules, "--record",  out.at("--record")};
       }},
      {"convert",
       {"OUT"},
       {{"IN", "maze"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{"convert", in.maze, out.at("OUT"), "--to", "text"};
       }},
      {"generate",
       {"OUT"},
       {},
       [](const Inputs&, const Outputs& out) {
         return std::vector<std::string>{"generate", out.at("OUT"), "--seed", "1"};
       }},
      {"mouse",
       {"--log", "--transcript", "--record"},
       {{"MAZE", "maze"}, {"--profile", "profile"}, {"--rules", "rules"}, {"PROGRAM", "program"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{"mouse",        in.maze,
                                         "--profile",    in.profile,
                                         "--rules",      in.rules,
                                         "--log",        out.at("--log"),
                                         "--transcript", out.at("--transcript"),
                                         "--record",     out.at("--record"),
                                         "--",           in.program};
       }},
      {"robot",
       {"--record"},
       {{"MAZE", "maze"}, {"--firmware", "firmware"}, {"--robot", "robot"}, {"--rules", "rules"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{
             "robot",   in.maze,  "--firmware",   in.firmware, "--robot",  in.robot,
             "--rules", in.rules, "--time-limit", "0.01",      "--record", out.at("--record")};
       }},
#ifdef KELVARO_CLI_DRAWING
      {"render",
       {"-o"},
       {{"MAZE", "maze"}, {"--profile", "profile"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{"render",    in.maze,    "--route", "diagonal",
                                         "--profile", in.profile, "-o",      out.at("-o")};
       }},
      {"render",
       {"-o"},
       {{"MAZE", "maze"}, {"--record", "record"}},
       [](const Inputs& in, const Outputs& out) {
         // Here --record is read, while explore, mouse and robot write it. That is why the table
         // keeps inputs and outputs apart for each row and not for each option name.
         return std::vector<std::string>{"render",  in.maze, "--record",
                                         in.record, "-o",    out.at("-o")};
       }},
      {"render",
       {"-o"},
       {{"MAZE", "maze"}, {"--record", "robot record"}, {"--robot", "robot"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{"render",  in.maze,  "--record", in.robotRecord,
                                         "--robot", in.robot, "-o",       out.at("-o")};
       }},
      {"batch",
       {"--plot"},
       {{"PATH", "maze"}, {"--profile", "profile"}, {"--rules", "rules"}, {"--program", "program"}},
       [](const Inputs& in, const Outputs& out) {
         // The program is given as name=path. The refusal is expected to quote the bare path, so
         // the "p=" must be split off before files are compared; "f=" for the firmware below works
         // the same way.
         return std::vector<std::string>{"batch",   in.maze,         "--profile", in.profile,
                                         "--rules", in.rules,        "--program", "p=" + in.program,
                                         "--plot",  out.at("--plot")};
       }},
      {"batch",
       {"--plot"},
       {{"PATH", "maze"}, {"--robot", "firmware"}, {"--robot-file", "robot"}, {"--rules", "rules"}},
       [](const Inputs& in, const Outputs& out) {
         return std::vector<std::string>{
             "batch",  in.maze,   "--robot", "f=" + in.firmware, "--robot-file",
             in.robot, "--rules", in.rules,  "--plot",           out.at("--plot")};
       }},
#endif
  };
  return commands;
}

// Status 2 stands for outputs that clash with an input or with each other, status 1 for a path
// that cannot be written.
struct Case {
  std::string what;
  Outputs outputs;
  int status;
  std::vector<std::string> fragments;  // each in the message
};

// Every way the outputs of `command` can name what they must not, with what the refusal says.
std::vector<Case> Cases(const Command& command, const Inputs& in, const ScratchDir& dir) {
  // The baseline: a different unused path for each output. The number grows with the map, so
  // mouse's three outputs cannot clash by accident.
  Outputs fresh;
  for (const std::string& option : command.outputs)
    fresh[option] = dir / ("new" + std::to_string(fresh.size()) + ".out");
  std::vector<Case> cases;
  for (const std::string& option : command.outputs) {
    // Takes the baseline and replaces only the named outputs, so each case has a single reason to
    // be refused.
    const auto with = [&](std::vector<std::pair<std::string, std::string>> changes) {
      Outputs outputs = fresh;
      for (auto& [o, path] : changes) outputs[o] = path;
      return outputs;
    };
    // Every output meets every input in three ways. For mouse that makes 3 outputs x 4 inputs x 3
    // = 36 cases; the output pairs below add 3 x 2 x 5 = 30 and the unwritable folder 3, so 69 in
    // all.
    for (const auto& [inputOption, kind] : command.inputs) {
      const std::string input = in.Path(kind);
      // The message starts with the output as it was typed, for example the ".link" path, and ends
      // with the input's own path, so the user can see which two names meet.
      const std::string says = " is the same file as the " + Inputs::Word(kind) + " " + input;
      for (const auto& [how, path] : {std::pair{"itself", input},
                                      {"a link", input + ".link"},
                                      {"a hard link", input + ".hard"}})
        cases.push_back({option + " = " + inputOption + " through " + how,
                         with({{option, path}}),
                         2,
                         {path + says}});
    }
    // Each pair is met in both orders, as the outer loop reaches both options. The fragments ask
    // for both option names but do not fix which comes first.
    for (const std::string& other : command.outputs) {
      if (other == option) continue;
      // same.out is not created, so those two rows can only be caught by working out where the
      // paths lead. The kept files exist, and there the links must be recognised as the same file.
      for (const auto& [how, first, second] :
           {std::tuple{"a new file", dir / "same.out", dir / "same.out"},
            {"a new file named two ways", dir / "same.out", dir / "sub/../same.out"},
            {"an existing file", dir / "kept.out", dir / "kept.out"},
            {"an existing file and its link", dir / "kept.out", dir / "kept.link"},
            {"an existing file and its hard link", dir / "kept.out", dir / "kept.hard"}})
        cases.push_back({option + " = " + other + " as " + how,
                         with({{option, first}, {other, second}}),
                         2,
                         {"is the same file as", option, other}});
    }
    // The folder's absence has to be noticed before the work starts, since the test also expects
    // empty standard output and an unchanged folder.
    cases.push_back({option + " in a missing folder",
                     with({{option, dir / "nofolder/x.out"}}),
                     1,
                     {"cannot save " + dir / "nofolder/x.out", "does not exist"}});
  }
  return cases;
}

// The files the cases point at, beside the inputs.
void MakeLinks(const Inputs& in, const ScratchDir& dir) {
  // The suffixes must match those Cases() appends to an input's path. The links have to be in
  // place before the caller takes its snapshot, or they would count as changes.
  for (const std::string& input : {in.maze, in.record, in.profile, in.rules, in.program,
                                   in.firmware, in.robot, in.robotRecord}) {
    fs::create_symlink(input, input + ".link");
    fs::create_hard_link(input, input + ".hard");
  }
  // "sub" must exist for "sub/../same.out" to lead back to the scratch folder.
  fs::create_directory(dir / "sub");
  // The file comes before its hard link, which can only be made to an existing file.
  Spit(dir / "kept.out", "kept");
  fs::create_symlink("kept.out", dir / "kept.link");
  fs::create_hard_link(dir / "kept.out", dir / "kept.hard");
}

TEST(CliFiles, NoOutputWritesOverAnInputOrAnotherOutputAndEachMustBeWritable) {
  ScratchDir dir;
  // One set of inputs serves all cases. That works because every case is a refusal that must leave
  // the folder as it was, so no case can disturb the next.
  const Inputs in(dir);
  MakeLinks(in, dir);
  std::map<std::string, std::string> before;
  // is_regular_file follows links, so the content behind each link is recorded too, while the
  // folder "sub" is passed over. The snapshot is taken once and every case is held against it.
  for (const std::string& name : Names(dir.Path()))
    if (fs::is_regular_file(dir.Path() / name)) before[name] = ReadWhole(dir.Path() / name);
  for (const Command& command : Commands()) {
    for (const Case& c : Cases(command, in, dir)) {
      SCOPED_TRACE(command.name + ": " + c.what);
      const CliRun run = RunCli(command.args(in, c.outputs));
      EXPECT_EQ(run.status, c.status) << run.err;
      for (const std::string& fragment : c.fragments)
        EXPECT_NE(run.err.find(fragment), std::string::npos) << fragment << " in " << run.err;
      // One newline means one message: no usage text after it and no second complaint about the
      // same clash.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(run.out, "");
      // Nothing written, nothing made: not even a temporary file.
      std::map<std::string, std::string> after;
      // The folder is listed afresh, so a file left behind appears as an extra key and a changed
      // input as a different value.
      for (const std::string& name : Names(dir.Path()))
        if (fs::is_regular_file(dir.Path() / name)) after[name] = ReadWhole(dir.Path() / name);
      EXPECT_EQ(after, before);
    }
  }
}

// The table above covers every option that names a file in the commands' help, so an option added
// later without a row fails here.
TEST(CliFiles, TheTableHasEveryFileOptionOfEveryCommand) {
  // Rows of the same command are merged, so an option needs a place in just one of render's rows.
  // Positional names such as MAZE get in as well and do no harm, because the help is searched only
  // for names that start with a dash.
  std::map<std::string, std::set<std::string>> listed;
  for (const Command& command : Commands()) {
    listed[command.name].insert(command.outputs.begin(), command.outputs.end());
    for (const auto& input : command.inputs) listed[command.name].insert(input.first);
  }
  // "  --record FILE  ...", "  -o, --output FILE  ..." or "  --rules NAME|FILE  ...": the first
  // name, as the table has it.
  const std::regex fileOption(R"((?:^|\n) +(-[-A-Za-z]+)(?:, -[-A-Za-z]+)? (?:[A-Z]+\|)?FILE\b)");
  for (const auto& [name, options] : listed) {
    const CliRun help = RunCli({name, "--help"});
    ASSERT_EQ(help.status, 0) << name;
    std::set<std::string> inHelp;
    // A match ends at FILE and leaves the line's end unread, so the newline that the next match
    // needs is still there. Group 1 is the first name: "  -o, --output FILE" gives "-o".
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), fileOption), end; it != end;
         ++it)
      inHelp.insert((*it)[1]);
    // An empty set would let the loop below pass without checking anything, for instance after a
    // change in the help's layout. Only convert and generate may have none, as the table knows
    // their files by position.
    ASSERT_FALSE(inHelp.empty() && name != "convert" && name != "generate") << help.out;
    // The check goes one way, from the help to the table. A table entry that the pattern does not
    // find in the help is not reported.
    for (const std::string& option : inHelp)
      EXPECT_TRUE(options.count(option)) << name << " " << option << " has no row in the table";
  }
}

// A run that cannot start leaves an existing transcript and log as they were; one that runs
// replaces them whole.
TEST(CliFiles, TranscriptAndLogAreReplacedOnlyByARunThatStarted) {
  ScratchDir dir;
  const std::string maze = dir / "maze.maz", transcript = dir / "transcript", log = dir / "log";
  fs::copy_file(kFixture, maze);
  const struct {
    std::string what;
    std::vector<std::string> tail;
    int status;
  } cases[] = {
      {"a program that does not exist", {"--", dir / "no-such-program"}, 2},
      {"a working folder that does not exist",
       {"--cwd", dir / "no-such-folder", "--", KELVARO_FLOOD_MOUSE_PATH},
       2},
      {"a run", {"--", KELVARO_FLOOD_MOUSE_PATH}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written anew for each case, so the result does not depend on what the case
    // before left there.
    Spit(transcript, "old transcript\n");
    Spit(log, "old log\n");
    std::vector<std::string> args = {"mouse", maze, "--transcript", transcript, "--log", log};
    args.insert(args.end(), c.tail.begin(), c.tail.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // Failure and success share the checks below: the old text must still be there when the status
    // is not 0 and must be gone when it is 0.
    const bool kept = c.status != 0;
    EXPECT_EQ(ReadWhole(transcript) == "old transcript\n", kept) << ReadWhole(transcript);
    EXPECT_EQ(ReadWhole(log) == "old log\n", kept) << ReadWhole(log);
    // The same three names are expected either way, so a temporary file used for the replacement
    // may not outlive the run, even when the program could not be started.
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"log", "maze.maz", "transcript"}));
  }
}

// A pipe nobody reads would block the open, or fail only after the run: every output is tried
// before the program starts, and the program never runs.
TEST(CliFiles, PipesWithoutAReaderAreRefusedBeforeTheProgramStarts) {
  ScratchDir dir;
  const std::string maze = dir / "maze.maz", pipe = dir / "pipe", program = dir / "prog.sh";
  fs::copy_file(kFixture, maze);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The script leaves a file named after itself, prog.sh.ran, as proof that it ran. Its absence
  // shows that the pipe was refused before the start, which the status alone could not tell.
  Spit(program, "#!/bin/sh\ntouch \"$0.ran\"\n");
  fs::permissions(program, fs::perms::owner_all);
  for (const std::string option : {"--log", "--transcript", "--record"}) {
    const CliRun run = RunCli({"mouse", maze, option, pipe, "--", program});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err, "kelvaro-cli: cannot save " + pipe + ": no program reads from the pipe\n");
    EXPECT_FALSE(fs::exists(program + ".ran")) << option;
  }
  const CliRun explore = RunCli({"explore", maze, "--record", pipe});
  EXPECT_EQ(explore.status, 1);
  // Explore prints its result on standard output, so empty output shows that the pipe was tried
  // before the search.
  EXPECT_EQ(explore.out, "") << "explored before the record was known to fail";
}

// A profile is read only when it is a regular file of sane size, and refused with the reason.
TEST(CliFiles, AProfileThatIsNoSmallRegularFileIsRefusedWithTheReason) {
  ScratchDir dir;
  const std::string maze = dir / "maze.maz";
  fs::copy_file(kFixture, maze);
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The size is 2 + 1048576 + 1 = 1048579 bytes, three over the limit. The content is one TOML
  // comment, so nothing but the size can be the reason for the refusal.
  Spit(dir / "large.toml", "# " + std::string(size_t{1} << 20, 'x') + "\n");
  const struct {
    std::string path, reason;
  } cases[] = {
      {dir / "folder", "it is a folder"},
      {dir / "pipe", "it is not a regular file"},  // no writer: reading it would block
      {"/dev/zero", "it is not a regular file"},   // reading it would never end
      {dir / "large.toml", "it is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    // Passes over a path the system does not have, such as /dev/zero; its refusal would carry
    // another reason.
    if (!fs::exists(c.path)) continue;
    const CliRun run = RunCli({"explore", maze, "--profile", c.path});
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_EQ(run.err, "kelvaro-cli: " + c.path + ": cannot be read (" + c.reason + ")\n");
    EXPECT_EQ(run.out, "");
  }
}

// '-' is standard output where a command's output may go there, and refused everywhere else,
// never taken as a file named '-'.
TEST(CliFiles, DashIsStandardOutputWhereAllowedAndRefusedElsewhere) {
  ScratchDir dir;
  const std::string maze = dir / "maze.maz";
  fs::copy_file(kFixture, maze);
  // The mouse rows name a program "x" that need not exist: the dash must be refused before the
  // program is looked for, or the message would be a different one.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string outStart;  // what standard output starts with; the refusal for status 2
  } cases[] = {
      {{"convert", maze, "-", "--to", "text"}, 0, "0x"},
      {{"generate", "-", "--seed", "1", "--to", "art"}, 0, "o---o"},
      {{"explore", maze, "--record", "-"}, 2, "--record takes a file, not '-'"},
      {{"mouse", maze, "--log", "-", "--", "x"}, 2, "--log takes a file, not '-'"},
      {{"mouse", maze, "--transcript", "-", "--", "x"}, 2, "--transcript takes a file, not '-'"},
      {{"mouse", maze, "--record", "-", "--", "x"}, 2, "--record takes a file, not '-'"},
#ifdef KELVARO_CLI_DRAWING
      {{"render", maze, "--no-run", "-o", "-"}, 0, "\x89PNG\r\n"},
      {{"batch", maze, "--algorithms", "2", "--plot", "-"}, 2, "--plot takes a file, not '-'"},
#endif
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << ": " << run.err;
    // Success is judged by standard output and refusal by standard error, where the message begins
    // with the program's name.
    const std::string& start = c.status == 0 ? run.out : run.err;
    const std::string prefix = c.status == 0 ? "" : "kelvaro-cli: ";
    // rfind with position 0 can match only at the very start, so this is a starts-with test. The
    // failure text is cut to 80 characters because the output may be a whole picture.
    EXPECT_EQ(start.rfind(prefix + c.outStart, 0), 0u) << c.args[0] << ": " << start.substr(0, 80);
    EXPECT_FALSE(fs::exists("-")) << c.args[0] << " wrote a file named '-'";
  }
}

#ifdef KELVARO_CLI_DRAWING
// Frame series: names from a regular path only, four digits whatever the count, a limit, and a
// line saying how many were written.
TEST(CliFiles, AFrameSeriesIsNamedFromARegularPathAndCounted) {
  ScratchDir dir;
  const Inputs in(dir);
  // The record also becomes the second frame's name in the series "f.png". Frame 0 is free, so
  // only a check of all the names before drawing can refuse this without leaving f-0000.png
  // behind.
  fs::create_hard_link(in.record, dir / "f-0001.png");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"-o", "/dev/full"}, "-o /dev/full: frames are named after a regular file's path"},
      {{"-o", "-"}, "-o takes a file, not '-'"},
      {{"-o", dir / "f.png"},
       dir / "f-0001.png is the same file as the record " + in.record + ", which"},
  };
  for (const auto& c : refused) {
    // The range includes both ends, so 0:3 asks for frames 0000 to 0003 and reaches the linked
    // name.
    std::vector<std::string> args = {"render", "--record", in.record, "--steps", "0:3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // This is the name the first frame would get if the device's path were used like any other.
  EXPECT_FALSE(fs::exists("/dev/full-0000"));
  EXPECT_EQ(Names(dir.Path()).count("f-0000.png"), 0u);

  const CliRun run =
      RunCli({"render", "--record", in.record, "--steps", "0:2", "-o", dir / "g.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Steps 0, 1 and 2 make three frames, and the line names the first and the last file.
  EXPECT_EQ(run.out,
            "3 frames written: " + dir / "g-0000.png" + " to " + dir / "g-0002.png" + "\n");
}

TEST(CliFiles, AFrameSeriesLongerThanTheLimitIsRefusedBeforeDrawing) {
  ScratchDir dir;
  // A mouse program's record of 10001 turns: a step each.
  const std::string maze = dir / "maze.maz", record = dir / "turns.jsonl";
  fs::copy_file(kFixture, maze);
  std::string program =
      "#!/bin/sh\ni=0\nwhile [ $i -le 10000 ]; do echo turnLeft; read r; "
      "i=$((i+1)); done\n";
  // The loop counts from 0 to 10000 inclusive, so it sends 10001 turns. Each waits for its reply
  // before the next is sent.
  Spit(dir / "turns.sh", program);
  fs::permissions(dir / "turns.sh", fs::perms::owner_all);
  ASSERT_EQ(RunCli({"mouse", maze, "--record", record, "--", dir / "turns.sh"}).status, 0);
  // Steps 0 to 10000 make 10001 frames, a single one above the limit, so the test sits right at
  // the edge.
  const CliRun run =
      RunCli({"render", "--record", record, "--steps", "0:10000", "-o", dir / "t.png"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("10001 frames, more than the 10000"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "t-0000.png"));
  // The third number is a stride: steps 0, 5000 and 10000 give three frames. The limit therefore
  // counts frames and not the steps spanned, and the files are numbered by place in the series,
  // which makes the last one t-0002.png.
  const CliRun fits =
      RunCli({"render", "--record", record, "--steps", "0:10000:5000", "-o", dir / "t.png"});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_TRUE(fs::exists(dir / "t-0002.png"));
}
#endif

}  // namespace
}  // namespace kelvaro
