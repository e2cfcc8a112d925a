// JSON as kelvaro-cli prints it. Values are nlohmann/json's; an object is laid out on one line with
// ", " and ": " between its members, as the explore report has always been. Text that is not UTF-8
// (a file name in another encoding) has each bad byte replaced by U+FFFD, so the output stays JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace kelvaro::cli {

using Json = nlohmann::ordered_json;

// One line, no newline at the end; arrays without spaces: {"a": 1, "b": [1,2]}.
std::string JsonLine(const Json& value);

// Goal cells as [[x, y], ...]: each once, in cell-index order.
Json GoalsJson(std::span<const int32_t> goals);

}  // namespace kelvaro::cli
