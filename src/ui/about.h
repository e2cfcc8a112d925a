// The About box: product name and version over an OK button.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvaro {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* ProductName;
  QLabel* Version;
  QPushButton* OKButton;
};

}  // namespace kelvaro
