// The dialogs' typeface.
#include "ui/design_font.h"

#include <QStringList>

namespace kelvaro {

QFont GothicFont(int pixelSize, bool bold) {
  QFont font;
  // IPAPGothic stands in for the proportional gothic of the design; without it Qt picks its
  // default.
  font.setFamilies(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace kelvaro
