// The batch pipeline with a runner kind of the test's own: work items map to mazes and columns and
// come back in item order for any number of jobs; and the helpers every kind's report shares.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_pipeline.h"
#include "cli/batch_report.h"

namespace kelvaro {
namespace {

// Holds the indices a run was handed instead of a measurement, so comparing rows shows which maze
// and column each work item became.
struct PairRow {
  size_t maze = 0;
  size_t column = 0;
};

// The smallest kind: a row naming its maze and column, worded as "maze.column".
class PairRunner : public cli::BatchRunner<PairRow> {
 public:
  explicit PairRunner(size_t columns) : columns_(columns) {}
  size_t Columns() const override { return columns_; }
  // Returns its own arguments and leaves the Explorer untouched, so the result depends on nothing
  // but how the pipeline split the item number.
  PairRow Run(cli::Explorer&, size_t maze, size_t column) const override { return {maze, column}; }
  std::string CsvHeader() const override { return "maze,column"; }
  std::string CsvRow(const PairRow& r) const override {
    return std::to_string(r.maze) + ',' + std::to_string(r.column) + '\n';
  }
  // The report forms from here on return empty values because the tests below check rows and never
  // a rendered report.
  std::string Table(const std::vector<PairRow>&) const override { return ""; }
  std::string Summary(const std::vector<PairRow>&) const override { return ""; }
  std::string Json(const std::vector<PairRow>&) const override { return ""; }
  std::optional<std::string> Chart(const std::vector<PairRow>&, const std::string&,
                                   const std::string&) const override {
    return std::nullopt;
  }

 private:
  size_t columns_;
};

TEST(CliBatchPipeline, ItemsMapToMazesAndColumnsInOrderForAnyJobs) {
  // With one job the runs finish in item order; with four they may finish in any order, yet both
  // must give the same result.
  for (const int jobs : {1, 4}) {
    // This vector has no lock of its own, so the callback that fills it must not run on two
    // threads at once.
    std::vector<std::pair<size_t, size_t>> handed;
    // The 5 is the first item of the range below; starting from another number would leave the
    // rows out of step with their items.
    cli::InOrder<PairRow> inOrder(5,
                                  [&](const PairRow& r) { handed.emplace_back(r.maze, r.column); });
    // The range is half open: items 5 to 10 run. With 3 columns, an item's maze is item / 3 and
    // its column item % 3, so item 5 is maze 1, column 2 and item 10 is maze 3, column 1.
    const std::vector<PairRow> rows =
        cli::RunRows<PairRow>(PairRunner(3), {5, 11}, jobs, {},
                              [&](size_t item, const PairRow& r) { inOrder.Finished(item, r); });
    const std::vector<std::pair<size_t, size_t>> expected = {{1, 2}, {2, 0}, {2, 1},
                                                             {2, 2}, {3, 0}, {3, 1}};
    // PairRow has no operator==, so the rows are copied into pairs that EXPECT_EQ can compare.
    std::vector<std::pair<size_t, size_t>> got;
    for (const PairRow& r : rows) got.emplace_back(r.maze, r.column);
    EXPECT_EQ(got, expected) << jobs << " jobs";
    EXPECT_EQ(handed, expected) << jobs << " jobs";
    // Mazes 1 and 3 are only partly covered by the range but still count, which gives 3.
    EXPECT_EQ(cli::CountMazes(rows), 3u);
  }
}

TEST(CliBatchPipeline, TheChartNamesTheMazesAndTheShard) {
  // Shard 1 of 1 is the whole batch, so no shard is named.
  EXPECT_EQ(cli::pipeline::MazesText(1, {1, 1}), "1 maze");
  EXPECT_EQ(cli::pipeline::MazesText(3, {2, 4}), "3 mazes (shard 2 of 4)");
}

TEST(CliBatchPipeline, UnreadableMazesAreListedOnceInRowOrder) {
  std::vector<cli::BatchMaze> mazes(3);
  // Mazes 0 and 2 keep the default, which counts as unreadable.
  mazes[1].readable = true;
  // Mazes 0 and 2 have two rows each, so a list made per row would repeat them.
  const std::vector<PairRow> rows = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}};
  EXPECT_EQ(cli::UnreadableMazes(rows, mazes), (std::vector<size_t>{0, 2}));
}

TEST(CliBatchReport, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  // A comma, quote, line feed or carriage return forces quotes, and inner quotes are doubled; a
  // space alone or an empty field does not.
  const std::pair<std::string, std::string> cases[] = {{"a.maz", "a.maz"},
                                                       {"a,b.maz", "\"a,b.maz\""},
                                                       {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                                       {"two\nlines", "\"two\nlines\""},
                                                       {"cr\r", "\"cr\r\""},
                                                       {"", ""}};
  for (const auto& [text, field] : cases) EXPECT_EQ(cli::CsvField(text), field) << text;
}

TEST(CliBatchReport, MeanAndMedian) {
  // No values give no result rather than 0. The inputs are unsorted on purpose: 10, 1, 4, 3 sorts
  // to 1, 3, 4, 10, so the median is (3 + 4) / 2 = 3.5 and the mean 18 / 4 = 4.5.
  const struct {
    std::vector<double> values;
    std::optional<double> mean, median;
  } cases[] = {{{}, std::nullopt, std::nullopt},
               {{4}, 4.0, 4.0},
               {{3, 1, 2}, 2.0, 2.0},
               {{10, 1, 4, 3}, 4.5, 3.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(cli::Mean(c.values), c.mean);
    EXPECT_EQ(cli::Median(c.values), c.median);
  }
}

}  // namespace
}  // namespace kelvaro
