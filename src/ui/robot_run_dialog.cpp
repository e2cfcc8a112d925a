// The robot run dialog and its section of the settings file.
#include "ui/robot_run_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <charconv>

#include "robot/firmware/firmware_host.h"
#include "ui/ini_file.h"
#include "ui/platform_dialogs.h"

namespace kelvaro {

namespace {

// Keeps the choice for a robot run in two forms, a section of the settings file and the fields of
// a dialog, and converts between them. Reading falls back to defaults value by value, while the
// dialog refuses bad input when the user presses run. Load fills the fields from a choice and
// Choice reads them back; the robot is one string that holds either a preset's name or a file's
// path, and the combo box index tells which. Both ways in share ParseSeed, so they accept the same
// seeds.
const QString kSection = QStringLiteral("RobotRun");
const QString kFirmwareKey = QStringLiteral("Firmware");
const QString kRobotKey = QStringLiteral("Robot");
const QString kSeedKey = QStringLiteral("Seed");
const QString kTimeLimitKey = QStringLiteral("TimeLimit");
constexpr double kLeastTimeLimit = robot::kLeastTimeLimitSeconds;
constexpr double kLongestTimeLimit = robot::kLongestTimeLimitSeconds;
// The order must match the first items of RobotBox, because Load and Choice use the same index for
// both.
const char* const kPresets[] = {"classic", "half"};
// Both the index of the robot file item and the number of presets before it; a new preset has to
// change this, kPresets and the box's items together.
constexpr int kRobotFileItem = 2;

// Accepts only a whole decimal number that fits 64 unsigned bits, with spaces around it allowed.
// "12x" fails because parsing stops before the end, "-1" because no sign is taken, and
// 18446744073709551616 because it is one too large.
std::optional<std::uint64_t> ParseSeed(const QString& text) {
  const std::string digits = text.trimmed().toStdString();
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return seed;
}

}  // namespace

RobotRunChoice ReadRobotRunChoice(const QString& settingsPath) {
  const IniFile ini(settingsPath);
  RobotRunChoice choice;
  choice.firmware = ini.ReadString(kSection, kFirmwareKey, {});
  const QString robot = ini.ReadString(kSection, kRobotKey, {});
  // An empty entry keeps the default preset, since an empty string would otherwise be taken for a
  // file path.
  if (!robot.isEmpty()) choice.robot = robot;
  choice.seed = ParseSeed(ini.ReadString(kSection, kSeedKey, {})).value_or(0);
  bool ok = false;
  const double limit = ini.ReadString(kSection, kTimeLimitKey, {}).toDouble(&ok);
  // Text that is no number, or a number outside the limits, keeps the default; NaN fails both
  // comparisons and does too.
  if (ok && limit >= kLeastTimeLimit && limit <= kLongestTimeLimit) choice.timeLimitSeconds = limit;
  return choice;
}

std::optional<QString> WriteRobotRunChoice(const QString& settingsPath,
                                           const RobotRunChoice& choice) {
  IniFile ini(settingsPath);
  // Stops before anything is written: the other lines of a file that could not be read could not
  // be kept.
  if (ini.ReadProblem()) return RobotRunDialog::tr("%1 を読めません").arg(settingsPath);
  ini.WriteString(kSection, kFirmwareKey, choice.firmware);
  ini.WriteString(kSection, kRobotKey, choice.robot);
  ini.WriteString(kSection, kSeedKey, QString::number(choice.seed));
  // Ten significant digits keep the box's three decimals, where the default of six would turn
  // 1234.567 into 1234.57.
  ini.WriteString(kSection, kTimeLimitKey, QString::number(choice.timeLimitSeconds, 'g', 10));
  return ini.UpdateFile();
}

RobotRunDialog::RobotRunDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RobotRunDialog"));
  setWindowTitle(tr("ロボット走行"));
  FirmwareEdit = new QLineEdit(this);
  FirmwareEdit->setObjectName(QStringLiteral("FirmwareEdit"));
  FirmwareEdit->setMinimumWidth(320);
  FirmwareButton = new QPushButton(tr("参照..."), this);
  FirmwareButton->setObjectName(QStringLiteral("FirmwareButton"));
  RobotBox = new QComboBox(this);
  RobotBox->setObjectName(QStringLiteral("RobotBox"));
  RobotBox->addItems(
      {tr("classic (16×16 の迷路用)"), tr("half (ハーフサイズの迷路用)"), tr("ロボットファイル")});
  RobotFileEdit = new QLineEdit(this);
  RobotFileEdit->setObjectName(QStringLiteral("RobotFileEdit"));
  RobotFileButton = new QPushButton(tr("参照..."), this);
  RobotFileButton->setObjectName(QStringLiteral("RobotFileButton"));
  SeedEdit = new QLineEdit(QStringLiteral("0"), this);
  SeedEdit->setObjectName(QStringLiteral("SeedEdit"));
  // Twenty digits are the length of the largest seed, but the pattern also lets through larger
  // numbers of that length, so Accept still parses the text.
  SeedEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), this));
  TimeLimitBox = new QDoubleSpinBox(this);
  TimeLimitBox->setObjectName(QStringLiteral("TimeLimitBox"));
  // Comes before setRange, which rounds its bounds to the decimals in force at that time.
  TimeLimitBox->setDecimals(3);
  TimeLimitBox->setRange(kLeastTimeLimit, kLongestTimeLimit);
  TimeLimitBox->setSuffix(tr(" 秒"));

  auto* firmwareRow = new QHBoxLayout;
  firmwareRow->addWidget(FirmwareEdit, 1);
  firmwareRow->addWidget(FirmwareButton);
  auto* robotRow = new QHBoxLayout;
  robotRow->addWidget(RobotFileEdit, 1);
  robotRow->addWidget(RobotFileButton);
  auto* form = new QFormLayout;
  form->addRow(tr("ファームウェア (.so):"), firmwareRow);
  form->addRow(tr("ロボット:"), RobotBox);
  form->addRow(tr("ロボットファイル:"), robotRow);
  form->addRow(tr("乱数の種:"), SeedEdit);
  form->addRow(tr("制限時間 (シミュレーション):"), TimeLimitBox);
  auto* buttons = new QDialogButtonBox(this);
  RunButton = buttons->addButton(tr("走行"), QDialogButtonBox::AcceptRole);
  CancelButton = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  RunButton->setObjectName(QStringLiteral("RunButton"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Goes to Accept with its checks, not straight to QDialog::accept, so the dialog closes as
  // accepted only with usable fields.
  connect(RunButton, &QPushButton::clicked, this, &RobotRunDialog::Accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(FirmwareButton, &QPushButton::clicked, this, &RobotRunDialog::BrowseFirmware);
  connect(RobotFileButton, &QPushButton::clicked, this, &RobotRunDialog::BrowseRobotFile);
  connect(RobotBox, &QComboBox::currentIndexChanged, this, &RobotRunDialog::RobotChosen);
  // Starts from the defaults of RobotRunChoice and puts the file fields in their matching enabled
  // state.
  Load({});
}

void RobotRunDialog::Load(const RobotRunChoice& choice) {
  FirmwareEdit->setText(choice.firmware);
  // Whatever is not a preset's name is taken as a path: "half" selects item 1, "my.toml" stays at
  // item 2 and fills the file field.
  int item = kRobotFileItem;
  for (int i = 0; i < kRobotFileItem; ++i)
    if (choice.robot == QLatin1String(kPresets[i])) item = i;
  RobotFileEdit->setText(item == kRobotFileItem ? choice.robot : QString());
  RobotBox->setCurrentIndex(item);
  // Called directly because setCurrentIndex sends no signal when the index stays the same.
  RobotChosen();
  SeedEdit->setText(QString::number(choice.seed));
  // The spin box holds the value to its range and rounds it to three decimals.
  TimeLimitBox->setValue(choice.timeLimitSeconds);
}

// Reads the fields without judging them: an unreadable seed becomes 0 here, which an accepted
// dialog cannot reach because Accept refuses it first.
RobotRunChoice RobotRunDialog::Choice() const {
  RobotRunChoice choice;
  choice.firmware = FirmwareEdit->text().trimmed();
  const int item = RobotBox->currentIndex();
  // With a preset chosen, text left in the disabled file field is ignored.
  choice.robot = item >= 0 && item < kRobotFileItem ? QString::fromLatin1(kPresets[item])
                                                    : RobotFileEdit->text().trimmed();
  choice.seed = ParseSeed(SeedEdit->text()).value_or(0);
  choice.timeLimitSeconds = TimeLimitBox->value();
  return choice;
}

// The file field and its button can be used only while the robot file item is chosen; the text
// stays when they are disabled.
void RobotRunDialog::RobotChosen() {
  const bool file = RobotBox->currentIndex() == kRobotFileItem;
  RobotFileEdit->setEnabled(file);
  RobotFileButton->setEnabled(file);
}

void RobotRunDialog::Accept() {
  // Said here, so the user corrects the field rather than starts over.
  if (FirmwareEdit->text().trimmed().isEmpty()) {
    ShowMessage(this, tr("ファームウェアのファイルを選んでください。"));
    return;
  }
  // The path matters only for the robot file item. Just its presence is tested here; the file is
  // read later, by the command.
  if (RobotBox->currentIndex() == kRobotFileItem && RobotFileEdit->text().trimmed().isEmpty()) {
    ShowMessage(this, tr("ロボットファイルを選んでください。"));
    return;
  }
  // Catches what the validator lets through, such as twenty nines, which is above the 64-bit
  // limit.
  if (!ParseSeed(SeedEdit->text())) {
    ShowMessage(this, tr("乱数の種は 0 から 18446744073709551615 までの整数です。"));
    return;
  }
  accept();
}

void RobotRunDialog::BrowseFirmware() {
  // The file dialog is given the folder of the path now in the field.
  const QFileInfo now(FirmwareEdit->text());
  const auto chosen = Dialogs().openFile(this, {tr("ファームウェアを選ぶ"),
                                                {{tr("共有ライブラリ"), QStringLiteral("*.so")},
                                                 {tr("全てのファイル(*.*)"), QStringLiteral("*")}},
                                                0,
                                                now.absolutePath(),
                                                {},
                                                {}});
  // A cancelled dialog returns nothing and leaves the field as it was.
  if (chosen) FirmwareEdit->setText(chosen->path);
}

void RobotRunDialog::BrowseRobotFile() {
  const QFileInfo now(RobotFileEdit->text());
  const auto chosen = Dialogs().openFile(this, {tr("ロボットファイルを選ぶ"),
                                                {{tr("ロボットファイル"), QStringLiteral("*.toml")},
                                                 {tr("全てのファイル(*.*)"), QStringLiteral("*")}},
                                                0,
                                                now.absolutePath(),
                                                {},
                                                {}});
  // As with the firmware, only a file really chosen replaces the text.
  if (chosen) RobotFileEdit->setText(chosen->path);
}

}  // namespace kelvaro
