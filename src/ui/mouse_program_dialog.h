// The dialog of the mouse program command: the program's command line and working folder (each an
// editable list of the last ones used), the speed on the Run command's scale, and the limits.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/mouse_program_settings.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace kelvaro {

class MouseProgramDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MouseProgramDialog(QWidget* parent = nullptr);

  // Fills the lists (the first entry of each shown) and the other fields.
  void Load(const MouseProgramHistory& history, const MouseProgramChoice& choice);
  MouseProgramChoice Choice() const;

  QComboBox* CommandBox;
  QComboBox* FolderBox;
  QPushButton* BrowseButton;
  QPushButton* ProgramButton;  // picks the program file for the command line
  QSpinBox* SpeedBox;
  QSpinBox* MaxMovesBox;
  QSpinBox* TimeLimitBox;
  QPushButton* RunButton;
  QPushButton* CancelButton;

  // Asks for a folder starting at the given one; empty when cancelled. Replaceable in tests.
  std::function<QString(QWidget* parent, const QString& start)> ChooseFolder;
  // Asks for a program file starting in the given folder; empty when cancelled.
  std::function<QString(QWidget* parent, const QString& start)> ChooseProgram;

 private:
  void Browse();
  void BrowseProgram();
};

}  // namespace kelvaro
