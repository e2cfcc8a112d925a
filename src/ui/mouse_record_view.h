// A mouse program's record on a mouse view's timeline: each step painted as the view showed it
// live, with that moment's cell texts as tool tips and the distance moved on the status bar.
#pragma once

#include <QObject>
#include <QPointer>

#include "mouse/mouse_marks.h"
#include "mouse/run_record.h"
#include "ui/run_timeline.h"

class QHelpEvent;
class QStatusBar;

namespace kelvaro {

class TMDIChild;

class MouseRecordSource : public QObject, public TimelineSource {
  Q_OBJECT

 public:
  // `view` holds the timeline and so outlives it.
  MouseRecordSource(mouse::MouseRunRecord record, TMDIChild& view, QStatusBar* status);

  int LastStep() const override;
  void Show(int step, const RunPictureLayers& layers) override;
  const mouse::MouseRunRecord* MouseRecord() const override { return &record_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const mouse::MouseRunRecord record_;
  const mouse::RecordReplayer replayer_;  // refers to record_
  TMDIChild& view_;
  QPointer<QStatusBar> status_;
  mouse::MouseMarks shown_;
};

// The text a program wrote into the cell under a tool tip event, shown, or the tip hidden.
void ShowCellTextTip(QHelpEvent& help, const mouse::MouseMarks& marks, QWidget& picture);

}  // namespace kelvaro
