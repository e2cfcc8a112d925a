// The robot run's dock.
#include "ui/robot_run_dock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/action_binding.h"
#include "ui/robot_plot.h"
#include "ui/robot_run_session.h"

namespace kelvaro {

namespace {

// The dock is a front panel that holds no run of its own. The constructor builds the widgets. A
// change in the speed box leaves as speedChosen, carrying the value Speed() looks up in this
// table, while the owner pushes the run's state in through SetRunning, ShowTime and AppendOutput.
// The table's order is also the order of the box's rows, so a row number serves as an index here.
constexpr double kSpeeds[] = {1, 2, 5, 10, 100, RobotRunSession::kFastest};
constexpr int kFirstSpeed = 3;  // 10×: a search is seen whole in a minute or so

}  // namespace

RobotRunDock::RobotRunDock(QAction& pause, QAction& step, QAction& stop, QWidget* parent)
    : QDockWidget(tr("ロボット走行"), parent) {
  setObjectName(QStringLiteral("RobotRunDock"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  SpeedBox = new QComboBox;
  SpeedBox->setObjectName(QStringLiteral("SpeedBox"));
  for (double speed : kSpeeds)
    SpeedBox->addItem(speed == RobotRunSession::kFastest ? tr("最速")
                                                         : QStringLiteral("%1×").arg(speed));
  SpeedBox->setCurrentIndex(kFirstSpeed);
  SpeedBox->setToolTip(tr("実時間に対する速さ"));
  Step10Action = new QAction(tr("10 ms進める"), this);
  Step10Action->setObjectName(QStringLiteral("RobotStep10"));
  SetHint(*Step10Action, tr("10 ms進める|ロボット走行を10ティック進めて一時停止する"));
  Step10Action->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaSkipForward));
  TimeLabel = new QLabel;
  TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
  // Room for 24 digits from the start, so the label does not keep resizing as the time grows.
  TimeLabel->setMinimumWidth(TimeLabel->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);

  auto* controls = new QToolBar;
  controls->setIconSize(QSize(16, 16));
  controls->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  controls->addWidget(new QLabel(tr("速さ: ")));
  controls->addWidget(SpeedBox);
  controls->addSeparator();
  // Only Step10Action is created and owned here; the other three stay with the caller and are
  // merely shown.
  controls->addActions({&pause, &step, Step10Action, &stop});
  controls->addSeparator();
  controls->addWidget(TimeLabel);
  Plot = new RobotPlot;
  Output = new QPlainTextEdit;
  Output->setObjectName(QStringLiteral("Output"));
  Output->setReadOnly(true);
  Output->setPlaceholderText(tr("ファームウェアの出力"));
  // A firmware that prints every tick must not fill the memory.
  Output->setMaximumBlockCount(5000);
  // As tall as the plot beside it, not as its own size hint asks.
  Output->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(controls);
  auto* row = new QHBoxLayout;
  row->addWidget(Plot, 3);
  row->addWidget(Output, 1);
  layout->addLayout(row, 1);
  setWidget(body);
  // Connected after the first row is chosen, so construction emits nothing; the starting speed has
  // to be read from Speed().
  connect(SpeedBox, &QComboBox::currentIndexChanged, this, [this] { emit speedChosen(Speed()); });
  SetRunning(false);
}

double RobotRunDock::Speed() const {
  const int i = SpeedBox->currentIndex();
  // With no row selected the index is -1, which falls back to real time.
  return i >= 0 && i < static_cast<int>(std::size(kSpeeds)) ? kSpeeds[i] : 1.0;
}

void RobotRunDock::SetRunning(bool running) { Step10Action->setEnabled(running); }

void RobotRunDock::ShowTime(long long tick) { TimeLabel->setText(TimeText(tick)); }

QString RobotRunDock::TimeText(long long tick) {
  // One tick is a millisecond, so three decimals tell neighbouring ticks apart: 50 gives 0.050.
  return tr("%1 秒 (%2 ティック)").arg(static_cast<double>(tick) / 1000, 0, 'f', 3).arg(tick);
}

void RobotRunDock::AppendOutput(const QString& text) {
  // A click in the text moves its cursor, and insertPlainText writes at the cursor.
  // appendPlainText would start a new paragraph for each chunk, breaking lines that arrive in
  // pieces.
  Output->moveCursor(QTextCursor::End);
  Output->insertPlainText(text);
  Output->verticalScrollBar()->setValue(Output->verticalScrollBar()->maximum());
}

}  // namespace kelvaro
