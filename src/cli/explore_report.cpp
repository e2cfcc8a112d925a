// Wording the exploration's figures for the command line.
#include "cli/explore_report.h"

namespace kelvaro::cli {

std::string ExploreCaption(const RunResult& r) {
  return r.outcome == RunResult::kComplete ? "探索終了" : "探索不能";
}

std::string ExploreReport(const RunResult& r) {
  const std::string steps = "探索歩数 " + std::to_string(r.steps) + "歩";
  if (r.outcome == RunResult::kNoRoute) return steps;
  if (r.outcome != RunResult::kComplete || !r.hasRoute) return "";
  return steps + "\n\n最短経路 " + std::to_string(r.routeLength) + "歩" + std::to_string(r.turns) +
         "折";
}

}  // namespace kelvaro::cli
