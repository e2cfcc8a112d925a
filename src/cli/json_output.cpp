// Writing nlohmann/json values in kelvaro-cli's layout.
#include "cli/json_output.h"

#include <set>

#include "maze/grid.h"

namespace kelvaro::cli {

namespace {

// Prints JSON on one line, spacing out object members through JsonLine and leaving other values to
// the library's compact dump.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string JsonLine(const Json& value) {
  // Only objects recurse; an array goes to Dump whole, so objects inside it stay compact:
  // [{"a":1,"b":2}].
  if (!value.is_object()) return Dump(value);
  std::string out = "{";
  for (const auto& [key, member] : value.items()) {
    if (out.size() > 1) out += ", ";
    out += Dump(key) + ": " + JsonLine(member);
  }
  return out + "}";
}

Json GoalsJson(std::span<const int32_t> goals) {
  std::set<int32_t> cells(goals.begin(), goals.end());
  Json list = Json::array();
  for (const int32_t cell : cells) list.push_back(Json::array({CellX(cell), CellY(cell)}));
  return list;
}

}  // namespace kelvaro::cli
