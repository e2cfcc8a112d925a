// A mouse program's record on the timeline.
#include "ui/mouse_record_view.h"

#include <QHelpEvent>
#include <QStatusBar>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "picture/mouse_layers.h"
#include "ui/child_win.h"
#include "ui/mouse_program_command.h"
#include "ui/picture_view.h"

namespace kelvaro {

// Builds the replay from the inside out: record_ is filled first, replayer_ then refers to it, and
// shown_ takes its marks from replayer_. Members are initialised in the order the class declares
// them, so moving shown_ or replayer_ ahead of what they read would use an object not yet built.
MouseRecordSource::MouseRecordSource(mouse::MouseRunRecord record, TMDIChild& view,
                                     QStatusBar* status)
    : record_(std::move(record)),
      replayer_(record_),
      view_(view),
      status_(status),
      shown_(replayer_.At(replayer_.LastStep()).marks) {  // where a timeline starts
  view.Image1->installEventFilter(this);
}

// The timeline counts in int while the record counts in 64 bits, so a longer record is cut off at
// 2147483647 instead of wrapping to a negative step.
int MouseRecordSource::LastStep() const {
  return static_cast<int>(std::min<int64_t>(replayer_.LastStep(), std::numeric_limits<int>::max()));
}

void MouseRecordSource::Show(int step, const RunPictureLayers& layers) {
  // The moment is complete in itself, so steps can be shown in any order.
  mouse::RecordMoment moment = replayer_.At(step);
  // As during the run, the view's document is the program's picture, so Save keeps that moment's.
  view_.Document.Walls = moment.marks.walls();
  view_.Document.VisitedMarks = moment.marks.visited();
  view_.Paint([&](QImage& picture) {
    DrawMouseProgramView(picture, moment.marks.walls(), record_.walls, moment.marks, record_.goals,
                         moment.pose, layers.heatMap);
  });
  if (status_) status_->showMessage(TravelledText(moment.halfSteps));
  // Moved last, because the painting above still reads moment.marks; from here on the tool tips
  // answer with this step's texts.
  shown_ = std::move(moment.marks);
}

bool MouseRecordSource::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  ShowCellTextTip(*static_cast<QHelpEvent*>(event), shown_, *view_.Image1);
  // True keeps the tool tip event from reaching the picture's own handling.
  return true;
}

void ShowCellTextTip(QHelpEvent& help, const mouse::MouseMarks& marks, QWidget& picture) {
  // The picture pixel under the pointer, whatever the window's zoom and scrolling.
  const auto* view = qobject_cast<const PictureView*>(&picture);
  // A plain widget has no zoom, so its own pixels count as picture pixels.
  const PicturePoint at =
      view ? view->ToPicture(help.pos()) : PicturePoint{help.pos().x(), help.pos().y()};
  const auto cell = CellAtPixel(at.x, at.y);
  const std::string text = cell ? marks.text(CellIndex(cell->first, cell->second)) : std::string();
  if (text.empty()) {
    QToolTip::hideText();
    help.ignore();
  } else {
    QToolTip::showText(help.globalPos(), QString::fromStdString(text), &picture);
  }
}

}  // namespace kelvaro
