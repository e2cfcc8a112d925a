// Reading motion profile files with toml++ and checking every key against the model's fields.
#include "motion/profile_file.h"

#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <sstream>

#include "motion/settings_text.h"

namespace kelvaro::motion {

namespace {

// Turns a profile's TOML text into a checked list of overrides and lays them over a preset once a
// maze size is known. Each row of the key table ties a file key to one model field through member
// pointers, with its unit factor and range; exactly one of `top`, `straight`, `turn` and `search`
// is set, and `straightOf` goes with `straight`. Read hands the text to Parse, which keeps
// accepted values as row index and model value. Parse and Apply both write them through Field, so
// the speeds are tried on the same fields that Apply later sets.
struct Key {
  const char* table;  // "" for the top level
  const char* name;
  double scale;  // file unit to model unit
  double least;  // the range a value may take, in file units: far beyond any mouse, yet every
  double most;   // square and product the model forms stays finite
  double MotionProfile::*top;
  double StraightModel::*straight;
  StraightModel MotionProfile::*straightOf;
  double TurnTimes::*turn;
  double SearchModel::*search;
};

// The file gives times in milliseconds, the model works in seconds: 257 becomes 0.257.
constexpr double kMs = 0.001;
// The ranges of the keys, in the file's units (README lists them with the keys).
constexpr double kCellLeast = 10, kCellMost = 1000;                    // mm
// The floor of 1 bounds the search drive, which divides cell size by speed: at most 1000 mm / 1
// mm/s = 1000 s a cell.
constexpr double kSpeedLeast = 1, kSpeedMost = 50000;                  // mm/s
constexpr double kAccelerationLeast = 1, kAccelerationMost = 1000000;  // mm/s²
constexpr double kTimeLeast = 1, kTimeMost = 60000;                    // ms

// Rows are found by table and name together, so `top_speed_mm_s` can stand under both `along` and
// `diagonal`. The row's index is what ProfileFile stores for a value.
const std::array kKeys = {
    Key{"", "cell_mm", 1, kCellLeast, kCellMost, &MotionProfile::cellSize, nullptr, nullptr,
        nullptr, nullptr},
    Key{"", "start_speed_mm_s", 1, kSpeedLeast, kSpeedMost, &MotionProfile::startSpeed, nullptr,
        nullptr, nullptr, nullptr},
    Key{"along", "acceleration_mm_s2", 1, kAccelerationLeast, kAccelerationMost, nullptr,
        &StraightModel::acceleration, &MotionProfile::along, nullptr, nullptr},
    Key{"along", "top_speed_mm_s", 1, kSpeedLeast, kSpeedMost, nullptr, &StraightModel::topSpeed,
        &MotionProfile::along, nullptr, nullptr},
    Key{"diagonal", "acceleration_mm_s2", 1, kAccelerationLeast, kAccelerationMost, nullptr,
        &StraightModel::acceleration, &MotionProfile::diagonal, nullptr, nullptr},
    Key{"diagonal", "top_speed_mm_s", 1, kSpeedLeast, kSpeedMost, nullptr, &StraightModel::topSpeed,
        &MotionProfile::diagonal, nullptr, nullptr},
    Key{"turn_ms", "f45", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::f45,
        nullptr},
    Key{"turn_ms", "f90", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::f90,
        nullptr},
    Key{"turn_ms", "f135", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::f135,
        nullptr},
    Key{"turn_ms", "f180", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::f180,
        nullptr},
    Key{"turn_ms", "fv90", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::fv90,
        nullptr},
    Key{"turn_ms", "fs90", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, &TurnTimes::fs90,
        nullptr},
    Key{"search", "speed_mm_s", 1, kSpeedLeast, kSpeedMost, nullptr, nullptr, nullptr, nullptr,
        &SearchModel::speed},
    Key{"search", "turn90_ms", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, nullptr,
        &SearchModel::turn90},
    Key{"search", "about_turn_ms", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr, nullptr,
        &SearchModel::aboutTurn},
    Key{"search", "start_from_rest_ms", kMs, kTimeLeast, kTimeMost, nullptr, nullptr, nullptr,
        nullptr, &SearchModel::startFromRest},
};

// The last return takes `search` without a test, so a row must set one of the four pointers. For a
// straight, `straightOf` first picks along or diagonal, then `straight` picks the field in it.
double& Field(MotionProfile& p, const Key& k) {
  if (k.top) return p.*k.top;
  if (k.straight) return p.*k.straightOf.*k.straight;
  if (k.turn) return p.turns.*k.turn;
  return p.search.*k.search;
}

std::string FullName(const std::string& table, const std::string& key) {
  return table.empty() ? key : table + "." + key;
}

std::string At(const std::string& file, const toml::node& node) {
  const auto line = node.source().begin.line;
  return line ? file + ":" + std::to_string(line) : file;
}

// Straights need a top speed no lower than the speed they are entered at: the key that is not.
std::string CheckSpeeds(const MotionProfile& p) {
  // Equal speeds pass. When both tops are too low, the along key is the one reported.
  if (p.along.topSpeed < p.startSpeed) return "along.top_speed_mm_s";
  if (p.diagonal.topSpeed < p.startSpeed) return "diagonal.top_speed_mm_s";
  return {};
}

}  // namespace

// The path doubles as the name in Parse's messages; a reading error is passed on without parsing.
ProfileFile::Result ProfileFile::Read(const std::string& path) {
  const SettingsText read = ReadSettingsText(path, kMaxFileSize);
  if (!read.text) return {std::nullopt, read.error, read.detail};
  return Parse(*read.text, path);
}

ProfileFile::Result ProfileFile::Parse(const std::string& text, const std::string& name) {
  toml::table root;
  try {
    root = toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    Error detail = SettingsProblem(ErrorCode::kProfileSyntax, name, static_cast<int>(where.line),
                                   "", std::string(e.description()));
    // SettingsProblem takes no column, so it is filled in afterwards.
    detail.column = static_cast<int>(where.column);
    return {std::nullopt,
            name + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                std::string(e.description()),
            detail};
  }
  // Filled while the keys are walked; the first problem returns a Result with no file, so a
  // half-filled profile never gets out.
  ProfileFile file;
  auto fail = [&](const toml::node& node, const std::string& message, ErrorCode code,
                  const std::string& key, const std::string& value = "") {
    return Result{
        std::nullopt, At(name, node) + ": " + message,
        SettingsProblem(code, name, static_cast<int>(node.source().begin.line), key, value)};
  };
  // Stores one numeric key. An empty optional means it was accepted, a Result is the error to
  // return.
  auto number = [&](const std::string& table, const std::string& key,
                    const toml::node& node) -> std::optional<Result> {
    for (size_t i = 0; i < kKeys.size(); ++i) {
      if (table != kKeys[i].table || key != kKeys[i].name) continue;
      const std::string full = FullName(table, key);
      if (!node.is_number())
        return fail(node, "key '" + full + "' must be a number", ErrorCode::kProfileNotNumber,
                    full);
      const double v = node.value<double>().value_or(0);
      const auto text = [](double x) {
        std::ostringstream out;
        out << x;
        return out.str();
      };
      // TOML has inf and nan literals. This test comes first because every comparison with nan is
      // false, so the range test alone would let it through.
      if (!std::isfinite(v)) {
        return fail(node, "key '" + full + "' must be finite, not " + text(v),
                    ErrorCode::kProfileNotFinite, full, text(v));
      }
      // The range test would refuse these too, since each minimum is at least 1; testing here
      // gives them their own error code.
      if (!(v > 0)) {
        return fail(node, "key '" + full + "' must be greater than 0, not " + text(v),
                    ErrorCode::kProfileNotPositive, full, text(v));
      }
      // Both ends are allowed: cell_mm = 10 passes, 9.9 does not. The check runs before scaling,
      // so the message speaks in the file's units.
      if (v < kKeys[i].least || v > kKeys[i].most) {
        Result r = fail(node,
                        "key '" + full + "' must be from " + text(kKeys[i].least) + " to " +
                            text(kKeys[i].most) + ", not " + text(v),
                        ErrorCode::kProfileOutOfRange, full, text(v));
        r.detail.min = static_cast<int>(kKeys[i].least);
        r.detail.max = static_cast<int>(kKeys[i].most);
        return r;
      }
      // `f45 = 257` in [turn_ms] is stored as index 6 with 0.257.
      file.values_.emplace_back(static_cast<int>(i), v * kKeys[i].scale);
      return std::nullopt;
    }
    return fail(node, "unknown key '" + FullName(table, key) + "'", ErrorCode::kProfileUnknownKey,
                FullName(table, key));
  };

  // A toml++ table iterates in key order, so with several errors the one reported need not be the
  // first in the file.
  for (auto&& [k, node] : root) {
    const std::string key(k.str());
    if (key == "preset" || key == "name") {
      if (!node.is_string())
        return fail(node, "key '" + key + "' must be a text", ErrorCode::kProfileNotText, key);
      const std::string v = *node.value<std::string>();
      if (key == "name") {
        file.name_ = v;
      } else if (v == "half-size" || v == "classic") {
        file.preset_ = v;
      } else {
        return fail(node, "key 'preset' must be \"half-size\" or \"classic\", not \"" + v + "\"",
                    ErrorCode::kProfileBadPreset, key, v);
      }
    } else if (const toml::table* t = node.as_table()) {
      // Tables go one level deep; a table inside a table reaches `number` as a plain node and is
      // refused there.
      for (auto&& [k2, inner] : *t) {
        if (auto error = number(key, std::string(k2.str()), inner)) return *error;
      }
    } else if (auto error = number("", key, node)) {
      return *error;
    }
  }
  // The speeds must fit together on every preset the file may be applied to.
  for (const char* preset : {"half-size", "classic"}) {
    // A named preset is the only one tried. Without one both are, because the maze size decides
    // later in Apply.
    if (file.preset_ && *file.preset_ != preset) continue;
    MotionProfile p = std::string(preset) == "classic" ? ClassicProfile() : HalfSizeProfile();
    // All values go in before the check, since each speed may come from the file or the preset.
    // With start 1300, along top 1500 and diagonal top 1200, the diagonal key is reported.
    for (const auto& [i, v] : file.values_) Field(p, kKeys[i]) = v;
    if (std::string key = CheckSpeeds(p); !key.empty()) {
      return {std::nullopt,
              name + ": " + key + " is below start_speed_mm_s (on the " + p.name + " preset)",
              SettingsProblem(ErrorCode::kProfileTopBelowStart, name, 0, key, p.name)};
    }
  }
  return {file, {}, {}};
}

MotionProfile ProfileFile::Apply(int width, int height) const {
  MotionProfile p = !preset_                ? DefaultProfileFor(width, height)
                    : *preset_ == "classic" ? ClassicProfile()
                                            : HalfSizeProfile();
  // TOML forbids duplicate keys, so each row occurs at most once and the order of writing does not
  // matter.
  for (const auto& [i, v] : values_) Field(p, kKeys[i]) = v;
  if (name_) p.name = *name_;
  return p;
}

}  // namespace kelvaro::motion
