// The drawing surface of a maze window: shows a retained picture unscaled at its top-left corner
// and reports every mouse press, whatever the button, at its position.
#pragma once

#include <QImage>
#include <QWidget>

namespace kelvaro {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(const QImage& picture, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 signals:
  void pressed(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QImage& picture_;
};

}  // namespace kelvaro
