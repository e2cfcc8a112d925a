// The charts of kelvaro-cli batch --plot, drawn with Qt's painter without a display: the built-in
// configurations' mean as bars grouped by search algorithm, one bar per turn-cost mode; and with
// users' programs, one bar per program or configuration on the axis they share, the mean cells to
// the first goal; with robots' firmware, one bar per firmware, its mean goal time.
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_programs.h"
#include "cli/batch_report.h"
#include "cli/batch_robots.h"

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

// One bar per entry, in the order given: its `rank` mean (for steps, the mean cells to the first
// goal; none when it has no value). Needs a QGuiApplication (OffscreenGui).
QImage DrawEntryChart(const std::vector<EntrySummary>& summary, const std::string& subtitle,
                      RankBy rank = RankBy::kSteps);

// An EntryChartWriter: makes the application if needed, draws and saves the PNG.
std::optional<std::string> WriteEntryChart(const std::vector<EntrySummary>& summary,
                                           const std::string& subtitle, RankBy rank,
                                           const std::string& path);

// One bar per firmware, in the order given: its `rank` mean, or without one its mean goal time.
// Needs a QGuiApplication (OffscreenGui).
QImage DrawFirmwareChart(const std::vector<FirmwareSummary>& summary, const std::string& subtitle,
                         std::optional<RankBy> rank = std::nullopt);

// A firmware chart writer: makes the application if needed, draws and saves the PNG.
std::optional<std::string> WriteFirmwareChart(const std::vector<FirmwareSummary>& summary,
                                              const std::string& subtitle,
                                              std::optional<RankBy> rank, const std::string& path);

}  // namespace kelvaro::cli
