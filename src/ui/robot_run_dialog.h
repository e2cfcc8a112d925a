// The dialog of the robot run command: the firmware (a shared library), the robot (a preset or a
// robot file), the sensors' noise seed and the simulated time limit. The last choice is kept in
// the settings file in a section of its own, so the next run offers the same firmware.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace kelvaro {

struct RobotRunChoice {
  QString firmware;
  QString robot = QStringLiteral("classic");  // a preset's name or a robot file's path
  std::uint64_t seed = 0;
  double timeLimitSeconds = 600;
  bool operator==(const RobotRunChoice&) const = default;
};

// The last choice from the settings file; defaults for what it lacks or cannot read.
RobotRunChoice ReadRobotRunChoice(const QString& settingsPath);
// Replaces the section and keeps every other line of the file; the reason on failure.
std::optional<QString> WriteRobotRunChoice(const QString& settingsPath,
                                           const RobotRunChoice& choice);

class RobotRunDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RobotRunDialog(QWidget* parent = nullptr);

  void Load(const RobotRunChoice& choice);
  RobotRunChoice Choice() const;

  QLineEdit* FirmwareEdit;
  QPushButton* FirmwareButton;
  QComboBox* RobotBox;  // classic, half, a robot file
  QLineEdit* RobotFileEdit;
  QPushButton* RobotFileButton;
  QLineEdit* SeedEdit;
  QDoubleSpinBox* TimeLimitBox;
  QPushButton* RunButton;
  QPushButton* CancelButton;

 private:
  void Accept();
  void BrowseFirmware();
  void BrowseRobotFile();
  void RobotChosen();
};

}  // namespace kelvaro
