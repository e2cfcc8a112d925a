// The dialogs' typeface: a Japanese proportional gothic at the pixel size of their design.
#pragma once

#include <QFont>

namespace kelvaro {

QFont GothicFont(int pixelSize, bool bold = false);

}  // namespace kelvaro
