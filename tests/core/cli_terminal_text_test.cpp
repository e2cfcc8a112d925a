// Text from programs and files reaches the terminal with its control bytes escaped: the escaping
// itself, and the places a hostile program, maze path, program name or profile name shows up in the
// command line's human output; JSON and CSV keep the bytes in their own quoting.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/terminal_text.h"
#include "support/cli_process.h"

namespace kelvaro {
namespace {

using cli::TerminalText;
using testing::RunCli;
using testing::ScratchDir;

const std::string kMaze = std::string(KELVARO_FIXTURES_DIR) + "/small-16x16.maz";
const std::string kPython = "/usr/bin/python3";

bool HasControlBytes(const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\n') || b == 0x7f) return true;
  }
  return text.find("\xc2\x9b") != std::string::npos;
}

TEST(TerminalText, EscapesControlsAndBrokenUtf8Only) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"maze 1.txt", "maze 1.txt"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\u009b2J"},           // C1 control in UTF-8
      {"lone\x9b", "lone\\x9b"},  // a C1 byte on its own is no UTF-8
      {"\xe6\xad\xa9\xe6\x95\xb0 \xc2\xa0\xc3\xa9", "\xe6\xad\xa9\xe6\x95\xb0 \xc2\xa0\xc3\xa9"},
      {"cut\xe6\xad", "cut\\xe6\\xad"},
      {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
      {"surrogate\xed\xa0\x80", "surrogate\\xed\\xa0\\x80"},
      {"\xf0\x9f\x90\xad mouse", "\xf0\x9f\x90\xad mouse"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.in), c.out) << c.out;
    EXPECT_FALSE(HasControlBytes(TerminalText(c.in))) << c.out;
  }
}

TEST(CliTerminalText, AHostileMouseProgramIsShownEscapedAndItsIgnoredLinesCounted) {
  if (::access(kPython.c_str(), X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  ScratchDir scratch;
  const std::string transcript = scratch / "transcript";
  const std::string program = std::string(KELVARO_MOUSE_PROGRAMS_DIR) + "/control_bytes.py";
  const auto text = RunCli({"mouse", kMaze, "--transcript", transcript, "--", kPython, program});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_FALSE(HasControlBytes(text.out)) << text.out;
  EXPECT_FALSE(HasControlBytes(text.err)) << text.err;
  EXPECT_NE(text.out.find("outcome: invalid-command (line 2: unknown command "
                          "'\\x1b]0;pwned\\x07\\x1b[31mboom')\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nignored invalid lines: 1\n"), std::string::npos) << text.out;
  EXPECT_NE(text.err.find("kelvaro-cli: line 1: setColor: unknown colour code 'Q' (ignored)\n"),
            std::string::npos)
      << text.err;
  // The transcript is a file: it keeps what the program sent.
  EXPECT_NE(testing::ReadWhole(transcript).find("\x1b]0;pwned\x07\x1b[31mboom -> (invalid)"),
            std::string::npos);

  const auto json = RunCli({"mouse", kMaze, "--json", "--", kPython, program});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["invalid_lines"], 1);
  EXPECT_EQ(j["error"], "line 2: unknown command '\x1b]0;pwned\x07\x1b[31mboom'");
  EXPECT_FALSE(HasControlBytes(json.out)) << "JSON escapes them itself";
}

TEST(CliTerminalText, NamesFromFilesAndArgumentsAreShownEscaped) {
  ScratchDir scratch;
  const std::string red = "\x1b[31mred";
  // A maze under a hostile name, with the flood mouse as a program named the same way.
  const std::string maze = scratch / (red + ".maz");
  std::filesystem::copy_file(kMaze, maze);
  const auto table = RunCli({"batch", maze, "--algorithms", "2", "--turn-costs", "1", "--program",
                             red + "=" + KELVARO_FLOOD_MOUSE_PATH});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_FALSE(HasControlBytes(table.out)) << table.out;
  EXPECT_NE(table.out.find("\\x1b[31mred.maz"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\\x1b[31mred  "), std::string::npos) << table.out;
  const auto csv =
      RunCli({"batch", maze, "--program", red + "=" + KELVARO_FLOOD_MOUSE_PATH, "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find(red + ".maz," + red + ",exited,"), std::string::npos) << csv.out;

  const auto builtIn = RunCli({"batch", maze, "--algorithms", "2", "--turn-costs", "1"});
  ASSERT_EQ(builtIn.status, 0) << builtIn.err;
  EXPECT_FALSE(HasControlBytes(builtIn.out)) << builtIn.out;

  // A profile's name, and an error naming a file.
  const std::string profile = scratch / "profile.toml";
  std::ofstream(profile) << "name = \"\\u001b]0;pwned\\u0007mine\"\n";
  const auto explore = RunCli({"explore", kMaze, "--profile", profile});
  ASSERT_EQ(explore.status, 0) << explore.err;
  EXPECT_NE(explore.out.find("\nprofile: \\x1b]0;pwned\\x07mine\n"), std::string::npos)
      << explore.out;
  const auto missing = RunCli({"explore", scratch / (red + "-missing.maz")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(HasControlBytes(missing.err)) << missing.err;
  EXPECT_NE(missing.err.find("\\x1b[31mred-missing.maz"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace kelvaro
