// A robot run's record in the run-record frame (JSON Lines): a header naming the maze, the robot,
// the firmware and the seed; one line per tick with the pose, the wheel speeds, the voltages that
// drove it and the readings the firmware got; an end with the outcome and the trace hash. The
// reader takes back every tick and refuses a record whose ticks do not hash to its end's hash, so
// a changed number is found, not drawn.
//
//   {"type":"header","format":"kelvaro-run-record","version":1,"run":"robot","width":16,...,
//    "cell_mm":180,"walls":"0e0a..."}   <- 1024 wall bytes
//   {"type":"tick","t":0,"x":90,"y":90,"h":1.5707963267948966,"wl":0,"wr":0,"vl":0,"vr":0,
//    "contact":false,"enc":[0,0],"gyro":0.31,"lit":[250,...],"dark":[121,...],"buttons":0}
//   {"type":"end","outcome":"returned","ticks":1501,"collisions":1,"trace_hash":"0123..."}
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/record_lines.h"
#include "maze/error.h"
#include "maze/grid.h"
#include "robot/firmware/firmware_host.h"
#include "robot/robot_io.h"
#include "robot/trace.h"

namespace kelvaro::robot {

inline constexpr int kRobotRecordVersion = 1;

struct RobotRecordHead {
  int width = 16;
  int height = 16;
  std::vector<int> goals;
  WallMap walls{};       // as the world was built from them
  double cell_mm = 0.0;  // the maze's pitch in the world
  std::string robot;     // the robot's name
  std::string firmware;  // as given
  std::uint64_t seed = 0;
};

struct RobotRecordTick {
  TraceRecord trace;
  Actuators drive;  // what acted during the tick that ended here (zero at tick 0)
};

struct RobotRecordEnd {
  FirmwareOutcome outcome = FirmwareOutcome::kRunning;
  std::int64_t ticks = 0;
  std::int64_t collisions = 0;
  std::uint64_t traceHash = 0;
};

struct RobotRecord {
  RobotRecordHead head;
  std::vector<RobotRecordTick> ticks;
  RobotRecordEnd end;
};

// Writes the lines as the run goes, none of them kept.
class RobotRecordWriter {
 public:
  using Output = std::function<void(std::string_view)>;
  RobotRecordWriter(Output out, const RobotRecordHead& head);
  void Tick(const TraceRecord& trace, const Actuators& drive);
  void End(const RobotRecordEnd& end);

 private:
  Output out_;
};

struct RobotRecordReadResult {
  std::optional<RobotRecord> record;
  int line = 0;       // 0: the file as a whole
  std::string error;  // "line 7: ..." (a stream) or "FILE:7: ..." (a file)
  Error detail;
};

// A run's trace hash as the report and the record write it: 16 hexadecimal digits.
std::string TraceHashText(std::uint64_t hash);

RobotRecordReadResult ReadRobotRecord(std::istream& in, const record::ReadLimits& limits = {});
RobotRecordReadResult LoadRobotRecord(const std::string& path);

}  // namespace kelvaro::robot
