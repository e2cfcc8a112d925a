// The About box, laid out as designed.
#include "ui/about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/design_font.h"

namespace kelvaro {

// Builds the whole box at fixed pixel positions in a window that cannot be resized; the OK button
// closes it through accept().
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("バージョン情報"));
  setFixedSize(177, 123);
  QFont font = this->font();
  // Set in pixels, not points, so the text keeps its proportion to the fixed layout at any screen
  // DPI.
  font.setPixelSize(11);
  setFont(font);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Leaves equal side margins: 8 + 161 + 8 = 177.
  Panel1->setGeometry(8, 8, 161, 81);

  ProductName = new QLabel(QStringLiteral("Kelvaro"), Panel1);
  ProductName->setFont(GothicFont(13, true));
  ProductName->move(16, 12);
  ProductName->adjustSize();

  Version = new QLabel(tr("Version %1").arg(QStringLiteral(KELVARO_VERSION)), Panel1);
  Version->move(32, 36);
  Version->adjustSize();

  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setGeometry(56, 98, 65, 19);
  OKButton->setDefault(true);
  OKButton->setFocus();
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kelvaro
