// The maze window's drawing surface.
#include "ui/picture_view.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace kelvaro {

namespace {

// The fixed scales the zoom steps through. Pixels are repeated or dropped, never blended, so the
// walls keep hard edges at every scale.
constexpr std::array<double, 9> kScales = {0.5, 0.625, 0.75, 0.875, 1.0, 1.25, 1.5, 2.0, 3.0};

}  // namespace

// The view keeps a reference to `picture`, not a copy, so the image must outlive the view; a
// repaint shows whatever the image holds by then.
PictureView::PictureView(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  // The picture covers what it shows, so nothing behind it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  horizontal_->hide();
  vertical_->hide();
  // A scroll bar moves the picture only through Layout, which copies the bars' values into zoom_
  // and asks for a repaint.
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] { Layout(); });
  }

  FitToWindow = new QAction(tr("ウインドに合わせる(&F)"), this);
  FitToWindow->setCheckable(true);
  FitToWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  ActualSize = new QAction(tr("実寸(&1)"), this);
  ActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  ZoomIn = new QAction(tr("拡大(&I)"), this);
  ZoomIn->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOut = new QAction(tr("縮小(&O)"), this);
  ZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  // toggled also fires when code calls setChecked, so SetScale and SetFitToWindow change fit_
  // first; the nested call then finds nothing to do and returns.
  connect(FitToWindow, &QAction::toggled, this, &PictureView::SetFitToWindow);
  connect(ActualSize, &QAction::triggered, this, [this] { SetScale(1.0); });
  connect(ZoomIn, &QAction::triggered, this, [this] { Step(1); });
  connect(ZoomOut, &QAction::triggered, this, [this] { Step(-1); });
}

QSize PictureView::sizeHint() const { return picture_.size(); }

void PictureView::SetScale(double scale) {
  const bool wasFitting = fit_;
  fit_ = false;
  FitToWindow->setChecked(false);
  // The point in the middle of the window stays in the middle.
  const QRect shown = ShownRect();
  // Read before the scale changes, since afterwards the same window point stands for another
  // picture pixel.
  const PicturePoint middle = ToPicture(shown.center());
  zoom_.scale = scale;
  // The bars need the new scale's ranges first, or the values set below would be clamped to the
  // old ones.
  Layout();
  const QPoint now = ToView(middle);
  // Scrolls by as much as the point has drifted. With the middle at 300 and the bar at 100,
  // picture pixel 400 is in the middle at scale 1; at scale 2 it lies at 800 - 100 = 700, so the
  // bar moves on by 400 to 500.
  horizontal_->setValue(horizontal_->value() + now.x() - shown.center().x());
  vertical_->setValue(vertical_->value() + now.y() - shown.center().y());
  // A fitted view had no scroll position worth keeping, so it opens at the start corner instead.
  if (wasFitting) ShowStartCorner();
  Layout();
}

void PictureView::SetFitToWindow(bool fit) {
  if (fit_ == fit) return;
  fit_ = fit;
  FitToWindow->setChecked(fit);
  Layout();
  // Leaving the fit keeps the fitted scale as a fixed one. The corner comes after Layout, which
  // sets the ranges it scrolls to.
  if (!fit) ShowStartCorner();
}

// Only the sign of `steps` counts: one call moves one place in kScales. A fitted scale may lie
// between two entries: from 0.83 the way up leads to 0.875 and the way down to 0.75.
void PictureView::Step(int steps) {
  double scale = zoom_.scale;
  if (steps > 0) {
    // The small tolerance makes a scale that is off by rounding count as the listed one, so a step
    // does not land on the scale already shown. From 1.0 this finds 1.25; from 3.0 it finds the
    // end and stays.
    const auto next = std::upper_bound(kScales.begin(), kScales.end(), scale + 1e-9);
    scale = next == kScales.end() ? kScales.back() : *next;
  } else {
    // From 1.0 this finds 1.0 itself, and the entry before it, 0.875, is the answer.
    const auto next = std::lower_bound(kScales.begin(), kScales.end(), scale - 1e-9);
    scale = next == kScales.begin() ? kScales.front() : *(next - 1);
  }
  SetScale(scale);
}

void PictureView::SetMazeSize(int width, int height) {
  const PictureArea area = MazeArea(width, height);
  // An unchanged area leaves the user's scroll position alone.
  if (area.top == area_.top && area.right == area_.right) return;
  area_ = area;
  Layout();
  if (!fit_) ShowStartCorner();
}

// The bottom of the picture is the vertical bar's maximum, so the ranges must be up to date when
// this is called.
void PictureView::ShowStartCorner() {
  horizontal_->setValue(horizontal_->minimum());
  vertical_->setValue(vertical_->maximum());
}

PicturePoint PictureView::ToPicture(QPoint at) const {
  return ViewToPicture(zoom_, at.x(), at.y());
}

QPoint PictureView::ToView(PicturePoint p) const {
  const PicturePoint v = PictureToView(zoom_, p);
  return {v.x, v.y};
}

QRect PictureView::ShownRect() const {
  return QRect(0, 0, width() - (vertical_->isVisible() ? vertical_->width() : 0),
               height() - (horizontal_->isVisible() ? horizontal_->height() : 0));
}

