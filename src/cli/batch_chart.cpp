// Drawing the batch charts: axes with round-number ticks, bars (grouped for the built-in
// configurations, one per name for users' programs and for firmware), a legend, the best marked.
#include "cli/batch_chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "cli/offscreen_gui.h"

namespace kelvaro::cli {

namespace {

// Plot area inside the image; the legend sits to its right.
constexpr int kLeft = 100;
constexpr int kRight = kChartWidth - 170;
constexpr int kTop = 90;
constexpr int kBottom = kChartHeight - 80;

// Tell apart at a glance, also in grey print: a qualitative palette of distinct lightness.
const std::array<QColor, 7> kPalette = {QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
                                        QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2),
                                        QColor(0x59, 0xa1, 0x4f), QColor(0xed, 0xc9, 0x48),
                                        QColor(0xb0, 0x7a, 0xa1)};
const QColor kInk(0x33, 0x33, 0x33);
const QColor kGrid(0xdd, 0xdd, 0xdd);

QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A round tick step (1, 2 or 5 times a power of ten) giving about five ticks up to `top`.
double TickStep(double top) {
  const double raw = top / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// What the chart shows: the groups and bars, the scale, the configuration to mark.
struct ChartFacts {
  std::vector<int> algorithms;  // one group each, ascending
  std::vector<int> turnCosts;   // one bar per group each, ascending
  double highest = 0;
  const ConfigSummary* best = nullptr;
};

ChartFacts GatherFacts(const std::vector<ConfigSummary>& summary, RankBy rank) {
  ChartFacts facts;
  for (const ConfigSummary& s : summary) {
    facts.algorithms.push_back(s.config.algorithm);
    facts.turnCosts.push_back(s.config.turnCost);
    const std::optional<double> v = RankedMeasure(s, rank);
    if (!v) continue;
    facts.highest = std::max(facts.highest, *v);
    if (!facts.best || *v < *RankedMeasure(*facts.best, rank)) facts.best = &s;
  }
  facts.algorithms = Sorted(facts.algorithms);
  facts.turnCosts = Sorted(facts.turnCosts);
  return facts;
}

// The value axis: bar heights map from 0..top onto the plot's height.
struct ValueScale {
  double step = 1;
  double top = 1;
  int Y(double v) const {
    return kBottom - static_cast<int>(std::lround(v / top * (kBottom - kTop)));
  }
};

ValueScale ScaleFor(double highest) {
  const double reach = highest > 0 ? highest * 1.05 : 1.0;
  ValueScale scale;
  scale.step = TickStep(reach);
  scale.top = std::ceil(reach / scale.step) * scale.step;
  return scale;
}

// The title, and under it the subtitle with the best configuration.
void DrawTitles(QPainter& p, const ChartFacts& facts, const std::string& subtitle, RankBy rank) {
  const bool steps = rank == RankBy::kSteps;
  // "Mean exploration steps", "Mean search time (s)", ...
  QString title = QString::fromUtf8(RankByTitle(rank));
  title[0] = title[0].toUpper();
  p.setPen(kInk);
  p.setFont(Font(20, true));
  p.drawText(QRect(0, 12, kChartWidth, 28), Qt::AlignHCenter,
             title + QStringLiteral(" by search algorithm and turn-cost mode"));
  p.setFont(Font(13));
  QString sub = QString::fromStdString(subtitle);
  if (const ConfigSummary* best = facts.best) {
    sub += QStringLiteral("; %1: algorithm %2, turn cost %3 (%4)")
               .arg(steps ? QStringLiteral("fewest") : QStringLiteral("best"))
               .arg(best->config.algorithm)
               .arg(best->config.turnCost)
               .arg(steps ? QStringLiteral("%1 steps").arg(*best->meanSteps, 0, 'f', 1)
                          : QStringLiteral("%1 s").arg(*RankedMeasure(*best, rank), 0, 'f', 2));
  }
  p.drawText(QRect(0, 44, kChartWidth, 20), Qt::AlignHCenter, sub);
}

// Value axis with round ticks and a light grid, and the base line.
void DrawValueAxis(QPainter& p, const ValueScale& scale) {
  p.setFont(Font(12));
  for (double v = 0; v <= scale.top + scale.step / 2; v += scale.step) {
    const int y = scale.Y(v);
    p.setPen(kGrid);
    p.drawLine(kLeft, y, kRight, y);
    p.setPen(kInk);
    // Round ticks print without noise: whole numbers as such, finer steps with their decimals.
    const int decimals = scale.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(scale.step)));
    p.drawText(QRect(0, y - 8, kLeft - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v, 'f', decimals));
  }
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(kLeft, kTop, kLeft, kBottom);
  p.drawLine(kLeft, kBottom, kRight, kBottom);
}

// A dark triangle over the winning bar, pointing at it.
void MarkBest(QPainter& p, const QRectF& bar) {
  const QPointF tip(bar.center().x(), bar.top() - 3);
  const QPointF shape[3] = {tip, tip + QPointF(-6, -10), tip + QPointF(6, -10)};
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(shape, 3);
}

