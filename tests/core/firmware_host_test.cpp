// The firmware host against small firmwares of our own (tests/robot_firmware): the HAL's contract
// seen from the firmware's side, every way a firmware's run can end, and every start failure.
#include "robot/firmware/firmware_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "robot/firmware/robot_run.h"
#include "robot/robot_file.h"
#include "support/test_firmware.h"

namespace kelvaro::robot {
namespace {

using kelvaro::testing::TestFirmware;

FirmwareLimits Limits() {
  FirmwareLimits limits;
  limits.runner = KELVARO_FIRMWARE_RUNNER_PATH;
  // The busy case below repeats this figure in its expected text, "within 1000 ms", so the two
  // change together.
  limits.noTickAfter = std::chrono::milliseconds(1000);
  return limits;
}

// Readings that differ in every field from tick to tick; sensors 5..7 read although the robot
// has only 5, so a HAL that passes them on is caught.
SensorReadings Readings(std::int64_t t) {
  // Depends on t alone, so EchoExpected can rebuild a tick's readings instead of storing them.
  // Tick 4, for example, has encoders 3993 and -13, gyro -0.5 and buttons 1.
  SensorReadings r;
  r.tick = t;
  r.left_encoder = static_cast<std::int32_t>(1000 * t - 7);
  r.right_encoder = static_cast<std::int32_t>(-3 * t - 1);
  // Steps of a quarter are exact in binary, which lets the echo test compare voltages for exact
  // equality.
  r.gyro_z_dps = 0.25 * static_cast<double>(t) - 1.5;
  r.ir_count = 5;
  for (int i = 0; i < kMaxIrSensors; ++i) {
    r.ir_lit[i] = static_cast<std::uint16_t>(1000 * (i + 1) + t % 50);
    r.ir_dark[i] = static_cast<std::uint16_t>(10 * i + 1);
  }
  // Goes through all 16 combinations of four buttons in 64 ticks, holding each for four ticks so
  // that every slot of EchoExpected meets it.
  r.buttons = static_cast<std::uint32_t>(t / 4 % 16);
  return r;
}

// Returns null after recording a failure, since a fatal gtest assertion needs a function returning
// void; callers must check the host before using it. A string passed as output must outlive the
// host, because the sink keeps the pointer.
std::unique_ptr<FirmwareHost> StartOrFail(const std::string& name, FirmwareLimits limits = Limits(),
                                          std::string* output = nullptr) {
  // Readings(0) goes in with the start, so the first Next answers tick 0 and the first Give
  // carries tick 1.
  auto started = FirmwareHost::Start(TestFirmware(name), Readings(0), MazeFacts{}, limits,
                                     [output](std::string_view text) {
                                       if (output) output->append(text);
                                     });
  if (auto* error = std::get_if<Error>(&started)) {
    ADD_FAILURE() << name << ": start failed, code " << static_cast<int>(error->code) << " "
                  << error->value;
    return nullptr;
  }
  return std::move(std::get<0>(started));
}

// What echo.c must set in tick t, by the HAL's contract (see the comment at its top).
Actuators EchoExpected(std::int64_t t, const Actuators& before) {
  const SensorReadings r = Readings(t);
  // Settings hold until changed. Slot 3 sets only the LEDs, so its voltages are those of slot 2
  // one tick before.
  Actuators a = before;
  const int slot = static_cast<int>(t % 4);
  // True for ticks 32 to 63 of each 64, so slot 0 takes the branch below for the first time at
  // tick 32.
  const bool button3 = (r.buttons >> 3) & 1u;
  if (slot == 0 && button3) {
    a.left_volts = a.right_volts = 0.0;  // not finite counts as 0
  } else if (slot != 3) {
    a.left_volts = r.left_encoder;
    a.right_volts = r.gyro_z_dps;
  }
  switch (slot) {
    case 0:
      a.leds = static_cast<std::uint32_t>(t);
      break;
    case 1: {
      // button(-1) and button(4) read 0: bits 16 and 21 stay dark.
      a.leds = r.buttons | 5u << 8 | (r.buttons & 0xFu) << 17;
      // Clears the lowest bit and sets the highest, which covers both ends of the word. At tick 5,
      // buttons 1 gives 0x20501 above and 0x80020500 here.
      a.leds = (a.leds & ~1u) | 1u << 31;
      break;
    }
    case 2: {
      // Runs from -1 to 8, so indices on both sides of the five valid ones are asked for and must
      // read 0. Tick 2 asks for -1; tick 6 asks for sensor 0, lit 1006 and dark 1, giving 1006 +
      // 65536 = 66542.
      const int sensor = static_cast<int>(t / 4 % 10) - 1;
      const bool present = sensor >= 0 && sensor < 5;
      a.leds = present ? r.ir_lit[sensor] | std::uint32_t{r.ir_dark[sensor]} << 16 : 0u;
      break;
    }
    default:
      // A negative count wraps modulo 2^32: at tick 3 the encoder is -10 and the LEDs are
      // 4294967286.
      a.leds = static_cast<std::uint32_t>(r.right_encoder);
  }
  return a;
}

TEST(FirmwareHost, EchoFirmwareSeesEachTicksReadingsAndItsSettingsHold) {
  auto host = StartOrFail("echo");
  ASSERT_TRUE(host);
  Actuators expected;
  for (std::int64_t t = 0; t < 400; ++t) {
    auto next = host->Next();
    ASSERT_TRUE(std::holds_alternative<Actuators>(next)) << "tick " << t;
    const Actuators& got = std::get<Actuators>(next);
    expected = EchoExpected(t, expected);
    ASSERT_EQ(got.left_volts, expected.left_volts) << "tick " << t;
    ASSERT_EQ(got.right_volts, expected.right_volts) << "tick " << t;
    ASSERT_EQ(got.leds, expected.leds) << "tick " << t;
    host->Give(Readings(t + 1));
  }
  EXPECT_EQ(host->TicksGiven(), 400);
}

// A half-size maze with a 3x3 goal room off centre: the firmware must be told all nine cells, in
// order, and nothing for an index out of range.
TEST(FirmwareHost, TheFirmwareIsToldTheMazeSizeAndEveryGoalCell) {
  RobotMaze maze;
  maze.width = 32;
  maze.height = 30;
  for (int x = 10; x < 13; ++x)
    for (int y = 20; y < 23; ++y) maze.goals.push_back(CellIndex(x, y));
  auto robot = PresetRobot("half");
  ASSERT_TRUE(robot);
  RobotRunOptions options;
  options.limits = Limits();
  std::vector<std::uint32_t> leds;
  options.onTick = [&](const TraceRecord& record, const Actuators& acting) {
    if (record.tick > 0) leds.push_back(acting.leds);
  };
  auto ran = RunRobot(maze, *robot, TestFirmware("maze_facts"), options);
  ASSERT_TRUE(std::holds_alternative<RobotRunFacts>(ran));
  EXPECT_EQ(std::get<RobotRunFacts>(ran).end.outcome, FirmwareOutcome::kReturned);

  // The first word packs width, height and goal count: 32 + 30*256 + 9*65536 = 597536. The second
  // is a refused index, with 0 in the low byte and 255 for both coordinates.
  std::vector<std::uint32_t> expected = {32u | 30u << 8 | 9u << 16, 0u | 255u << 8 | 255u << 16};
  // An accepted index has 1 in the low byte: cell (10,20) gives 1 + 10*256 + 20*65536 = 1313281.
  // The order must be that in which the goals were pushed.
  for (int goal : maze.goals)
    expected.push_back(1u | std::uint32_t(CellX(goal)) << 8 | std::uint32_t(CellY(goal)) << 16);
  expected.push_back(0u | 255u << 8 | 255u << 16);
  expected.push_back(expected.back());  // a null pointer is refused: the LEDs hold
  EXPECT_EQ(leds, expected);
}

TEST(FirmwareHost, RunEndsAtTheSimulatedTimeLimit) {
  FirmwareLimits limits = Limits();
  limits.timeLimitTicks = 50;
  auto host = StartOrFail("echo", limits);
  ASSERT_TRUE(host);
  std::int64_t t = 0;
  for (;; ++t) {
    auto next = host->Next();
    if (auto* end = std::get_if<FirmwareEnd>(&next)) {
      EXPECT_EQ(end->outcome, FirmwareOutcome::kTimeLimit);
      // Ticks 0 to 49 run, and the end carries the first tick that did not.
      EXPECT_EQ(end->tick, 50);
      break;
    }
    ASSERT_LT(t, 50);
    host->Give(Readings(t + 1));
  }
  EXPECT_EQ(t, 50);
  // Ended stays ended.
  auto again = host->Next();
  ASSERT_TRUE(std::holds_alternative<FirmwareEnd>(again));
  EXPECT_EQ(std::get<FirmwareEnd>(again).outcome, FirmwareOutcome::kTimeLimit);
}

struct EndCase {
  const char* firmware;
  FirmwareOutcome outcome;
  int code;
  int signal;
  const char* described;  // the start of DescribeEnd's text
};

class FirmwareEnds : public ::testing::TestWithParam<EndCase> {};

// Each firmware runs three ticks (0, 1, 2) normally, then misbehaves in tick 3.
TEST_P(FirmwareEnds, EndsTheRunWithItsOutcome) {
  const EndCase& c = GetParam();
  auto host = StartOrFail(c.firmware);
  ASSERT_TRUE(host);
  FirmwareEnd end;
  for (std::int64_t t = 0; t < 10; ++t) {
    auto next = host->Next();
    if (auto* e = std::get_if<FirmwareEnd>(&next)) {
      end = *e;
      break;
    }
    host->Give(Readings(t + 1));
  }
  EXPECT_EQ(end.outcome, c.outcome) << OutcomeName(end.outcome);
  EXPECT_EQ(end.code, c.code);
  EXPECT_EQ(end.signal, c.signal);
  EXPECT_EQ(end.tick, 3);
  // rfind with position 0 can match only at the start, so this is a prefix test; the text after
  // the prefix is free to vary.
  EXPECT_EQ(DescribeEnd(end).rfind(c.described, 0), 0u) << DescribeEnd(end);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirmwareEnds,
    ::testing::Values(EndCase{"crash", FirmwareOutcome::kCrashed, 0, SIGSEGV, "crashed (signal 11"},
                      EndCase{"abort", FirmwareOutcome::kAborted, 0, SIGABRT, "aborted (signal 6"},
                      EndCase{"busy", FirmwareOutcome::kNoTick, 0, 0,
                              "did not wait for the next tick within 1000 ms"},
                      EndCase{"exit_early", FirmwareOutcome::kExited, 7, 0, "exited with code 7"},
                      EndCase{"returns", FirmwareOutcome::kReturned, 0, 0,
                              "returned from kelvaro_robot_main"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.firmware); });

// Signal 0 only asks whether the process can be signalled. An errno other than ESRCH, such as
// EPERM, still means it exists. A dead child that nobody has reaped counts as alive too.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

TEST(FirmwareHost, LeavesNoProcessBehindWhenTheFirmwareCrashes) {
  auto host = StartOrFail("leave_child");
  ASSERT_TRUE(host);
  std::vector<pid_t> children;
  FirmwareEnd end;
  for (std::int64_t t = 0; t < 10; ++t) {
    auto next = host->Next();
    if (auto* e = std::get_if<FirmwareEnd>(&next)) {
      end = *e;
      break;
    }
    // In ticks 0 and 1 the LEDs carry a child's process id; collecting them here lets the test
    // look for both children after the crash.
    if (t < 2) children.push_back(static_cast<pid_t>(std::get<Actuators>(next).leds));
    host->Give(Readings(t + 1));
  }
  EXPECT_EQ(end.outcome, FirmwareOutcome::kCrashed);
  ASSERT_EQ(children.size(), 2u);
  for (pid_t child : children) {
    // kill takes 0 and negative ids as process groups, so Alive would answer about something else.
    ASSERT_GT(child, 0);
    EXPECT_FALSE(Alive(child)) << "process " << child << " was left behind";
  }
}

TEST(FirmwareHost, StopEndsARunningFirmware) {
  auto host = StartOrFail("echo");
  ASSERT_TRUE(host);
  ASSERT_TRUE(std::holds_alternative<Actuators>(host->Next()));
  // Lets the firmware go on into tick 1. After Stop, the following Next must return the end and
  // not that tick's actuators.
  host->Give(Readings(1));
  host->Stop();
  auto next = host->Next();
  ASSERT_TRUE(std::holds_alternative<FirmwareEnd>(next));
  EXPECT_EQ(std::get<FirmwareEnd>(next).outcome, FirmwareOutcome::kStopped);
}

TEST(FirmwareHost, WhatTheFirmwarePrintsReachesTheSink) {
  // Declared before the host so that it is destroyed after it; the sink writes to it through a
  // pointer.
  std::string output;
  auto host = StartOrFail("returns", Limits(), &output);
  ASSERT_TRUE(host);
  for (std::int64_t t = 1; std::holds_alternative<Actuators>(host->Next()); ++t)
    host->Give(Readings(t));
  EXPECT_NE(output.find("returning after 3 ticks\n"), std::string::npos) << output;
}

struct StartCase {
  std::string firmware;
  ErrorCode code;
  const char* valueHas;  // found in the error's value
};

class FirmwareStartFailures : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirmwareStartFailures, AreErrorsNamingTheFile) {
  const StartCase& c = GetParam();
  auto started = FirmwareHost::Start(c.firmware, Readings(0), MazeFacts{}, Limits(), nullptr);
  ASSERT_TRUE(std::holds_alternative<Error>(started));
  const Error& e = std::get<Error>(started);
  EXPECT_EQ(e.code, c.code) << e.value;
  EXPECT_EQ(e.path, c.firmware);
  EXPECT_NE(e.value.find(c.valueHas), std::string::npos) << e.value;
}

// Wrong kinds of file, a missing entry point and failures while loading have codes of their own.
// Where cases share a code, the value can tell them apart, as with kelvaro_fly and "aborted".
INSTANTIATE_TEST_SUITE_P(
    Files, FirmwareStartFailures,
    ::testing::Values(
        StartCase{TestFirmware("missing"), ErrorCode::kFirmwareNoSuchFile, ""},
        StartCase{KELVARO_TEST_FIRMWARE_DIR, ErrorCode::kFirmwareNotSharedLibrary, "a folder"},
        StartCase{KELVARO_FIXTURES_DIR "/../robot_firmware/echo.c",
                  ErrorCode::kFirmwareNotSharedLibrary, "not an ELF file"},
        StartCase{TestFirmware("no_entry"), ErrorCode::kFirmwareNoEntryPoint, ""},
        StartCase{TestFirmware("unknown_call"), ErrorCode::kFirmwareCannotLoad, "kelvaro_fly"},
        StartCase{TestFirmware("load_abort"), ErrorCode::kFirmwareCannotLoad, "aborted"},
        // A program (even one built position-independent) is not a library to load.
        StartCase{KELVARO_LEFT_HAND_MOUSE_PATH, ErrorCode::kFirmwareCannotLoad, ""}));

TEST(FirmwareHost, MissingRunnerIsAnError) {
  FirmwareLimits limits = Limits();
  // The firmware itself is one that other tests start, so the runner is the one thing wrong, and
  // the error's path must name it and not the firmware.
  limits.runner = std::string(KELVARO_TEST_FIRMWARE_DIR) + "/no-runner";
  auto started =
      FirmwareHost::Start(TestFirmware("echo"), Readings(0), MazeFacts{}, limits, nullptr);
  ASSERT_TRUE(std::holds_alternative<Error>(started));
  EXPECT_EQ(std::get<Error>(started).code, ErrorCode::kFirmwareNoRunner);
  EXPECT_EQ(std::get<Error>(started).path, limits.runner);
}

}  // namespace
}  // namespace kelvaro::robot
