// The plot: two panels scaled to what the window holds, drawn on every repaint.
#include "ui/robot_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

// Left and right wheel, then up to eight sensors.
const QColor kSeriesColours[] = {
    QColor(0, 90, 200),  QColor(220, 60, 0),  QColor(0, 150, 60),  QColor(160, 0, 160),
    QColor(200, 150, 0), QColor(0, 160, 180), QColor(120, 70, 20), QColor(90, 90, 90),
    QColor(230, 0, 110), QColor(60, 60, 200),
};

// Maps a sample to a point inside one box of the plot. `low` and `high` must differ, since At
// divides by their span; paintEvent keeps them apart by starting its maxima at 1.
struct Panel {
  QRectF area;
  double low = 0;
  double high = 1;
  // Sample 0 lies on the left edge and sample count - 1 on the right; a divisor of at least 1
  // keeps a lone sample at the left instead of dividing by zero. Widget y grows downward, so the
  // height is taken off the bottom: with low -10, high 10 and value 5 the point lies 15 / 20 =
  // 0.75 of the way up.
  QPointF At(std::size_t i, std::size_t count, double value) const {
    const double x = area.left() + area.width() * static_cast<double>(i) /
                                       static_cast<double>(std::max<std::size_t>(count - 1, 1));
    return {x, area.bottom() - (value - low) / (high - low) * area.height()};
  }
};

}  // namespace

RobotPlot::RobotPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RobotPlot"));
  setMinimumSize(240, 110);
  // Qt then skips clearing the background, so paintEvent has to cover the whole rectangle itself,
  // which its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RobotPlot::Show(std::span<const robot::RobotRecordTick> ticks, std::int64_t last) {
  if (ticks.empty() || last < 0) {
    window_.clear();
  } else {
    // One past the last tick shown, held to the span's size. With 5000 ticks and `last` 2999, end
    // is 3000 and begin 1000, so indexes 1000 to 2999 are copied; with `last` 99, begin stays 0
    // rather than wrapping below zero.
    const auto end = static_cast<std::size_t>(std::min<std::int64_t>(last + 1, std::ssize(ticks)));
    const std::size_t begin = end > kWindowTicks ? end - kWindowTicks : 0;
    window_.assign(ticks.begin() + static_cast<std::ptrdiff_t>(begin),
                   ticks.begin() + static_cast<std::ptrdiff_t>(end));
  }
  // Only schedules a repaint; the drawing happens later in paintEvent, from the copied window.
  update();
}

// The numbers come from the records' own tick fields, not from their places in the vector.
std::pair<std::int64_t, std::int64_t> RobotPlot::Window() const {
  if (window_.empty()) return {0, -1};
  return {window_.front().trace.tick, window_.back().trace.tick};
}

void RobotPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const QFontMetrics metrics(font());
  const double label = metrics.height();
  const QRectF all = QRectF(rect()).adjusted(4, 2, -4, -2);
  const double half = all.height() / 2;
  // Each panel gives up one text line at its top, where its title, legend and scale go.
  Panel wheels{QRectF(all.left(), all.top() + label, all.width(), half - label - 2)};
  Panel sensors{QRectF(all.left(), all.top() + half + label, all.width(), half - label - 2)};
  // Each panel's title, then its series' names in their colours.
  const auto title = [&](double y, const QString& text, const QStringList& names, int firstColour) {
    QPointF at(all.left(), y + metrics.ascent());
    p.setPen(palette().text().color());
    p.drawText(at, text);
    at.rx() += metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QChar(' ')) * 2;
    for (int i = 0; i < names.size(); ++i) {
      p.setPen(kSeriesColours[firstColour + i]);
      p.drawText(at, names[i]);
      at.rx() += metrics.horizontalAdvance(names[i] + QStringLiteral("  "));
    }
  };
  // The largest sensor count in the window sets both the legend's names and the number of curves,
  // so the two agree.
  int shownSensors = 0;
  for (const robot::RobotRecordTick& t : window_)
    shownSensors = std::max(shownSensors, t.trace.sensors.ir_count);
  QStringList sensorNames;
  for (int k = 0; k < shownSensors; ++k) sensorNames << QString::number(k);
  title(all.top(), tr("車輪の回転速度 [rad/s]"), {tr("左"), tr("右")}, 0);
  title(all.top() + half, tr("IRセンサ (点灯時)"), sensorNames, 2);
  for (const Panel& panel : {wheels, sensors}) {
    p.setPen(palette().mid().color());
    p.drawRect(panel.area);
  }
  // An empty window still shows titles and frames. What follows reads the last sample at n - 1, so
  // it needs at least one.
  if (window_.empty()) return;

  // Wheel speeds about zero, symmetrically; sensors from zero to the highest reading.
  double speed = 1;
  // Starting from 1 leaves a usable range when every reading is zero.
  double reading = 1;
  for (const robot::RobotRecordTick& t : window_) {
    speed =
        std::max({speed, std::abs(t.trace.left_wheel_rad_s), std::abs(t.trace.right_wheel_rad_s)});
    for (int k = 0; k < t.trace.sensors.ir_count; ++k)
      reading = std::max(reading, static_cast<double>(t.trace.sensors.ir_lit[k]));
  }
  // The ranges must be set before the first At call on each panel; the frames above needed only
  // the areas.
  wheels.low = -speed;
  wheels.high = speed;
  sensors.high = reading;
  p.setPen(QPen(palette().mid().color(), 1, Qt::DotLine));
  // Samples 0 and 1 of 2 fall on the left and right edges, which gives a zero line across the full
  // width.
  p.drawLine(wheels.At(0, 2, 0), wheels.At(1, 2, 0));

  p.setRenderHint(QPainter::Antialiasing);
  const std::size_t n = window_.size();
  // A point per pixel column is all the plot can show.
  const std::size_t stride =
      std::max<std::size_t>(1, n / static_cast<std::size_t>(std::max(1, width())));
  // Draws one curve, taking every stride-th sample; `value` picks the field from a record.
  const auto series = [&](const Panel& panel, const QColor& colour, auto value) {
    QPainterPath path;
    for (std::size_t i = 0; i < n; i += stride) {
      const QPointF at = panel.At(i, n, value(window_[i]));
      if (i == 0)
        path.moveTo(at);
      else
        path.lineTo(at);
    }
    // The stride can miss the newest sample, so the curve is always ended on it: 2000 samples at
    // width 420 give stride 4, the loop stops at 1996 and this adds 1999.
    path.lineTo(panel.At(n - 1, n, value(window_[n - 1])));
    p.strokePath(path, QPen(colour, 1.2));
  };
  series(wheels, kSeriesColours[0], [](const auto& t) { return t.trace.left_wheel_rad_s; });
  series(wheels, kSeriesColours[1], [](const auto& t) { return t.trace.right_wheel_rad_s; });
  for (int k = 0; k < shownSensors; ++k)
    series(sensors, kSeriesColours[2 + k],
           [k](const auto& t) { return static_cast<double>(t.trace.sensors.ir_lit[k]); });

  // The scales, at the panels' right.
  p.setPen(palette().text().color());
  const auto scale = [&](const Panel& panel, const QString& text) {
    p.drawText(QRectF(panel.area.left(), panel.area.top() - label, panel.area.width(), label),
               Qt::AlignRight | Qt::AlignVCenter, text);
  };
  scale(wheels, QStringLiteral("±%1").arg(speed, 0, 'f', 0));
  scale(sensors, QStringLiteral("0–%1").arg(reading, 0, 'f', 0));
}

}  // namespace kelvaro
