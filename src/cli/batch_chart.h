// The chart of kelvaro-cli batch --plot: mean exploration steps as bars grouped by search
// algorithm, one bar per turn-cost mode, drawn with Qt's painter without a display.
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_report.h"

namespace kelvaro::cli {

inline constexpr int kChartWidth = 1000;
inline constexpr int kChartHeight = 600;

// The `rank` mean of each configuration. Needs a QGuiApplication (OffscreenGui).
QImage DrawBatchChart(const std::vector<ConfigSummary>& summary, const std::string& subtitle,
                      RankBy rank = RankBy::kSteps);

// A ChartWriter: makes the application if needed, draws and saves the PNG.
std::optional<std::string> WriteBatchChart(const std::vector<ConfigSummary>& summary,
                                           const std::string& subtitle, RankBy rank,
                                           const std::string& path);

}  // namespace kelvaro::cli
