// Robot files: the shipped presets equal the compiled-in ones and read as the robots they
// describe, a file's values go on top of its preset, and each broken rule is reported with the
// file, line and key (and worded so by the command line).
#include "robot/robot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/error_text.h"

namespace kelvaro::robot {
namespace {

// Checks the three ways a robot description is obtained: ParseRobot on text, ReadRobotFile on a
// path and LoadRobot on a preset name or a path. The shipped files are compared with the
// compiled-in text through Slurp, which reads in binary so that the comparison is byte for byte.
// Values are then laid over a preset to see what is replaced and what is kept. The last tests feed
// in broken input and check the fields of the Error, together with the command line's wording
// where a case gives one.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Guards against editing a preset in one place only, since the text exists both as a file and
// inside the program.
TEST(RobotFile, ShippedPresetsEqualTheCompiledInOnes) {
  for (std::string_view name : kPresetNames) {
    const std::string path = std::string(KELVARO_ROBOTS_DIR) + "/" + std::string(name) + ".toml";
    SCOPED_TRACE(path);
    // Slurp gives an empty string for a file it cannot open, so a missing file is caught here
    // under its own name.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const std::optional<std::string_view> text = PresetText(name);
    // ASSERT, because the text is dereferenced in the next check.
    ASSERT_TRUE(text);
    EXPECT_EQ(Slurp(path), *text);
    // And the file read as a file is the same robot as the preset.
    Result<RobotDescription> file = ReadRobotFile(path);
    ASSERT_TRUE(file) << cli::ErrorText(file.error());
    // The name inside the file must match the file's own name without .toml.
    EXPECT_EQ(file->name, name);
    EXPECT_EQ(file->ir.size(), 4u);
  }
  // An unknown name gives an empty optional, not a fallback preset.
  EXPECT_FALSE(PresetText("quarter"));
}

TEST(RobotFile, PresetsDescribeTheirMazeClass) {
  Result<RobotDescription> classic = LoadRobot("classic");
  Result<RobotDescription> half = LoadRobot("half");
  ASSERT_TRUE(classic);
  ASSERT_TRUE(half);
  // A classic body fits a 168 mm corridor, a half-size one an 84 mm corridor.
  auto width = [](const RobotDescription& r) {
    // Both ends start at 0, so the width is always measured from a span that includes the robot's
    // centre line. Corners at y = -30 and y = 30 give 30 - (-30) = 60.
    double least = 0, most = 0;
    for (const BodyPoint& p : r.outline) {
      least = std::min(least, p.y);
      most = std::max(most, p.y);
    }
    return most - least;
  };
  // The lower bounds catch an outline that is missing or in the wrong scale: with no points at all
  // the width would be 0, which passes the upper bound.
  EXPECT_GT(width(*classic), 60);
  EXPECT_LT(width(*classic), 168);
  EXPECT_GT(width(*half), 25);
  EXPECT_LT(width(*half), 84);
  EXPECT_GT(classic->mass_g, half->mass_g);
  EXPECT_FALSE(classic->cell_mm);  // the maze's size decides
}

TEST(RobotFile, ValuesGoOnTopOfThePreset) {
  Result<RobotDescription> r = ParseRobot(R"(preset = "half"
name = "mine"
[drive]
supply_v = 4.2
[maze]
cell_mm = 100
wall_mm = 8
[body]
outline_mm = [[10, -10], [10, 10], [-10, 10], [-10, -10]]
[[ir]]
x_mm = 5
rays = 1
)",
                                          "mine.toml");
  ASSERT_TRUE(r) << cli::ErrorText(r.error());
  // The expected values come from the preset itself, so tuning the preset does not break this
  // test.
  const RobotDescription half = *PresetRobot("half");
  EXPECT_EQ(r->name, "mine");
  EXPECT_EQ(r->supply_v, 4.2);
  // The [body] table above sets only the outline, so the mass must still be the preset's: a table
  // is merged key by key and not replaced as a whole.
  EXPECT_EQ(r->mass_g, half.mass_g);
  EXPECT_EQ(r->cell_mm, 100);
  EXPECT_EQ(r->wall_mm, 8);
  ASSERT_EQ(r->outline.size(), 4u);
  EXPECT_EQ(r->outline[1].y, 10);
  // Any [[ir]] replaces the preset's sensors; unnamed keys keep their defaults.
  ASSERT_EQ(r->ir.size(), 1u);
  EXPECT_EQ(r->ir[0].at.x, 5);
  EXPECT_EQ(r->ir[0].rays, 1);
  // The default comes from a fresh IrSensor and not from a sensor of the half preset, because the
  // preset's list is dropped before the new one is filled.
  EXPECT_EQ(r->ir[0].adc_bits, IrSensor{}.adc_bits);
  // No preset named: the classic one.
  EXPECT_EQ(ParseRobot("name = \"x\"\n", "x.toml")->mass_g, PresetRobot("classic")->mass_g);
}

// One broken rule per case, so the reported code, line and key can each be checked exactly. Where
// two values conflict, as with a wall as thick as its cell (50 and 50), the error points at
// wall_mm.
TEST(RobotFile, ErrorsNameTheFileLineAndKey) {
  const struct {
    const char* text;
    ErrorCode code;
    int line;
    // The dotted path from the top of the file, with array tables counted from 0: rays under the
    // second [[ir]] is ir[1].rays. It is empty for a syntax error, which belongs to no key.
    const char* key;
    const char* words;  // the command line's message
  } cases[] = {
      {"[body\n", ErrorCode::kRobotSyntax, 1, "", nullptr},
      {"name = \"a\"\n[body]\nmass_g = \"heavy\"\n", ErrorCode::kRobotNotNumber, 3, "body.mass_g",
       "r.toml: line 3: the key body.mass_g must be a number"},
      {"[body]\nmass_g = 0\n", ErrorCode::kRobotOutOfRange, 2, "body.mass_g",
       "r.toml: line 2: the key body.mass_g must be from 0 to 10000, not 0"},
      {"[gyro]\nnoise_dps = -1\n", ErrorCode::kRobotOutOfRange, 2, "gyro.noise_dps", nullptr},
      {"[drive]\nfriction = inf\n", ErrorCode::kRobotNotFinite, 2, "drive.friction", nullptr},
      {"[encoder]\ncounts_per_turn = 10.5\n", ErrorCode::kRobotNotInteger, 2,
       "encoder.counts_per_turn",
       "r.toml: line 2: the key encoder.counts_per_turn must be a whole number, not 10.5"},
      {"[drive]\ntrack = 70\n", ErrorCode::kRobotUnknownKey, 2, "drive.track",
       "r.toml: line 2: unknown key drive.track"},
      {"wheels = 2\n", ErrorCode::kRobotUnknownKey, 1, "wheels", nullptr},
      {"name = 3\n", ErrorCode::kRobotNotText, 1, "name", nullptr},
      {"preset = \"quarter\"\n", ErrorCode::kRobotBadPreset, 1, "preset",
       "r.toml: line 1: the preset is \"classic\" or \"half\", not \"quarter\""},
      {"ir = 3\n", ErrorCode::kRobotNotTable, 1, "ir", nullptr},
      {"[[ir]]\n[[ir]]\nrays = 0\n", ErrorCode::kRobotOutOfRange, 3, "ir[1].rays", nullptr},
      {"[[ir]]\nlens = 1\n", ErrorCode::kRobotUnknownKey, 2, "ir[0].lens", nullptr},
      {"[body]\noutline_mm = [[0, 0], [1, 0]]\n", ErrorCode::kRobotOutlineSize, 2,
       "body.outline_mm", "r.toml: line 2: the outline has 2 points; it needs 3 to 16"},
      {"[body]\noutline_mm = [[0, 0], [1, 0], [1]]\n", ErrorCode::kRobotOutlineNotPoint, 2,
       "body.outline_mm", nullptr},
      {"[body]\noutline_mm = [[0, 0], [1, 0], [0, \"1\"]]\n", ErrorCode::kRobotNotNumber, 2,
       "body.outline_mm", nullptr},
      // An arrow head: one corner turns the other way.
      {"[body]\noutline_mm = [[0, 0], [10, -10], [5, 0], [10, 10]]\n",
       ErrorCode::kRobotOutlineNotConvex, 2, "body.outline_mm", nullptr},
      // All on a line: no area.
      {"[body]\noutline_mm = [[0, 0], [1, 0], [2, 0]]\n", ErrorCode::kRobotOutlineNotConvex, 2,
       "body.outline_mm", nullptr},
      {"[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n[[ir]]\n",
       ErrorCode::kRobotTooManySensors, 1, "ir",
       "r.toml: line 1: a robot has at most 8 IR sensors, not 9"},
      {"[maze]\ncell_mm = 50\nwall_mm = 50\n", ErrorCode::kRobotWallNotThinner, 3, "maze.wall_mm",
       nullptr},
  };
  for (const auto& c : cases) {
    // Adds the input text to each failure message, since the cases share the same checks.
    SCOPED_TRACE(c.text);
    Result<RobotDescription> r = ParseRobot(c.text, "r.toml");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, c.code);
    EXPECT_EQ(r.error().path, "r.toml");
    EXPECT_EQ(r.error().line, c.line);
    EXPECT_EQ(r.error().key, c.key);
    // The code, path, line and key are checked for every case, the wording only where one is
    // given.
    if (c.words) {
      EXPECT_EQ(cli::ErrorText(r.error()), c.words);
    }
  }
}

// A name that is not a preset is taken as a path, so a mistyped preset also ends as a missing
// file, and the error keeps the name as it was given.
TEST(RobotFile, NamesNeitherPresetNorFileAsMissing) {
  Result<RobotDescription> r = LoadRobot("/nonexistent/robot.toml");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ErrorCode::kNoSuchFile);
  EXPECT_EQ(r.error().path, "/nonexistent/robot.toml");
}

}  // namespace
}  // namespace kelvaro::robot
