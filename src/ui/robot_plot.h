// A small live plot of a robot run: the wheels' speeds above and the IR sensors' lit readings
// below, over a rolling window of the last ticks up to the one shown.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "robot/firmware/robot_record.h"

namespace kelvaro {

class RobotPlot : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWindowTicks = 2000;

  explicit RobotPlot(QWidget* parent = nullptr);

  // Plots the window of `ticks` that ends at index `last`; the plot keeps a copy of the window.
  void Show(std::span<const robot::RobotRecordTick> ticks, std::int64_t last);
  // The window plotted: its first and last tick; {0, -1} when empty.
  std::pair<std::int64_t, std::int64_t> Window() const;

  QSize sizeHint() const override { return {420, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<robot::RobotRecordTick> window_;
};

}  // namespace kelvaro
