// Wording the exploration's figures for the command line.
#include "cli/explore_report.h"

#include "run/run_record_file.h"

namespace kelvaro::cli {

std::string ExploreCaption(const RunResult& r) {
  return r.outcome == RunResult::kComplete ? "探索終了" : "探索不能";
}

std::string ExploreReport(const RunResult& r) { return EndReport(EndOfRun(r)); }

}  // namespace kelvaro::cli
