// Painting primitives of the maze picture's layers.
#include "picture/paint_tools.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvaro {

void BeginAliased(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QPen RoundPen(const QColor& colour, int width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Drawn span by span because the painter draws nothing for a zero-length line and rounds small
// ellipses unevenly.
void Dot(QPainter& painter, QPoint centre, int width, const QColor& colour) {
  const int first = -(width / 2);
  const double middle = first + (width - 1) / 2.0;
  const double radius = width / 2.0;
  for (int dy = first; dy < first + width; ++dy) {
    const double off = dy - middle;
    const double half = std::sqrt(std::max(0.0, radius * radius - off * off));
    const int from = static_cast<int>(std::ceil(middle - half));
    const int to = static_cast<int>(std::floor(middle + half));
    if (to >= from) painter.fillRect(centre.x() + from, centre.y() + dy, to - from + 1, 1, colour);
  }
}

void BoxedText(QPainter& painter, QPoint corner, const QString& text, const QColor& ink,
               const QColor& box) {
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.fillRect(corner.x(), corner.y(), metrics.horizontalAdvance(text), metrics.height(), box);
  painter.setPen(ink);
  painter.drawText(corner.x(), corner.y() + metrics.ascent(), text);
}

namespace {

enum StrokeKind { kDotStroke, kLineStroke };

// Renders a stroke around the middle of a scratch image large enough for it, and lists the
// pixels it covered relative to that middle.
template <typename Draw>
StrokePixels Render(int reach, Draw draw) {
  const int middle = reach + 2;
  QImage scratch(2 * middle + 1, 2 * middle + 1, QImage::Format_RGB32);
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    BeginAliased(painter);
    draw(painter, QPoint(middle, middle));
  }
  StrokePixels pixels;
  const QRgb black = QColor(Qt::black).rgb();
  for (int y = 0; y < scratch.height(); ++y)
    for (int x = 0; x < scratch.width(); ++x)
      if (scratch.pixel(x, y) != black) pixels.emplace_back(x - middle, y - middle);
  return pixels;
}

}  // namespace

const StrokePixels& StrokeCache::DotPixels(int width) {
  const std::lock_guard lock(mutex_);
  auto [it, fresh] = strokes_.try_emplace({kDotStroke, 0, 0, width});
  if (fresh) {
    it->second = Render(width, [width](QPainter& painter, QPoint middle) {
      Dot(painter, middle, width, Qt::white);
    });
  }
  return it->second;
}

const StrokePixels& StrokeCache::LinePixels(QPoint delta, int width) {
  const std::lock_guard lock(mutex_);
  auto [it, fresh] = strokes_.try_emplace({kLineStroke, delta.x(), delta.y(), width});
  if (fresh) {
    const int reach = std::max(std::abs(delta.x()), std::abs(delta.y())) + width;
    it->second = Render(reach, [delta, width](QPainter& painter, QPoint middle) {
      painter.setPen(RoundPen(Qt::white, width));
      painter.drawLine(middle, middle + delta);
    });
  }
  return it->second;
}

StrokeCache& SharedStrokes() {
  static StrokeCache cache;
  return cache;
}

namespace {

// The formats whose pixels are one QRgb each, where an opaque colour can be written as it is.
bool HoldsQRgb(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

PixelCanvas::PixelCanvas(QImage& picture) : picture_(picture) {
  QImage* target = &picture_;
  if (!picture_.isNull() && !HoldsQRgb(picture_.format())) {
    copy_ = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    target = &copy_;
  }
  bits_ = target->bits();
  stride_ = target->bytesPerLine();
  width_ = target->width();
  height_ = target->height();
}

PixelCanvas::~PixelCanvas() {
  if (!copy_.isNull()) picture_ = copy_.convertToFormat(picture_.format());
}

void PixelCanvas::Stamp(QPoint at, const StrokePixels& pixels, QColor colour) {
  const QRgb rgb = colour.rgb();  // opaque, so the same in all three 32-bit formats
  for (const QPoint& p : pixels) {
    const int x = at.x() + p.x(), y = at.y() + p.y();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
    reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = rgb;
  }
}

}  // namespace kelvaro
