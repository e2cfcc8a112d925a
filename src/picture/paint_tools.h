// What the picture's layers draw with: an aliased painter, round-ended pens, dots, text on an
// opaque box, and strokes rendered once by the painter and then copied pixel by pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace kelvaro {

// Everything on the picture is drawn without smoothing and replaces the pixels it covers.
void BeginAliased(QPainter& painter);

QPen RoundPen(const QColor& colour, int width);

// A line of zero length with a round-ended pen: a filled disc as wide as the pen, covering the
// same pixels across as a line of that width through `centre`.
void Dot(QPainter& painter, QPoint centre, int width, const QColor& colour);

// Text with its top-left corner at `corner`, in `ink` on an opaque box of `box` as tall as the
// font.
void BoxedText(QPainter& painter, QPoint corner, const QString& text, const QColor& ink,
               const QColor& box);

// The pixels a stroke covers, relative to where it starts.
using StrokePixels = std::vector<QPoint>;

// A repaint draws some four thousand posts and walls; through the painter that takes many
// milliseconds. An aliased stroke between whole pixels keeps its shape wherever it is drawn, so
// each kind is rendered once and then copied. Entries are never removed, so a reference stays
// valid; lookups lock, so pictures may be drawn on several threads at once.
class StrokeCache {
 public:
  // The disc Dot draws.
  const StrokePixels& DotPixels(int width);
  // A round-ended line of `width` from (0, 0) to `delta`.
  const StrokePixels& LinePixels(QPoint delta, int width);

 private:
  std::mutex mutex_;
  std::map<std::tuple<int, int, int, int>, StrokePixels> strokes_;  // kind, dx, dy, width
};

// The one cache all pictures share.
StrokeCache& SharedStrokes();

// Copies strokes straight into a picture's pixels. A 32-bit picture is written in place; one in
// any other format is drawn on a 32-bit copy that replaces it, in its own format, when this goes.
class PixelCanvas {
 public:
  explicit PixelCanvas(QImage& picture);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // Sets the pixels of a copied stroke at `at`, clipped to the picture.
  void Stamp(QPoint at, const StrokePixels& pixels, QColor colour);

 private:
  QImage& picture_;
  QImage copy_;  // the 32-bit stand-in for a picture of another format, else null
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kelvaro
