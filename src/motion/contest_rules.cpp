// The rule presets and reading rules files with toml++.
#include "motion/contest_rules.h"

#include <toml++/toml.h>

#include <cmath>
#include <sstream>

#include "motion/settings_text.h"

namespace kelvaro::motion {

namespace {

// toml++ counts source lines from 1 and leaves 0 on a node with no position, so 0 drops the line
// part.
std::string At(const std::string& file, const toml::node& node) {
  const auto line = node.source().begin.line;
  return line ? file + ":" + std::to_string(line) : file;
}

// A stream's default format gives six significant digits without trailing zeros: 0.5 stays "0.5",
// while the bound 1e6 reads "1e+06".
std::string NumberText(double x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

// The file's name without folders and extension, for rules that do not name themselves.
std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  // Only the last extension goes, so "rules/club.v2.toml" gives "club.v2". A dot in first place is
  // kept, since cutting there would leave an empty name.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

// One row per floating-point key. The member pointer lets a single loop in Parse check and store
// them all, so a new key of this kind needs only a row here and a field in ContestRules.
struct NumberKey {
  const char* name;
  double least;
  double most;  // far beyond any contest, yet every score stays finite
  double ContestRules::*field;
};

constexpr NumberKey kNumberKeys[] = {
    {"time_limit_s", 1, 1e6, &ContestRules::timeLimit},
    {"clock_weight", 0, 1000, &ContestRules::clockWeight},
    {"touch_penalty_s", 0, 1e6, &ContestRules::touchPenalty},
};
constexpr int kMostRuns = 1000;

}  // namespace

// The presets are positional: name, time limit, runs, clock weight, touch penalty, crash as touch.
// Reordering the fields of ContestRules would silently change them.
ContestRules AllJapanRules() { return {"alljapan", 600, 5, 0, 0, true}; }
ContestRules ApecRules() { return {"apec", 420, 5, 1.0 / 30, 2, true}; }
ContestRules UkRules() { return {"uk", 600, 5, 0, 3, true}; }

std::optional<ContestRules> PresetRules(std::string_view name) {
  // The match is exact and case-sensitive, so "UK" is no preset.
  for (const ContestRules& r : {AllJapanRules(), ApecRules(), UkRules()})
    if (r.name == name) return r;
  return std::nullopt;
}

// Kept by hand in step with the names inside the three preset functions; PresetRules does not
// consult this list.
std::vector<std::string> PresetRuleNames() { return {"alljapan", "apec", "uk"}; }

RulesFile::Result RulesFile::Read(const std::string& path) {
  const SettingsText read = ReadSettingsText(path, kMaxFileSize);
  if (!read.text) return {std::nullopt, read.error, read.detail};
  return Parse(*read.text, path);
}

// Starts from the alljapan values and overwrites them key by key. The first problem ends the
// parse, and rules are returned only when every key passed.
RulesFile::Result RulesFile::Parse(const std::string& text, const std::string& name) {
  toml::table root;
  try {
    root = toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    Error detail = SettingsProblem(ErrorCode::kProfileSyntax, name, static_cast<int>(where.line),
                                   "", e.description());
    detail.column = static_cast<int>(where.column);
    return {std::nullopt,
            name + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                std::string(e.description()),
            detail};
  }
  ContestRules rules = AllJapanRules();
  rules.name = Stem(name);
  // Builds the message and the structured detail from the same node, so both point at the same
  // line.
  const auto fail = [&](const toml::node& node, const std::string& message, ErrorCode code,
                        const std::string& key, const std::string& value = {}) {
    return Result{
        std::nullopt, At(name, node) + ": " + message,
        SettingsProblem(code, name, static_cast<int>(node.source().begin.line), key, value)};
  };
  // A toml++ table iterates in key order, not file order, so of two bad keys the alphabetically
  // first is reported.
  for (auto&& [k, node] : root) {
    const std::string key(k.str());
    if (key == "name") {
      if (!node.is_string())
        return fail(node, "key 'name' must be a text", ErrorCode::kProfileNotText, key);
      rules.name = *node.value<std::string>();
      continue;
    }
    if (key == "crash_is_touch") {
      if (!node.is_boolean()) {
        return fail(node, "key 'crash_is_touch' must be true or false", ErrorCode::kRulesNotBoolean,
                    key);
      }
      rules.crashIsTouch = *node.value<bool>();
      continue;
    }
    if (key == "runs") {
      // value_exact does no conversion: 5 is taken, 5.0 is refused.
      const auto n = node.value_exact<int64_t>();
      if (!n) {
        return fail(node, "key 'runs' must be a whole number", ErrorCode::kRulesNotInteger, key);
      }
      // Compared as 64-bit, before the cast below, so a huge number cannot wrap into the range.
      if (*n < 1 || *n > kMostRuns) {
        Result r = fail(node,
                        "key 'runs' must be from 1 to " + std::to_string(kMostRuns) + ", not " +
                            std::to_string(*n),
                        ErrorCode::kProfileOutOfRange, key, std::to_string(*n));
        r.detail.min = 1;
        r.detail.max = kMostRuns;
        return r;
      }
      rules.runs = static_cast<int>(*n);
      continue;
    }
    const NumberKey* number = nullptr;
    for (const NumberKey& n : kNumberKeys)
      if (key == n.name) number = &n;
    if (!number) return fail(node, "unknown key '" + key + "'", ErrorCode::kProfileUnknownKey, key);
    // Integers count as numbers too, so "time_limit_s = 600" needs no decimal point.
    if (!node.is_number()) {
      return fail(node, "key '" + key + "' must be a number", ErrorCode::kProfileNotNumber, key);
    }
    const double v = node.value<double>().value_or(0);
    // TOML allows inf and nan. The finite test is needed because both comparisons are false for
    // nan, which would otherwise pass as in range.
    if (!std::isfinite(v) || v < number->least || v > number->most) {
      Result r =
          fail(node,
               "key '" + key + "' must be from " + NumberText(number->least) + " to " +
                   NumberText(number->most) + ", not " + NumberText(v),
               std::isfinite(v) ? ErrorCode::kProfileOutOfRange : ErrorCode::kProfileNotFinite, key,
               NumberText(v));
      // The bounds in kNumberKeys are whole numbers, so these casts lose nothing.
      r.detail.min = static_cast<int>(number->least);
      r.detail.max = static_cast<int>(number->most);
      return r;
    }
    rules.*number->field = v;
  }
  return {rules, {}, {}};
}

RulesFile::Result ChooseRules(const std::string& nameOrPath) {
  // A preset name wins over a file of the same name; "./uk" still reaches a file called uk.
  if (auto preset = PresetRules(nameOrPath)) return {preset, {}, {}};
  return RulesFile::Read(nameOrPath);
}

}  // namespace kelvaro::motion
