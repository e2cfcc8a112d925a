// The maze picture's image and typeface.
#include "picture/picture_canvas.h"

#include <QStringList>

namespace kelvaro {

namespace {
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
}  // namespace

QImage NewMazePicture() {
  QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMeter);
  picture.setDotsPerMeterY(kDotsPerMeter);
  picture.fill(Qt::white);
  return picture;
}

QFont LabelFont() {
  QFont font;
  // A proportional Japanese gothic where installed; otherwise the system's default face.
  font.setFamilies(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPointSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace kelvaro
