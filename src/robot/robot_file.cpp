// Reading robot files with toml++: each key against the table below, the outline and the sensors
// as arrays, on top of the preset the file names.
#include "robot/robot_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <sstream>

#include "files/small_file.h"

namespace kelvaro::robot {

namespace {

// One numeric key of a robot file: where it stands, the values it accepts and how it is stored.
// Values arrive as double whatever the field's type; setters of integer fields cast, relying on
// the checks in Number having passed first.
template <class T>
struct Key {
  const char* table;
  const char* name;
  double least;
  double most;
  bool aboveLeast;  // the least value itself is refused (a mass of 0, say)
  bool integer;
  void (*set)(T&, double);
};

using RobotKey = Key<RobotDescription>;
using IrKey = Key<IrSensor>;

// Far beyond any mouse, yet every product the dynamics form stays finite.
const RobotKey kRobotKeys[] = {
    {"body", "mass_g", 0, 1e4, true, false, [](RobotDescription& r, double v) { r.mass_g = v; }},
    {"body", "inertia_g_cm2", 0, 1e6, true, false,
     [](RobotDescription& r, double v) { r.inertia_g_cm2 = v; }},
    {"drive", "wheel_radius_mm", 0, 500, true, false,
     [](RobotDescription& r, double v) { r.wheel_radius_mm = v; }},
    {"drive", "track_mm", 0, 1000, true, false,
     [](RobotDescription& r, double v) { r.track_mm = v; }},
    {"drive", "gear_ratio", 0, 1000, true, false,
     [](RobotDescription& r, double v) { r.gear_ratio = v; }},
    {"drive", "friction", 0, 10, true, false,
     [](RobotDescription& r, double v) { r.friction = v; }},
    {"drive", "supply_v", 0, 100, true, false,
     [](RobotDescription& r, double v) { r.supply_v = v; }},
    {"motor", "torque_constant_mNm_A", 0, 1e4, true, false,
     [](RobotDescription& r, double v) { r.torque_constant_mNm_A = v; }},
    {"motor", "back_emf_mV_s_rad", 0, 1e4, true, false,
     [](RobotDescription& r, double v) { r.back_emf_mV_s_rad = v; }},
    {"motor", "resistance_ohm", 0, 1e4, true, false,
     [](RobotDescription& r, double v) { r.resistance_ohm = v; }},
    {"motor", "rotor_inertia_g_cm2", 0, 1e4, true, false,
     [](RobotDescription& r, double v) { r.rotor_inertia_g_cm2 = v; }},
    {"encoder", "counts_per_turn", 1, 1e6, false, true,
     [](RobotDescription& r, double v) { r.encoder_counts = static_cast<int>(v); }},
    {"gyro", "bias_dps", -1e4, 1e4, false, false,
     [](RobotDescription& r, double v) { r.gyro_bias_dps = v; }},
    {"gyro", "noise_dps", 0, 1e4, false, false,
     [](RobotDescription& r, double v) { r.gyro_noise_dps = v; }},
    {"maze", "cell_mm", 0, 1e4, true, false, [](RobotDescription& r, double v) { r.cell_mm = v; }},
    {"maze", "wall_mm", 0, 1e3, true, false, [](RobotDescription& r, double v) { r.wall_mm = v; }},
};

// The table column is "ir" throughout, matching what Sensors passes to Entry; the numbered prefix,
// such as ir[2], appears in errors alone. The least of 1 for rays rules out a sensor without a
// beam.
const IrKey kIrKeys[] = {
    {"ir", "x_mm", -1000, 1000, false, false, [](IrSensor& s, double v) { s.at.x = v; }},
    {"ir", "y_mm", -1000, 1000, false, false, [](IrSensor& s, double v) { s.at.y = v; }},
    {"ir", "angle_deg", -360, 360, false, false, [](IrSensor& s, double v) { s.angle_deg = v; }},
    {"ir", "rays", 1, 16, false, true, [](IrSensor& s, double v) { s.rays = static_cast<int>(v); }},
    {"ir", "spread_deg", 0, 180, false, false, [](IrSensor& s, double v) { s.spread_deg = v; }},
    {"ir", "gain", 0, 1e12, false, false, [](IrSensor& s, double v) { s.gain = v; }},
    {"ir", "range_mm", 0, 1e5, true, false, [](IrSensor& s, double v) { s.range_mm = v; }},
    {"ir", "saturation", 0, 65535, false, false, [](IrSensor& s, double v) { s.saturation = v; }},
    {"ir", "adc_bits", 1, 16, false, true,
     [](IrSensor& s, double v) { s.adc_bits = static_cast<int>(v); }},
    {"ir", "ambient", 0, 65535, false, false, [](IrSensor& s, double v) { s.ambient = v; }},
    {"ir", "noise", 0, 65535, false, false, [](IrSensor& s, double v) { s.noise = v; }},
};

constexpr std::size_t kMinOutlinePoints = 3;
constexpr std::size_t kMostOutlinePoints = 16;  // the world's kMaxOutlinePoints

// Default stream formatting keeps six significant digits, so 1234567 is reported as 1.23457e+06.
std::string Text(double x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

// The error's bounds are ints, while some limits are larger, and casting an out-of-range double is
// undefined. The gain limit of 1e12 is therefore reported as INT_MAX.
int IntBound(double x) { return static_cast<int>(std::clamp(x, double{INT_MIN}, double{INT_MAX})); }

// Checks parsed TOML and copies it into a description. The std::optional<Error> methods return
// nothing on success, and the first error ends the parse. The only state is the source's name,
// which goes into each error.
class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  // Takes line and column from the node, so callers pass the narrowest node at fault. Limits and
  // sizes are not set here; callers that have them add them to the returned error.
  Error Fail(ErrorCode code, const toml::node& node, const std::string& key,
             const std::string& value = "") const {
    Error e;
    e.code = code;
    e.path = name_;
    e.line = static_cast<int>(node.source().begin.line);
    e.column = static_cast<int>(node.source().begin.column);
    e.key = key;
    e.value = value;
    return e;
  }

  // A number for `key`, checked against its range.
  template <class T>
  std::optional<Error> Number(const Key<T>& k, const std::string& full, const toml::node& node,
                              T& into) const {
    if (!node.is_number()) return Fail(ErrorCode::kRobotNotNumber, node, full);
    // Goes by how the file wrote the value: rays = 8.0 is refused although it is whole. The
    // reverse is allowed, and an integer is accepted for a fractional key.
    if (k.integer && !node.is_integer())
      return Fail(ErrorCode::kRobotNotInteger, node, full, Text(*node.value<double>()));
    const double v = *node.value<double>();
    // Must come before the range test: every comparison with NaN is false, so NaN would pass as in
    // range.
    if (!std::isfinite(v)) return Fail(ErrorCode::kRobotNotFinite, node, full, Text(v));
    // Both ends are allowed unless aboveLeast is set: a gyro noise of 0 passes, a mass of 0 does
    // not.
    if (v < k.least || v > k.most || (k.aboveLeast && v == k.least)) {
      Error e = Fail(ErrorCode::kRobotOutOfRange, node, full, Text(v));
      e.min = IntBound(k.least);
      e.max = IntBound(k.most);
      return e;
    }
    k.set(into, v);
    return std::nullopt;
  }

  // One key of `table` (written `prefix`.key in errors).
  template <class T>
  std::optional<Error> Entry(std::span<const Key<T>> keys, const std::string& table,
                             const std::string& prefix, const std::string& key,
                             const toml::node& node, T& into) const {
    // Table and prefix differ for sensors, where the lookup uses "ir" and the message names
    // ir[0].gain. A key in an unknown table matches no row and is reported as an unknown key too.
    const std::string full = prefix + "." + key;
    for (const Key<T>& k : keys)
      if (table == k.table && key == k.name) return Number(k, full, node, into);
    return Fail(ErrorCode::kRobotUnknownKey, node, full);
  }

  // Points are gathered in a local vector and replace the old outline as a whole at the end, so an
  // error leaves `into` untouched.
  std::optional<Error> Outline(const toml::node& node, std::vector<BodyPoint>& into) const {
    const std::string key = "body.outline_mm";
    const toml::array* points = node.as_array();
    if (!points) return Fail(ErrorCode::kRobotOutlineNotPoint, node, key);
    if (points->size() < kMinOutlinePoints || points->size() > kMostOutlinePoints) {
      Error e = Fail(ErrorCode::kRobotOutlineSize, node, key);
      e.size = static_cast<long long>(points->size());
      e.min = static_cast<int>(kMinOutlinePoints);
      e.max = static_cast<int>(kMostOutlinePoints);
      return e;
    }
    std::vector<BodyPoint> outline;
    for (const toml::node& p : *points) {
      const toml::array* xy = p.as_array();
      if (!xy || xy->size() != 2) return Fail(ErrorCode::kRobotOutlineNotPoint, p, key);
      for (const toml::node& c : *xy) {
        // The fallback of 0 only keeps this read defined for a text or a table; the next line
        // refuses such a value before v is used.
        const double v = c.value<double>().value_or(0);
        if (!c.is_number()) return Fail(ErrorCode::kRobotNotNumber, c, key);
        if (!std::isfinite(v) || std::abs(v) > 1000) {
          Error e = Fail(ErrorCode::kRobotOutOfRange, c, key, Text(v));
          e.min = -1000;
          e.max = 1000;
          return e;
        }
      }
      outline.push_back({*(*xy)[0].value<double>(), *(*xy)[1].value<double>()});
    }
    // Convex: every corner turns the same way, and the outline encloses some area.
    int left = 0, right = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const BodyPoint& a = outline[i];
      const BodyPoint& b = outline[(i + 1) % outline.size()];
      const BodyPoint& c = outline[(i + 2) % outline.size()];
      // Cross product of two successive sides: positive for a left turn, negative for a right
      // turn, 0 when the three points are in line. The square (0, 0), (10, 0), (10, 10), (0, 10)
      // gives 100 at each corner, so left ends at 4.
      const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      left += turn > 0;
      right += turn < 0;
    }
    // A nonzero product means turns both ways. Points along a straight side count for neither and
    // are accepted, but points all on one line leave the sum at 0 and are refused.
    if (left * right != 0 || left + right < 3)
      return Fail(ErrorCode::kRobotOutlineNotConvex, node, key);
    into = std::move(outline);
    return std::nullopt;
  }

