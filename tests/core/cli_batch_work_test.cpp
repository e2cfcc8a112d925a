// The batches' worker pool and summary on their own: each item done once, a stop heeded, an item
// that throws reaches the calling thread instead of ending the program, and rows of a
// configuration nobody listed are still summarised; rows handed on in order as they finish.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batch_programs.h"
#include "cli/batch_report.h"
#include "cli/batch_run.h"

namespace kelvaro {
namespace {

using cli::BatchConfig;
using cli::BatchRow;
using cli::RowOutcome;

// Runs four combinations, one or three jobs each with and without a progress callback. The handler
// catches only std::runtime_error, so an error of an unrelated type leaves the test body and fails
// the test.
TEST(CliBatchWork, AnItemThatThrowsIsCarriedToTheCallingThread) {
  for (const int jobs : {1, 3}) {
    for (const bool withProgress : {false, true}) {
      // Atomic because with three jobs several workers raise it at once.
      std::atomic<int> runs{0};
      const cli::ItemWork work = [&](cli::Explorer&, size_t item) {
        ++runs;
        if (item == 7) throw std::runtime_error("item 7 broke");
      };
      // Left empty when withProgress is false. Calling an empty std::function throws
      // std::bad_function_call, which the handler below does not catch, so this pass also checks
      // that RunWorkers copes without a callback.
      std::function<void(size_t)> progress;
      if (withProgress) progress = [](size_t) {};
      try {
        cli::RunWorkers({0, 40}, jobs, work, progress);
        // ADD_FAILURE records the failure without leaving the test, so the remaining combinations
        // still run.
        ADD_FAILURE() << "no error with " << jobs << " jobs";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "item 7 broke") << jobs << " jobs";
      }
      // A floor, not an exact count: items 0 to 7 make eight, and with three jobs others may have
      // started before the error stops the pool.
      EXPECT_GE(runs, 8) << jobs << " jobs";
    }
  }
}

TEST(CliBatchWork, EveryItemOfTheSliceIsDoneOnceAndProgressEndsAtTheCount) {
  for (const int jobs : {1, 4}) {
    // Thirty counters for a slice of twenty leave room on both sides, so an item below 5 or from
    // 25 to 29 shows up as a wrong count. An item of 30 or more makes at() throw.
    std::array<std::atomic<int>, 30> times{};
    size_t lastProgress = 0;
    // The slice is half open: items 5 and 24 run, 4 and 25 do not, and 25 - 5 gives the 20
    // expected below.
    const size_t done = cli::RunWorkers(
        {5, 25}, jobs, [&](cli::Explorer&, size_t item) { ++times.at(item); },
        [&](size_t n) { lastProgress = n; });
    EXPECT_EQ(done, 20u) << jobs << " jobs";
    EXPECT_EQ(lastProgress, 20u) << jobs << " jobs";
    for (size_t item = 0; item < times.size(); ++item)
      EXPECT_EQ(times[item], item >= 5 && item < 25 ? 1 : 0) << "item " << item;
  }
}

TEST(CliBatchWork, StopEndsTheWorkBeforeTheSliceIsDone) {
  for (const int jobs : {1, 3}) {
    std::atomic<size_t> runs{0};
    size_t lastProgress = 0;
    // The stop condition reads the counter that the items raise, so it turns true once ten have
    // begun. Items already under way may still add to that, hence a range for done instead of
    // exactly 10.
    const size_t done = cli::RunWorkers(
        {0, 100}, jobs, [&](cli::Explorer&, size_t) { ++runs; },
        [&](size_t n) { lastProgress = n; }, [&] { return runs >= 10; });
    EXPECT_GE(done, 10u) << jobs << " jobs";
    EXPECT_LT(done, 100u) << jobs << " jobs";
    // An item that has begun is finished and counted even when the stop comes meanwhile.
    EXPECT_EQ(done, runs) << jobs << " jobs";
    EXPECT_EQ(lastProgress, done) << jobs << " jobs";
  }
}

// Rows that finish out of order are written in order, each as soon as those before it are.
TEST(CliBatchWork, RowsArePassedOnInOrderAsSoonAsTheyCan) {
  std::vector<int> written;
  cli::InOrder<int> rows(10, [&](const int& row) { written.push_back(row); });
  // Item 12 comes first and waits. Item 10 is the one expected and goes straight out, but 12 still
  // lacks 11. Item 13 joins it, so two are held, and 11 then releases 11, 12 and 13 in one call.
  // Item 14 shows that nothing lingers after that.
  const struct {
    size_t item;
    std::vector<int> writtenAfter;
    size_t held;
  } steps[] = {
      {12, {}, 1},
      {10, {10}, 1},
      {13, {10}, 2},
      {11, {10, 11, 12, 13}, 0},
      {14, {10, 11, 12, 13, 14}, 0},
  };
  for (const auto& s : steps) {
    rows.Finished(s.item, static_cast<int>(s.item));
    EXPECT_EQ(written, s.writtenAfter) << "after item " << s.item;
    EXPECT_EQ(rows.Held(), s.held) << "after item " << s.item;
  }
}

// Each batch row is handed on once, in order, for any number of jobs.
TEST(CliBatchWork, ProgramBatchHandsOnEveryRowInOrder) {
  // Four mazes times two entries give items 0 to 7, numbered maze * 2 + entry, so item 5 is maze 2
  // with entry 1.
  std::vector<cli::BatchMaze> mazes(4);
  for (size_t m = 0; m < mazes.size(); ++m) mazes[m].error = "maze " + std::to_string(m);
  const std::vector<cli::BatchEntry> entries = cli::BatchEntries({}, {{0, 0}, {1, 0}});
  for (const int jobs : {1, 3}) {
    std::vector<size_t> order;
    // The first number must match the start of the slice below. With 0 here, each row would be
    // held for an item that is never run, and order would stay empty.
    cli::InOrder<cli::ProgramRow> inOrder(
        1, [&](const cli::ProgramRow& row) { order.push_back(row.maze * 2 + row.entry); });
    cli::RunProgramBatch(
        mazes, entries, {1, 8}, jobs, {}, {}, {},
        [&](size_t item, const cli::ProgramRow& row) { inOrder.Finished(item, row); });
    EXPECT_EQ(order, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7})) << jobs << " jobs";
  }
}

