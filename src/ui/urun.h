// The run settings dialog: turn-cost mode, search algorithm, speed and whether the final step map
// is shown. Loaded once from the run settings when created; OK stores the controls back.
#pragma once

#include <QDialog>

#include "run/run_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace kelvaro {

class TFRun : public QDialog {
  Q_OBJECT

 public:
  // `settings` are the main window's run settings; `statusBar` shows the algorithm descriptions.
  TFRun(RunSettings& settings, QStatusBar& statusBar, QWidget* parent = nullptr);

  QComboBox* ComboBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  QComboBox* ComboBox2;
  QLabel* Label1;
  // The speed: its text field and up-down buttons in one, so no value outside 1..10 can stand.
  QSpinBox* UpDown1;
  QCheckBox* CheckBox1;

  void Button1Click();
  void Button2Click();
  void ComboBox2Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  RunSettings& settings_;
  QStatusBar& statusBar_;
};

}  // namespace kelvaro