  // The file's list replaces the preset's sensors as a whole; nothing is merged by position. To
  // change one sensor, a file has to list them all.
  std::optional<Error> Sensors(const toml::node& node, std::vector<IrSensor>& into) const {
    const toml::array* list = node.as_array();
    if (!list || !list->is_array_of_tables()) return Fail(ErrorCode::kRobotNotTable, node, "ir");
    if (list->size() > static_cast<std::size_t>(kMaxIrSensors)) {
      Error e = Fail(ErrorCode::kRobotTooManySensors, node, "ir", std::to_string(list->size()));
      e.expected = kMaxIrSensors;
      return e;
    }
    std::vector<IrSensor> sensors;
    for (std::size_t i = 0; i < list->size(); ++i) {
      // A new sensor starts from IrSensor's own defaults, so keys left out do not fall back to the
      // preset's sensor.
      sensors.emplace_back();
      const std::string prefix = "ir[" + std::to_string(i) + "]";
      for (auto&& [k, value] : *(*list)[i].as_table())
        if (auto e =
                Entry<IrSensor>(kIrKeys, "ir", prefix, std::string(k.str()), value, sensors.back()))
          return e;
    }
    // Reached once every table has passed, so a bad sensor never leaves a half-filled list behind.
    into = std::move(sensors);
    return std::nullopt;
  }

