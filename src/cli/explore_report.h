// The end-of-run report of kelvaro-cli explore, worded from the run's figures in the desktop
// program's own words: the caption and the text under it.
#pragma once

#include <string>

#include "run/exploration_run.h"

namespace kelvaro::cli {

// "探索終了" for a complete run, else "探索不能".
std::string ExploreCaption(const RunResult& r);

// The steps, and the shortest route's length and turns when there is one; empty for a run that
// was stopped.
std::string ExploreReport(const RunResult& r);

}  // namespace kelvaro::cli
