// The timeline under a mouse view window after a run: a slider over the steps, one-step and
// first/last buttons, the step number, and the overlay switches. It owns the run's record and the
// replayer that rebuilds the mouse's state at the chosen step; the window draws what it shows.
#pragma once

#include <QWidget>
#include <functional>

#include "picture/run_picture.h"
#include "run/run_record.h"
#include "run/run_replay.h"

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace kelvaro {

class RunTimeline : public QWidget {
  Q_OBJECT

 public:
  // `show` paints a state into the window's picture.
  using ShowMoment =
      std::function<void(const RunRecord&, const RunMoment&, const RunPictureLayers&)>;
  RunTimeline(RunRecord record, ShowMoment show, QWidget* parent = nullptr);

  const RunRecord& Record() const { return record_; }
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

  RunRecord record_;
  RunReplayer replayer_;
  ShowMoment show_;
  bool scheduled_ = false;
};

}  // namespace kelvaro