// Derives zoom_ and the bars from the window size, the scale and the maze's area. Whatever changes
// one of these must call it before converting points or painting, since both rely on zoom_.
void PictureView::Layout() {
  const int areaWidth = area_.right - area_.left, areaHeight = area_.bottom - area_.top;
  if (fit_) {
    horizontal_->hide();
    vertical_->hide();
    // The tighter direction decides: an area of 400 by 400 in a window of 800 by 600 gets 1.5, not
    // 2. The floor keeps the scale above zero in a window with no size.
    zoom_.scale =
        std::max(0.05, std::min(double(width()) / areaWidth, double(height()) / areaHeight));
    zoom_.left = ScaledLength(zoom_.scale, area_.left);
    // The start corner at the bottom left of the window.
    zoom_.top = ScaledLength(zoom_.scale, area_.bottom) - height();
    update();
    return;
  }
  // The scrolled extent: the whole picture at the scale, but nothing above the maze's area, so a
  // small maze does not open on empty canvas.
  const int contentWidth = ScaledLength(zoom_.scale, kPictureSize);
  const int top = ScaledLength(zoom_.scale, area_.top);
  const int contentHeight = ScaledLength(zoom_.scale, kPictureSize) - top;
  const int barWidth = vertical_->sizeHint().width(), barHeight = horizontal_->sizeHint().height();
  bool needH = contentWidth > width(), needV = contentHeight > height();
  // One bar takes room from the other direction and can make the second necessary. With bars 16
  // wide, a content of 490 by 600 in a window of 500 by 500 needs the vertical bar, which leaves
  // 484 across, so the horizontal one is needed too.
  needH = contentWidth > width() - (needV ? barWidth : 0);
  needV = contentHeight > height() - (needH ? barHeight : 0);
  const int viewWidth = width() - (needV ? barWidth : 0);
  const int viewHeight = height() - (needH ? barHeight : 0);
  // The changes below would otherwise emit valueChanged and enter Layout again with the bars half
  // set.
  const QSignalBlocker blockH(horizontal_), blockV(vertical_);
  // Asked before setRange moves the maximum. A bar with nothing to scroll, 0 of 0, counts as at
  // the bottom, so it goes to the start row once the content no longer fits.
  const bool atBottom = vertical_->value() == vertical_->maximum();
  horizontal_->setRange(0, std::max(0, contentWidth - viewWidth));
  horizontal_->setPageStep(std::max(1, viewWidth));
  horizontal_->setSingleStep(ScaledLength(zoom_.scale, kMinPitch));
  vertical_->setRange(0, std::max(0, contentHeight - viewHeight));
  vertical_->setPageStep(std::max(1, viewHeight));
  vertical_->setSingleStep(ScaledLength(zoom_.scale, kMinPitch));
  // A window scrolled down to the start row keeps it in sight as it grows or shrinks.
  if (atBottom) vertical_->setValue(vertical_->maximum());
  horizontal_->setGeometry(0, height() - barHeight, viewWidth, barHeight);
  vertical_->setGeometry(width() - barWidth, 0, barWidth, viewHeight);
  horizontal_->setVisible(needH);
  vertical_->setVisible(needV);
  // Read back after the ranges are set, because setRange may have clamped the values.
  zoom_.left = horizontal_->value();
  // Bar value 0 stands for the top of the maze's area, not of the picture: with that top at 100,
  // value 50 gives 150.
  zoom_.top = top + vertical_->value();
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Painted before the clip is set, so the strip outside ShownRect is covered as well; an opaque
  // widget gets no background from Qt.
  painter.fillRect(rect(), palette().window());
  painter.setClipRect(ShownRect());
  // Translating first keeps the offset in window pixels: picture pixel 100 at scale 2 with left 50
  // lands on 150.
  painter.translate(-zoom_.left, -zoom_.top);
  painter.scale(zoom_.scale, zoom_.scale);
  painter.drawImage(0, 0, picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  const PicturePoint at = ToPicture(event->position().toPoint());
  emit pressed(at.x, at.y);
}

// The press was ours, and so is its release.
void PictureView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void PictureView::resizeEvent(QResizeEvent*) { Layout(); }

void PictureView::showEvent(QShowEvent*) {
  Layout();
  // Only the first showing scrolls to the start; a window hidden and shown again keeps its place.
  if (!shown_) {
    shown_ = true;
    ShowStartCorner();
  }
}

void PictureView::wheelEvent(QWheelEvent* event) {
  const QPoint turn = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    if (turn.y() != 0) Step(turn.y() > 0 ? 1 : -1);
  } else if (!fit_) {
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || turn.x() != 0;
    QScrollBar* bar = sideways ? horizontal_ : vertical_;
    const int delta = sideways && turn.x() != 0 ? turn.x() : turn.y();
    // A usual wheel notch reports 120, which makes three single steps: with a step of 20, turning
    // down one notch adds 60.
    bar->setValue(bar->value() - delta * bar->singleStep() / 120 * 3);
  }
  event->accept();
}

}  // namespace kelvaro
