// The drawing surface of a maze window: shows a retained picture at a zoom, with scroll bars for
// what does not fit, or fitted to the window; starts scrolled to the maze's start corner. Reports
// every mouse press, whatever the button, at the picture pixel under it.
#pragma once

#include <QImage>
#include <QWidget>

#include "picture/picture_geometry.h"

class QAction;
class QScrollBar;

namespace kelvaro {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(const QImage& picture, QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // The zoom commands, for the window's menu; their keys work anywhere in the window.
  QAction* FitToWindow;  // checkable: the maze fills the window and follows its size
  QAction* ActualSize;
  QAction* ZoomIn;
  QAction* ZoomOut;

  // A fixed scale (1: pixel for pixel); the window scrolls what does not fit.
  void SetScale(double scale);
  void SetFitToWindow(bool fit);
  bool FitsToWindow() const { return fit_; }
  double Scale() const { return zoom_.scale; }
  // The maze's size in cells: fitting fills the window with its part of the picture.
  void SetMazeSize(int width, int height);
  // Scrolls so that the start cell's corner of the picture (bottom left) shows.
  void ShowStartCorner();

  // Window pixels to picture pixels and back.
  PicturePoint ToPicture(QPoint at) const;
  QPoint ToView(PicturePoint p) const;
  // The part of the surface that shows the picture, without the scroll bars.
  QRect ShownRect() const;

 signals:
  void pressed(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Step(int steps);
  void Layout();

  const QImage& picture_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  PictureZoom zoom_;
  bool fit_ = false;
  bool shown_ = false;
  PictureArea area_ = MazeArea(kColumns, kColumns);
};

}  // namespace kelvaro