  // Overlays the file on `robot`, which comes by value: keys the file leaves out keep the preset's
  // values, and a failure cannot spoil the caller's copy.
  Result<RobotDescription> Parse(const toml::table& root, RobotDescription robot) const {
    for (auto&& [k, node] : root) {
      const std::string key(k.str());
      // ParseRobot has resolved the preset before calling this. PresetRobot does not look at the
      // key at all, so presets do not build on one another.
      if (key == "preset") continue;
      if (key == "name") {
        if (!node.is_string()) return Fail(ErrorCode::kRobotNotText, node, key);
        robot.name = *node.value<std::string>();
      } else if (key == "ir") {
        if (auto e = Sensors(node, robot.ir)) return *e;
      } else if (const toml::table* t = node.as_table()) {
        for (auto&& [k2, inner] : *t) {
          const std::string key2(k2.str());
          // The outline is an array and has no row in kRobotKeys, so it has to be caught before
          // Entry, which would call it unknown.
          if (key == "body" && key2 == "outline_mm") {
            if (auto e = Outline(inner, robot.outline)) return *e;
          } else if (auto e = Entry<RobotDescription>(kRobotKeys, key, key, key2, inner, robot)) {
            return *e;
          }
        }
      } else {
        // Any other top-level key has to be a table; a bare value there is refused under its own
        // name.
        return Fail(ErrorCode::kRobotUnknownKey, node, key);
      }
    }
    const double cell = robot.cell_mm.value_or(1e300), wall = robot.wall_mm.value_or(0);
    // Checked after the loop because the two values may come in either order, or one from the
    // preset and one from the file. With just one set, the other depends on the maze's size, which
    // is not known here. Equal values are refused as well.
    if (robot.cell_mm && robot.wall_mm && wall >= cell) {
      const toml::node* w = root.at_path("maze.wall_mm").node();
      // The wall may have come from the preset, leaving no such node in this file; the error then
      // points at the root table.
      return Fail(ErrorCode::kRobotWallNotThinner, w ? *w : root, "maze.wall_mm", Text(wall));
    }
    return robot;
  }