// Bars: one group per algorithm, one bar per turn-cost mode, in ascending order.
void DrawBars(QPainter& p, const std::vector<ConfigSummary>& summary, const ChartFacts& facts,
              const ValueScale& scale, RankBy rank) {
  const double groupWidth =
      static_cast<double>(kRight - kLeft) / std::max<size_t>(facts.algorithms.size(), 1);
  const double barWidth = groupWidth * 0.8 / std::max<size_t>(facts.turnCosts.size(), 1);
  for (size_t g = 0; g < facts.algorithms.size(); ++g) {
    const double groupLeft = kLeft + g * groupWidth + groupWidth * 0.1;
    for (const ConfigSummary& s : summary) {
      const std::optional<double> v = RankedMeasure(s, rank);
      if (s.config.algorithm != facts.algorithms[g] || !v) continue;
      const size_t b = static_cast<size_t>(
          std::find(facts.turnCosts.begin(), facts.turnCosts.end(), s.config.turnCost) -
          facts.turnCosts.begin());
      const QRectF bar(groupLeft + b * barWidth + 1, scale.Y(*v), barWidth - 2,
                       kBottom - scale.Y(*v));
      p.fillRect(bar, kPalette[b % kPalette.size()]);
      if (&s == facts.best) MarkBest(p, bar);
    }
    p.setPen(kInk);
    p.setFont(Font(14));
    p.drawText(QRectF(kLeft + g * groupWidth, kBottom + 6, groupWidth, 20), Qt::AlignHCenter,
               QStringLiteral("algorithm %1").arg(facts.algorithms[g]));
  }
}

void DrawAxisTitles(QPainter& p, RankBy rank) {
  p.setPen(kInk);
  p.setFont(Font(15, true));
  p.drawText(QRect(kLeft, kChartHeight - 40, kRight - kLeft, 24), Qt::AlignHCenter,
             QStringLiteral("search algorithm"));
  p.save();
  p.translate(24, (kTop + kBottom) / 2);
  p.rotate(-90);
  p.drawText(QRect(-200, -12, 400, 24), Qt::AlignHCenter, QString::fromUtf8(RankByTitle(rank)));
  p.restore();
}

// The turn-cost modes and their colours, right of the plot.
void DrawLegend(QPainter& p, const std::vector<int>& turnCosts) {
  p.setFont(Font(14, true));
  p.drawText(kRight + 24, kTop + 10, QStringLiteral("turn cost"));
  p.setFont(Font(14));
  for (size_t b = 0; b < turnCosts.size(); ++b) {
    const int y = kTop + 26 + static_cast<int>(b) * 24;
    p.fillRect(kRight + 24, y, 18, 16, kPalette[b % kPalette.size()]);
    p.drawText(kRight + 50, y + 13, QString::number(turnCosts[b]));
  }
}

// A chart of one bar per name, in the order given; a bar without a value is left empty.
struct NamedBar {
  std::string name;
  std::optional<double> value;
  size_t colour = 0;  // in the palette
};
struct BestWords {
  QString word = QStringLiteral("least");
  QString unit = QStringLiteral("s");
  int decimals = 2;
};
struct NamedBars {
  QString title, axis, subtitle;
  BestWords best;                                  // how the subtitle names the least bar
  std::vector<std::pair<QString, size_t>> legend;  // what each colour of the palette stands for
  std::vector<NamedBar> bars;
};

