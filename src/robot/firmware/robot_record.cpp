// Writing and reading a robot run's record.
#include "robot/firmware/robot_record.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <istream>

#include "maze/grid.h"
#include "maze/maze_settings.h"

namespace kelvaro::robot {

namespace {

using record::json;
using record::LineError;

// Turns a robot run into JSON lines and back. The writer emits the header when constructed, then a
// line per Tick() and one for End(); the reader sends each line through ReadHeader, ReadTick or
// ReadEnd while a TraceHash grows with the traces. ReadEnd then holds the end line against the
// tick lines counted and hashed so far, and bad content is thrown as a LineError. This list holds
// the endings a finished run may carry; kRunning is left out because ReadEnd uses it to mean that
// no name matched.
constexpr FirmwareOutcome kEndings[] = {FirmwareOutcome::kTimeLimit, FirmwareOutcome::kReturned,
                                        FirmwareOutcome::kExited,    FirmwareOutcome::kCrashed,
                                        FirmwareOutcome::kAborted,   FirmwareOutcome::kNoTick,
                                        FirmwareOutcome::kStopped};

// 64-bit values do not fit every JSON reader's numbers: they are written as decimal text.
std::uint64_t Unsigned(const json& line, const char* name, int base) {
  const std::string text = record::Text(line, name);
  std::uint64_t value = 0;
  // from_chars skips no spaces and takes no sign or 0x prefix for an unsigned value, and it stops
  // at the first character that does not fit. Comparing `end` with the text's end therefore
  // refuses "12x", and "0x1f" in base 16, where only the 0 is read. A value past 64 bits comes
  // back as an error, not wrapped.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw LineError(
        std::string("'") + name + "' must be a " + (base == 16 ? "hexadecimal" : "decimal") +
            " number in a string",
        record::Rule(ErrorCode::kRecordNotNumber, name, record::Field(line, name).dump()));
  return value;
}

double Number(const json& line, const char* name) {
  const json& v = record::Field(line, name);
  // The type is tested first, since get<double>() on text or a list would throw the JSON library's
  // own error instead of a LineError.
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    throw LineError(std::string("'") + name + "' must be a finite number",
                    record::Rule(ErrorCode::kRecordNotNumber, name, v.dump()));
  return v.get<double>();
}

// A list of `count` integers lo..hi.
std::vector<std::int64_t> Integers(const json& line, const char* name, std::size_t count,
                                   std::int64_t lo, std::int64_t hi) {
  const json& v = record::Field(line, name);
  // A value that is no list at all is refused here too, and reported with length 0.
  if (!v.is_array() || v.size() != count)
    throw LineError(
        std::string("'") + name + "' must be a list of " + std::to_string(count) + " integers",
        record::Rule(ErrorCode::kRecordListLength, name, "", "",
                     v.is_array() ? static_cast<long long>(v.size()) : 0,
                     static_cast<long long>(count)));
  std::vector<std::int64_t> values;
  // record::Int64 looks a field up by name, so each item is wrapped in a one-field object; an
  // error then carries the list's own name.
  for (const json& item : v) values.push_back(record::Int64(json{{name, item}}, name, lo, hi));
  return values;
}

json Counts(const std::uint16_t* counts, int n) {
  // Starts as an empty list, because a default json is null: a robot without IR sensors must write
  // [], which ReadTick accepts, and not null, which it refuses.
  json list = json::array();
  for (int i = 0; i < n; ++i) list.push_back(counts[i]);
  return list;
}

// Fills `head` from the first line, appending to its goals, so it expects a fresh one. Version and
// run kind are checked before the other fields, so a record of another kind is named as such and
// not blamed for a missing field.
void ReadHeader(const json& line, RobotRecordHead& head) {
  record::CheckVersion(line, kRobotRecordVersion);
  const std::string run = record::Text(line, "run");
  if (run != "robot")
    throw LineError("this records a run of kind '" + run + "', not a robot's",
                    record::Rule(ErrorCode::kRecordWrongKind, "run", run));
  head.width = record::Int(line, "width", 1, kColumns);
  head.height = record::Int(line, "height", 1, kColumns);
  const json& goals = record::Field(line, "goals");
  if (!goals.is_array() || goals.size() > size_t{kCells})
    throw LineError("'goals' must be a list of at most 1024 cell indices",
                    record::Rule(ErrorCode::kRecordGoalCount, "goals", "", "", 0, kCells));
  for (const json& g : goals)
    head.goals.push_back(record::Int(json{{"goal", g}}, "goal", 0, kCells - 1));
  head.robot = record::Text(line, "robot");
  head.firmware = record::Text(line, "firmware");
  head.seed = Unsigned(line, "seed", 10);
  head.cell_mm = Number(line, "cell_mm");
  if (head.cell_mm <= 0)
    throw LineError("'cell_mm' must be more than 0",
                    record::Rule(ErrorCode::kRecordNotPositive, "cell_mm",
                                 record::Field(line, "cell_mm").dump()));
  const std::vector<std::uint8_t> walls = record::Bytes(line, "walls");
  // Must come before the copy, which writes as many bytes as it is given into the fixed-size wall
  // map.
  if (walls.size() != static_cast<std::size_t>(kCells))
    throw LineError("'walls' must hold 1024 wall bytes, it holds " + std::to_string(walls.size()),
                    record::Rule(ErrorCode::kRecordWallCount, "walls", "", "",
                                 static_cast<long long>(walls.size()), kCells));
  std::copy(walls.begin(), walls.end(), head.walls.begin());
}

// `expected` is the number of ticks already read, so the first line must be tick 0 and a gap or a
// repeat is caught at once: after ticks 0, 1 and 2, a line with "t" 4 is refused because 3 was
// due.
RobotRecordTick ReadTick(const json& line, std::int64_t expected) {
  RobotRecordTick tick;
  TraceRecord& t = tick.trace;
  t.tick = record::Int64(line, "t", 0, INT64_MAX);
  if (t.tick != expected)
    throw LineError("tick " + std::to_string(t.tick) + " where tick " + std::to_string(expected) +
                        " was due (a line is missing or out of order)",
                    record::Rule(ErrorCode::kRecordOutOfOrder, "t", "", "",
                                 static_cast<long long>(t.tick), static_cast<long long>(expected)));
  t.x_mm = Number(line, "x");
  t.y_mm = Number(line, "y");
  t.heading_rad = Number(line, "h");
  t.left_wheel_rad_s = Number(line, "wl");
  t.right_wheel_rad_s = Number(line, "wr");
  tick.drive.left_volts = Number(line, "vl");
  tick.drive.right_volts = Number(line, "vr");
  t.contact = record::Bool(line, "contact");
  SensorReadings& s = t.sensors;
  // The readings' own tick is not written separately; it is restored from "t".
  s.tick = t.tick;
  // The bounds are those of int32, so the casts below lose nothing.
  const std::vector<std::int64_t> encoders = Integers(line, "enc", 2, INT32_MIN, INT32_MAX);
  s.left_encoder = static_cast<std::int32_t>(encoders[0]);
  s.right_encoder = static_cast<std::int32_t>(encoders[1]);
  s.gyro_z_dps = Number(line, "gyro");
  const json& lit = record::Field(line, "lit");
  if (!lit.is_array() || lit.size() > static_cast<std::size_t>(kMaxIrSensors))
    throw LineError(
        "'lit' must be a list of at most " + std::to_string(kMaxIrSensors) + " readings",
        record::Rule(ErrorCode::kRecordTooMany, "lit", "", "", kMaxIrSensors));
  // The length of "lit" sets the sensor count, and "dark" must then have the same length: 6 lit
  // and 5 dark readings are refused.
  s.ir_count = static_cast<int>(lit.size());
  const std::size_t n = lit.size();
  const std::vector<std::int64_t> lits = Integers(line, "lit", n, 0, 65535);
  const std::vector<std::int64_t> darks = Integers(line, "dark", n, 0, 65535);
  for (std::size_t i = 0; i < n; ++i) {
    s.ir_lit[i] = static_cast<std::uint16_t>(lits[i]);
    s.ir_dark[i] = static_cast<std::uint16_t>(darks[i]);
  }
  s.buttons = static_cast<std::uint32_t>(record::Int64(line, "buttons", 0, UINT32_MAX));
  return tick;
}

// `ticks` counts the tick lines read, tick 0 included, and `hash` covers their traces.
RobotRecordEnd ReadEnd(const json& line, std::int64_t ticks, std::uint64_t hash) {
  RobotRecordEnd end;
  const std::string outcome = record::Text(line, "outcome");
  std::string names;
  for (FirmwareOutcome o : kEndings) {
    if (outcome == OutcomeName(o)) end.outcome = o;
    // Gathers the accepted names for the error below, so the loop runs on after a match.
    names += (names.empty() ? "" : ", ") + std::string(OutcomeName(o));
  }
  if (end.outcome == FirmwareOutcome::kRunning)
    throw LineError("'outcome' names no way a run ends: '" + outcome + "'",
                    record::Rule(ErrorCode::kRecordNotOneOf, "outcome", outcome, names));
  // Even a run of 0 ticks needs its tick 0 line. The count is compared before the hash, so lines
  // missing at the end are reported as a wrong count and not as a changed record.
  end.ticks = record::Int64(line, "ticks", 0, INT64_MAX);
  // Tick 0 is the start: a run of N ticks has N + 1 lines.
  if (end.ticks + 1 != ticks)
    throw LineError(
        "the end counts " + std::to_string(end.ticks) + " ticks, the record holds " +
            std::to_string(ticks - 1),
        record::Rule(ErrorCode::kRecordCountDiffers, "ticks", "", "",
                     static_cast<long long>(end.ticks), static_cast<long long>(ticks - 1)));
  end.collisions = record::Int64(line, "collisions", 0, INT64_MAX);
  end.traceHash = Unsigned(line, "trace_hash", 16);
  if (end.traceHash != hash)
    throw LineError("the ticks hash to " + TraceHashText(hash) + ", not to the end's " +
                        TraceHashText(end.traceHash) + ": the record was changed",
                    record::Rule(ErrorCode::kRecordHashDiffers, "trace_hash", TraceHashText(hash),
                                 TraceHashText(end.traceHash)));
  return end;
}

}  // namespace