 private:
  std::string name_;
};

// toml++ reports syntax errors by throwing. Turning them into an Error here lets the callers
// handle them like any other failure.
Result<toml::table> ParseToml(const std::string& text, const std::string& name) {
  try {
    return toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    Error detail;
    detail.code = ErrorCode::kRobotSyntax;
    detail.path = name;
    detail.line = static_cast<int>(e.source().begin.line);
    detail.column = static_cast<int>(e.source().begin.column);
    detail.value = std::string(e.description());
    return detail;
  }
}

}  // namespace

// Presets are robot files in text form and go through the same checks, laid over
// RobotDescription's defaults. An unknown name gives an error without path or line, as there is no
// file to point into.
Result<RobotDescription> PresetRobot(std::string_view name) {
  const std::optional<std::string_view> text = PresetText(name);
  if (!text) {
    Error e;
    e.code = ErrorCode::kRobotBadPreset;
    e.key = "preset";
    e.value = std::string(name);
    return e;
  }
  // The preset's name stands in for a path in errors about its text.
  const std::string source(name);
  Result<toml::table> root = ParseToml(std::string(*text), source);
  if (!root) return root.error();
  return Parser(source).Parse(*root, RobotDescription{});
}

// The preset has to be built first, since Parse overwrites its fields with the file's. A file that
// names none is based on "classic".
Result<RobotDescription> ParseRobot(const std::string& text, const std::string& name) {
  Result<toml::table> root = ParseToml(text, name);
  if (!root) return root.error();
  const Parser parser(name);
  std::string preset = "classic";
  if (const toml::node* p = root->get("preset")) {
    if (!p->is_string()) return parser.Fail(ErrorCode::kRobotNotText, *p, "preset");
    preset = *p->value<std::string>();
    // PresetRobot would refuse the name too, but without the key's line and column in the file.
    if (!PresetText(preset)) return parser.Fail(ErrorCode::kRobotBadPreset, *p, "preset", preset);
  }
  Result<RobotDescription> base = PresetRobot(preset);
  if (!base) return base.error();
  return parser.Parse(*root, *base);
}

// The size limit is handed to the reader, and a failed read returns its error unchanged. The path
// doubles as the name in parse errors.
Result<RobotDescription> ReadRobotFile(const std::string& path) {
  SmallFileOptions options;
  options.limit = kMaxRobotFileSize;
  const Result<SmallFile> read = ReadSmallFile(path, options);
  if (!read) return read.error();
  return ParseRobot(std::string(read->bytes.begin(), read->bytes.end()), path);
}

// Preset names win: a file with the same name as a preset is not opened when given by that bare
// name.
Result<RobotDescription> LoadRobot(const std::string& presetOrPath) {
  if (PresetText(presetOrPath)) return PresetRobot(presetOrPath);
  return ReadRobotFile(presetOrPath);
}

}  // namespace kelvaro::robot