QImage DrawNamedBars(const NamedBars& chart) {
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  double highest = 0;
  const NamedBar* best = nullptr;
  for (const NamedBar& bar : chart.bars) {
    if (!bar.value) continue;
    highest = std::max(highest, *bar.value);
    if (!best || *bar.value < *best->value) best = &bar;
  }
  QString sub = chart.subtitle;
  if (best) {
    sub += QStringLiteral("; %1: %2 (%3 %4)")
               .arg(chart.best.word, QString::fromStdString(best->name))
               .arg(*best->value, 0, 'f', chart.best.decimals)
               .arg(chart.best.unit);
  }
  QString title = chart.title;
  title[0] = title[0].toUpper();
  p.setPen(kInk);
  p.setFont(Font(20, true));
  p.drawText(QRect(0, 12, kChartWidth, 28), Qt::AlignHCenter, title);
  p.setFont(Font(13));
  p.drawText(QRect(0, 44, kChartWidth, 20), Qt::AlignHCenter, sub);
  const ValueScale scale = ScaleFor(highest);
  DrawValueAxis(p, scale);

  // One bar per name in the order given; the names below, slanted when they would not fit.
  const double slot = static_cast<double>(kRight - kLeft) / std::max<size_t>(chart.bars.size(), 1);
  const QFont nameFont = Font(12);
  const QFontMetrics metrics(nameFont);
  bool slanted = false;
  for (const NamedBar& bar : chart.bars)
    slanted = slanted || metrics.horizontalAdvance(QString::fromStdString(bar.name)) > slot - 4;
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    const NamedBar& named = chart.bars[i];
    const double left = kLeft + i * slot;
    if (named.value) {
      const double v = *named.value;
      const QRectF bar(left + slot * 0.15, scale.Y(v), slot * 0.7, kBottom - scale.Y(v));
      p.fillRect(bar, kPalette[named.colour % kPalette.size()]);
      if (&named == best) MarkBest(p, bar);
    }
    p.setPen(kInk);
    p.setFont(nameFont);
    const QString name = QString::fromStdString(named.name);
    if (slanted) {
      p.save();
      p.translate(left + slot / 2 + 4, kBottom + 8);
      p.rotate(-40);
      p.drawText(QRect(-kBottom, -8, kBottom, 16), Qt::AlignRight | Qt::AlignVCenter, name);
      p.restore();
    } else {
      p.drawText(QRectF(left, kBottom + 6, slot, 20), Qt::AlignHCenter, name);
    }
  }
  p.setFont(Font(15, true));
  p.save();
  p.translate(24, (kTop + kBottom) / 2);
  p.rotate(-90);
  p.drawText(QRect(-200, -12, 400, 24), Qt::AlignHCenter, chart.axis);
  p.restore();

  p.setFont(Font(14));
  for (size_t k = 0; k < chart.legend.size(); ++k) {
    const int y = kTop + 10 + static_cast<int>(k) * 24;
    p.fillRect(kRight + 24, y, 18, 16, kPalette[chart.legend[k].second % kPalette.size()]);
    p.drawText(kRight + 50, y + 13, chart.legend[k].first);
  }
  return image;
}

}  // namespace

QImage DrawBatchChart(const std::vector<ConfigSummary>& summary, const std::string& subtitle,
                      RankBy rank) {
  QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const ChartFacts facts = GatherFacts(summary, rank);
  const ValueScale scale = ScaleFor(facts.highest);
  DrawTitles(p, facts, subtitle, rank);
  DrawValueAxis(p, scale);
  DrawBars(p, summary, facts, scale, rank);
  DrawAxisTitles(p, rank);
  DrawLegend(p, facts.turnCosts);
  return image;
}

QImage DrawEntryChart(const std::vector<EntrySummary>& summary, const std::string& subtitle,
                      RankBy rank) {
  const bool cells = rank == RankBy::kSteps;
  NamedBars chart;
  chart.axis =
      cells ? QStringLiteral("mean cells to the first goal") : QString::fromUtf8(RankByTitle(rank));
  chart.title = chart.axis + QStringLiteral(" by program and configuration");
  chart.subtitle = QString::fromStdString(subtitle);
  if (cells) chart.best = {QStringLiteral("fewest"), QStringLiteral("cells"), 1};
  // Programs in the palette's second colour, the built-in search in its first.
  chart.legend = {{QStringLiteral("program"), 1}, {QStringLiteral("built-in"), 0}};
  for (const EntrySummary& s : summary) {
    const bool builtIn = s.name.rfind("builtin-", 0) == 0;
    chart.bars.push_back({s.name, EntryMeasure(s, rank), builtIn ? size_t{0} : size_t{1}});
  }
  return DrawNamedBars(chart);
}

QImage DrawFirmwareChart(const std::vector<FirmwareSummary>& summary, const std::string& subtitle,
                         std::optional<RankBy> rank) {
  NamedBars chart;
  chart.axis = rank ? QString::fromUtf8(RankByTitle(*rank)) : QStringLiteral("mean goal time (s)");
  chart.title = chart.axis + QStringLiteral(" by firmware");
  chart.subtitle = QString::fromStdString(subtitle);
  // The builder's own code in the colour of the programs' bars.
  chart.legend = {{QStringLiteral("firmware"), 1}};
  for (const FirmwareSummary& s : summary)
    chart.bars.push_back({s.name, rank ? SheetMeasure(s.sheet, *rank) : s.meanGoalSeconds, 1});
  return DrawNamedBars(chart);
}

std::optional<std::string> WriteEntryChart(const std::vector<EntrySummary>& summary,
                                           const std::string& subtitle, RankBy rank,
                                           const std::string& path) {
  const OffscreenGui gui;
  return SavePng(DrawEntryChart(summary, subtitle, rank), path);
}

std::optional<std::string> WriteFirmwareChart(const std::vector<FirmwareSummary>& summary,
                                              const std::string& subtitle,
                                              std::optional<RankBy> rank, const std::string& path) {
  const OffscreenGui gui;
  return SavePng(DrawFirmwareChart(summary, subtitle, rank), path);
}

std::optional<std::string> WriteBatchChart(const std::vector<ConfigSummary>& summary,
                                           const std::string& subtitle, RankBy rank,
                                           const std::string& path) {
  const OffscreenGui gui;
  return SavePng(DrawBatchChart(summary, subtitle, rank), path);
}

}  // namespace kelvaro::cli