std::string TraceHashText(std::uint64_t hash) {
  // Sixteen digits and the closing null. The zero padding keeps the width fixed: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

// Writes the header at once, so it comes before any tick. Each call of the output gets one whole
// line with its newline.
RobotRecordWriter::RobotRecordWriter(Output out, const RobotRecordHead& head)
    : out_(std::move(out)) {
  json line = record::Header("robot", kRobotRecordVersion);
  line["width"] = head.width;
  line["height"] = head.height;
  line["goals"] = head.goals;
  line["robot"] = head.robot;
  line["firmware"] = head.firmware;
  line["seed"] = std::to_string(head.seed);
  line["cell_mm"] = head.cell_mm;
  line["walls"] = record::Hex(head.walls.data(), head.walls.size());
  out_(record::Dump(line) + '\n');
}

// Call once per tick in order from tick 0, as ReadTick accepts no gaps.
void RobotRecordWriter::Tick(const TraceRecord& t, const Actuators& drive) {
  const SensorReadings& s = t.sensors;
  // The JSON library writes a double with enough digits to read back the same value, which the
  // trace hash needs to match on reading. It writes NaN or infinity as null, which Number()
  // refuses.
  const json line = {{"type", "tick"},
                     {"t", t.tick},
                     {"x", t.x_mm},
                     {"y", t.y_mm},
                     {"h", t.heading_rad},
                     {"wl", t.left_wheel_rad_s},
                     {"wr", t.right_wheel_rad_s},
                     {"vl", drive.left_volts},
                     {"vr", drive.right_volts},
                     {"contact", t.contact},
                     {"enc", {s.left_encoder, s.right_encoder}},
                     {"gyro", s.gyro_z_dps},
                     {"lit", Counts(s.ir_lit, s.ir_count)},
                     {"dark", Counts(s.ir_dark, s.ir_count)},
                     {"buttons", s.buttons}};
  out_(line.dump() + '\n');
}

// Call last, with `ticks` one less than the number of Tick() calls, or ReadEnd refuses the record.
void RobotRecordWriter::End(const RobotRecordEnd& end) {
  const json line = {{"type", "end"},
                     {"outcome", OutcomeName(end.outcome)},
                     {"ticks", end.ticks},
                     {"collisions", end.collisions},
                     {"trace_hash", TraceHashText(end.traceHash)}};
  out_(line.dump() + '\n');
}

RobotRecordReadResult ReadRobotRecord(std::istream& in, const record::ReadLimits& limits) {
  RobotRecordReadResult result;
  RobotRecord r;
  TraceHash hash;
  const record::FrameResult frame = record::ReadLines(
      in, [&](const json& line) { ReadHeader(line, r.head); },
      [&](const json& line) {
        const std::string type = record::Text(line, "type");
        if (type == "tick") {
          // The size before the push is the tick number due: 0 for the first line.
          r.ticks.push_back(ReadTick(line, static_cast<std::int64_t>(r.ticks.size())));
          hash.Add(r.ticks.back().trace);
          return false;
        }
        if (type == "end") {
          r.end = ReadEnd(line, static_cast<std::int64_t>(r.ticks.size()), hash.value());
          return true;
        }
        throw LineError("unknown line type '" + type + "'",
                        record::Rule(ErrorCode::kRecordNotOneOf, "type", type, "tick, end"));
      },
      limits);
  // On failure the partly filled record is dropped and `result.record` stays empty.
  if (!frame.ok) {
    result.line = frame.line;
    result.error = frame.error;
    result.detail = frame.detail;
    return result;
  }
  result.record = std::move(r);
  return result;
}

RobotRecordReadResult LoadRobotRecord(const std::string& path) {
  // A function pointer carries no default arguments, so LoadLines has to pass the limits itself.
  return record::LoadLines(path, &ReadRobotRecord);
}

}  // namespace kelvaro::robot
