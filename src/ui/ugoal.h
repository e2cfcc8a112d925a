// The maze settings dialog: maze size and up to four goal cells as ten text fields. It neither
// converts nor checks them; the main window applies them when the dialog closes.
#pragma once

#include <QDialog>
#include <array>

#include "maze/maze_settings.h"

class QLabel;
class QLineEdit;

namespace kelvaro {

class TFgoal : public QDialog {
  Q_OBJECT

 public:
  explicit TFgoal(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLabel* Label4;
  QLabel* Label5;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLabel* Label6;
  QLabel* Label7;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QLabel* Label8;
  QLabel* Label9;
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLabel* Label2;
  QLabel* Label10;

  // Edit1 to Edit10 in order.
  std::array<QLineEdit*, 10> Edits() const;
  MazeSettingsTexts Texts() const;
  void SetTexts(const MazeSettingsTexts& texts);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace kelvaro
