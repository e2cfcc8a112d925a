// The work of kelvaro-cli batch: which mazes, which configurations, which slice of their product,
// and the runs themselves on worker threads with one engine each. No output here.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_common.h"
#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "run/exploration_run.h"

namespace kelvaro::cli {

struct BatchConfig {
  int algorithm = 0;
  int turnCost = 0;
};

// A maze of the batch as explore would set it up, or the reason it cannot be run.
struct BatchMaze {
  std::string path;
  bool readable = false;
  std::string error;
  WallMap walls{};
  MazeSetup values;
  // Set for a maze made in memory: makes it when its slice runs, in place of reading `path`.
  std::function<BatchMaze()> make;
};

enum class RowOutcome { kComplete, kNoRoute, kAborted, kUnreadable };

struct BatchRow {
  size_t maze = 0;  // index into the batch's maze list
  BatchConfig config;
  RowOutcome outcome = RowOutcome::kUnreadable;
  int steps = 0;
  int routeLength = 0;
  int turns = 0;
  std::optional<int> firstGoalSteps;  // cells moved when the mouse first stood on a goal cell
  int quarterTurns = 0;               // turns made while exploring, a reversal counting two
  // Contest times under the maze's motion profile, for every run that ran; no value where there
  // is no route.
  double searchTime = 0;
  std::optional<double> fastRun;          // along walls, over the walls the mouse knows
  std::optional<double> fastRunDiagonal;  // with diagonals (never slower than along walls)
  std::optional<double> bestPossible;     // with diagonals over the true maze
  // The contest sheet of the run under the batch's rules.
  std::optional<double> contestScore;  // its best score
  std::optional<double> bestRun;       // the time of its best run
  int contestRuns = 0;
};

const char* RowOutcomeName(RowOutcome outcome);

// A path of the batch, and why it cannot be run when that is known before reading it.
struct MazePath {
  std::string path;
  std::string problem;  // empty: read it
};

// Files stay as given; a folder gives the .maz and .txt files below it (any letter case), each
// folder's list sorted by path. Below a folder, a subfolder that cannot be read and a link that
// leads nowhere or round in a loop come with their problem, to be reported with the mazes. Links
// to folders are not followed. Throws UsageError for a folder that holds none of these.
std::vector<MazePath> ExpandMazePaths(const std::vector<std::string>& paths);

// Reads one maze and chooses its size and goals as explore does without options.
BatchMaze PrepareMaze(const std::string& path);

// Every algorithm in the order given, and for each every turn-cost mode.
std::vector<BatchConfig> Configurations(const std::vector<int>& algorithms,
                                        const std::vector<int>& turnCosts);

// Work item k is maze k / configurations, configuration k % configurations.
struct WorkSlice {
  size_t begin = 0;
  size_t end = 0;
};

// The `index`-th (1-based) of `count` contiguous slices of `total` items, sizes differing by one
// at most.
WorkSlice ShardSlice(size_t total, int index, int count);

// What a batch throws when a run fails: the maze and configuration, and why.
std::runtime_error RunFailure(const std::string& path, const BatchConfig& config,
                              const std::exception& why);

// Does work item `item` on a worker's own engine.
using ItemWork = std::function<void(Explorer& explorer, size_t item)>;

// The one worker pool of the batches: calls `work` once for each item of `slice`, on `jobs`
// threads, until every item is done or `stop` (when set) says so; returns the number done.
// `progress`, when set, is called on the calling thread with the number done, a few times a second
// and once at the end. The first exception `work` throws stops the work and is thrown again here
// once every worker has ended; when no thread can be started, the calling thread does the work.
size_t RunWorkers(WorkSlice slice, int jobs, const ItemWork& work,
                  const std::function<void(size_t done)>& progress,
                  const std::function<bool()>& stop = {});

// Passes rows on in item order while they finish in any order, holding only those that finish
// ahead of an unfinished one: how a batch writes its rows as it goes, so that an interrupted
// batch keeps what it did. Finished() may be called from any thread; `write` runs under a lock.
template <class Row>
class InOrder {
 public:
  InOrder(size_t first, std::function<void(const Row&)> write)
      : next_(first), write_(std::move(write)) {}
  void Finished(size_t item, const Row& row) {
    const std::lock_guard lock(mutex_);
    if (item != next_) {
      held_.emplace(item, row);
      return;
    }
    write_(row);
    ++next_;
    for (auto it = held_.begin(); it != held_.end() && it->first == next_; ++next_) {
      write_(it->second);
      it = held_.erase(it);
    }
  }
  size_t Held() const {
    const std::lock_guard lock(mutex_);
    return held_.size();
  }

 private:
  mutable std::mutex mutex_;
  size_t next_;
  std::map<size_t, Row> held_;
  std::function<void(const Row&)> write_;
};

// Called on a worker's thread as each item's row is done.
template <class Row>
using RowDone = std::function<void(size_t item, const Row& row)>;

}  // namespace kelvaro::cli
