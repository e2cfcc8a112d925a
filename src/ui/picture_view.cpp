// The maze window's drawing surface.
#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace kelvaro {

PictureView::PictureView(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  // The picture covers what it shows, so nothing behind it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureView::sizeHint() const { return picture_.size(); }

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.drawImage(0, 0, picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit pressed(at.x(), at.y());
}

// The press was ours, and so is its release.
void PictureView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace kelvaro
