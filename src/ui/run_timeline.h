// The timeline under a mouse view window after a run: a slider over the steps, one-step and
// first/last buttons, the step number, and the overlay switches. What it scrubs is a source: the
// built-in run's record with its replayer, or a mouse program's record; the source paints a step.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "picture/run_picture.h"
#include "run/run_record.h"
#include "run/run_replay.h"

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace kelvaro::mouse {
struct MouseRunRecord;
}

namespace kelvaro {

// What a timeline scrubs: a number of steps and a way to paint one of them.
class TimelineSource {
 public:
  virtual ~TimelineSource() = default;
  virtual int LastStep() const = 0;
  virtual void Show(int step, const RunPictureLayers& layers) = 0;
  // The step map overlay means something only for the built-in run's plans.
  virtual bool HasStepMap() const { return false; }
  // The built-in run's record, for saving; none for other records.
  virtual const RunRecord* BuiltInRecord() const { return nullptr; }
  // A mouse program's record, for saving; none for the built-in run.
  virtual const mouse::MouseRunRecord* MouseRecord() const { return nullptr; }
};

class RunTimeline : public QWidget {
  Q_OBJECT

 public:
  // `show` paints a state into the window's picture.
  using ShowMoment =
      std::function<void(const RunRecord&, const RunMoment&, const RunPictureLayers&)>;
  RunTimeline(RunRecord record, ShowMoment show, QWidget* parent = nullptr);
  RunTimeline(std::unique_ptr<TimelineSource> source, QWidget* parent = nullptr);

  // The built-in run's record; only for a timeline that has one (see BuiltInRecord).
  const RunRecord& Record() const { return *source_->BuiltInRecord(); }
  const RunRecord* BuiltInRecord() const { return source_->BuiltInRecord(); }
  const mouse::MouseRunRecord* MouseRecord() const { return source_->MouseRecord(); }
  int LastStep() const;
  int Step() const;
  // Moves the slider; the picture follows when the program next handles its events, so a burst
  // of moves while scrubbing costs one replay and one repaint.
  void SetStep(int step);
  void StepBy(int delta) { SetStep(Step() + delta); }
  // Draws the current step again (after opening a record, or when the picture was overwritten).
  void ShowStep() { Schedule(); }

  QSlider* Slider;
  QToolButton* FirstButton;
  QToolButton* BackButton;
  QToolButton* ForwardButton;
  QToolButton* LastButton;
  QLabel* StepLabel;
  QCheckBox* StepMapBox;
  QCheckBox* HeatMapBox;

 signals:
  // The picture now shows this step.
  void stepShown(int step);

 private:
  void Schedule();
  void ShowPending();

  std::unique_ptr<TimelineSource> source_;
  bool scheduled_ = false;
};

}  // namespace kelvaro
