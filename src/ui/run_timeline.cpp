// The run timeline: slider, buttons, overlay switches, and the deferred repaint that keeps
// scrubbing smooth.
#include "ui/run_timeline.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace kelvaro {

namespace {

// Turns moves of the slider, buttons and check boxes into repaints by a TimelineSource. The slider
// holds the current step: buttons and SetStep only move it, and its valueChanged signal, like the
// boxes' toggled, leads to Schedule. Schedule refreshes the label at once and queues ShowPending,
// which reads slider and boxes when it runs and passes them to the source. The constructor sets
// the slider before connecting it, so building a timeline paints nothing until ShowStep or a
// change of a control.
QToolButton* Button(QWidget* parent, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRepeat(true);  // held down, it walks through the steps
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The built-in run: its record, replayed to the step.
class BuiltInSource : public TimelineSource {
 public:
  BuiltInSource(RunRecord record, RunTimeline::ShowMoment show)
      : record_(std::move(record)), replayer_(record_), show_(std::move(show)) {}
  // With 40 recorded cells and a replayer that could reach 60, the last step is 40.
  int LastStep() const override {
    // A run stopped part way replays further than it went; the timeline ends where it stopped.
    return std::min<int>(replayer_.LastStep(), static_cast<int>(record_.cells.size()));
  }
  void Show(int step, const RunPictureLayers& layers) override {
    show_(record_, replayer_.At(step), layers);
  }
  bool HasStepMap() const override { return true; }
  const RunRecord* BuiltInRecord() const override { return &record_; }

 private:
  // Must stay declared before replayer_: members are initialised in declaration order, and
  // replayer_ is built from this member, the parameter having been moved from.
  RunRecord record_;
  RunReplayer replayer_;
  RunTimeline::ShowMoment show_;
};

}  // namespace

RunTimeline::RunTimeline(RunRecord record, ShowMoment show, QWidget* parent)
    : RunTimeline(std::make_unique<BuiltInSource>(std::move(record), std::move(show)), parent) {}

RunTimeline::RunTimeline(std::unique_ptr<TimelineSource> source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
  FirstButton = Button(this, QStringLiteral("|◀"), tr("最初の歩 (Home)"));
  BackButton = Button(this, QStringLiteral("◀"), tr("1歩戻る (←)"));
  ForwardButton = Button(this, QStringLiteral("▶"), tr("1歩進む (→)"));
  LastButton = Button(this, QStringLiteral("▶|"), tr("最後の歩 (End)"));
  FirstButton->setAutoRepeat(false);
  LastButton->setAutoRepeat(false);
  Slider = new QSlider(Qt::Horizontal, this);
  // Range before value, because a slider clamps its value to the range it has at that moment.
  Slider->setRange(0, LastStep());
  // A page is a twentieth of the run: 200 steps give 10, while 12 steps would give 0 and are
  // raised to 1.
  Slider->setPageStep(std::max(1, LastStep() / 20));
  Slider->setValue(LastStep());
  StepLabel = new QLabel(this);
  StepMapBox = new QCheckBox(tr("歩数マップ"), this);
  StepMapBox->setToolTip(tr("この歩で立てた計画の歩数マップを重ねる"));
  HeatMapBox = new QCheckBox(tr("ヒートマップ"), this);
  HeatMapBox->setToolTip(tr("区画に入った回数で色分けする"));
  // Without focus on click, boxes and buttons leave the keyboard where it was, so the slider keeps
  // answering the arrow, Home and End keys.
  for (QCheckBox* box : {StepMapBox, HeatMapBox}) box->setFocusPolicy(Qt::NoFocus);
  StepMapBox->setVisible(source_->HasStepMap());

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(FirstButton);
  row->addWidget(BackButton);
  row->addWidget(Slider, 1);
  row->addWidget(ForwardButton);
  row->addWidget(LastButton);
  row->addWidget(StepLabel);
  row->addWidget(StepMapBox);
  row->addWidget(HeatMapBox);

  connect(FirstButton, &QToolButton::clicked, this, [this] { SetStep(0); });
  connect(BackButton, &QToolButton::clicked, this, [this] { StepBy(-1); });
  connect(ForwardButton, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(LastButton, &QToolButton::clicked, this, [this] { SetStep(LastStep()); });
  connect(Slider, &QSlider::valueChanged, this, &RunTimeline::Schedule);
  connect(StepMapBox, &QCheckBox::toggled, this, &RunTimeline::Schedule);
  connect(HeatMapBox, &QCheckBox::toggled, this, &RunTimeline::Schedule);
  StepLabel->setText(tr("%1 / %2歩").arg(Step()).arg(LastStep()));
  // Room for the longest text is reserved now, so the slider does not change width as the step
  // gains digits.
  StepLabel->setMinimumWidth(
      StepLabel->fontMetrics().horizontalAdvance(tr("%1 / %2歩").arg(LastStep()).arg(LastStep())));
}

int RunTimeline::LastStep() const { return source_->LastStep(); }

int RunTimeline::Step() const { return Slider->value(); }

// StepBy relies on this clamp: one step back from 0 stays at 0, and an unchanged value emits no
// signal, so nothing is repainted.
void RunTimeline::SetStep(int step) { Slider->setValue(std::clamp(step, 0, LastStep())); }

void RunTimeline::Schedule() {
  StepLabel->setText(tr("%1 / %2歩").arg(Step()).arg(LastStep()));
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, &RunTimeline::ShowPending);
}

void RunTimeline::ShowPending() {
  // Cleared before painting, so a change made during Show or by a stepShown listener queues
  // another repaint instead of being lost.
  scheduled_ = false;
  const int step = Step();
  RunPictureLayers layers;
  layers.stepMap = StepMapBox->isChecked();
  layers.heatMap = HeatMapBox->isChecked();
  source_->Show(step, layers);
  emit stepShown(step);
}

}  // namespace kelvaro