TEST(CliBatchWork, RunsThatCouldNotStartAreListedWithWhy) {
  std::vector<cli::BatchMaze> mazes(2);
  mazes[0].path = "a.maz";
  mazes[1].path = "b.maz";
  // Programs come before configurations: entry 0 is the program m and entry 1 the configuration
  // {0, 0}, which is why row(0, 0) is reported under the name m.
  const std::vector<cli::BatchEntry> entries = cli::BatchEntries({{"m", {"./m"}}}, {{0, 0}});
  const auto row = [](size_t maze, size_t entry, const char* outcome, const char* error) {
    cli::ProgramRow r;
    r.maze = maze;
    r.entry = entry;
    r.outcome = outcome;
    r.error = error;
    return r;
  };
  std::vector<cli::ProgramRow> rows = {row(0, 0, "cannot-start", "cannot start ./m: gone"),
                                       row(0, 1, "complete", ""), row(1, 0, "exited", "")};
  EXPECT_EQ(cli::FormatStartFailures(rows, mazes, entries),
            "1 run could not start:\n  a.maz, m: cannot start ./m: gone\n");
  // What remains is a completed run and one that exited. Neither counts as a failure to start, so
  // even the heading is dropped.
  rows.erase(rows.begin());
  EXPECT_EQ(cli::FormatStartFailures(rows, mazes, entries), "");
}

TEST(CliBatchWork, ARowOfAConfigurationNotListedGetsASummaryOfItsOwn) {
  const std::vector<BatchConfig> listed = {{2, 1}};
  const auto row = [](BatchConfig config, RowOutcome outcome, int steps, double searchTime) {
    BatchRow r;
    r.config = config;
    r.outcome = outcome;
    r.steps = steps;
    r.searchTime = searchTime;
    r.fastRunDiagonal = 2.0;
    return r;
  };
  // The kNoRoute row counts as a run but stays out of the means: with it, meanSteps would be (30 +
  // 12) / 2 = 21 and meanSearchTime 3.0.
  const std::vector<BatchRow> rows = {row({2, 1}, RowOutcome::kComplete, 40, 9.0),
                                      row({3, 5}, RowOutcome::kComplete, 30, 6.0),
                                      row({3, 5}, RowOutcome::kNoRoute, 12, 0.0)};
  const std::vector<cli::ConfigSummary> summary = cli::Summarize(rows, listed);
  ASSERT_EQ(summary.size(), 2u);
  // Fewer mean steps come first, so 30 puts the unlisted configuration ahead of the listed one
  // with 40.
  EXPECT_EQ(summary[0].config.algorithm, 3);
  EXPECT_EQ(summary[0].runs, 2);
  EXPECT_EQ(summary[0].noRoute, 1);
  EXPECT_EQ(summary[0].meanSteps, 30.0);
  EXPECT_EQ(summary[0].meanSearchTime, 6.0);
  // Mean search time plus mean diagonal fast run: 6.0 + 2.0.
  EXPECT_EQ(summary[0].meanTotal, 8.0);
  EXPECT_EQ(summary[1].config.algorithm, 2);
  EXPECT_EQ(summary[1].meanSteps, 40.0);
  EXPECT_EQ(summary[1].meanSearchTime, 9.0);
}

}  // namespace
}  // namespace kelvaro
