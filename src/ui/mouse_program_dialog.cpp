// The mouse program dialog, laid out with a form layout.
#include "ui/mouse_program_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include "run/run_settings.h"

namespace kelvaro {

namespace {

// Builds the form for a mouse program run and turns it into a MouseProgramChoice and back. The
// constructor creates the fields with their ranges, and Load then fills them from the history and
// an earlier choice. Choice reads them back once the dialog has been accepted, without checking
// that the command line can be split or the folder exists. The two browse buttons only write text
// into the fields, through replaceable functions that stand for the file dialogs.
QComboBox* HistoryCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // The list is the history the command keeps; typing does not add to it.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The history is offered below the field and taken only when picked: an inline completion
  // would quietly run an older line's arguments with what was typed.
  combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
  // The completer an editable combo box comes with ignores case, while paths and options that
  // differ only in case are different ones.
  combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  combo->setMinimumContentsLength(40);
  // With the fixed minimum of 40 characters, one long remembered command line cannot widen the
  // whole dialog.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

// Clearing first lets Load be called again without doubling the list. The text is set last because
// adding items to an empty combo box selects the first one, which would otherwise show even when
// the given text is empty.
void FillCombo(QComboBox& combo, const QStringList& items, const QString& text) {
  combo.clear();
  combo.addItems(items);
  combo.setEditText(text);
}

}  // namespace

MouseProgramDialog::MouseProgramDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("マウスプログラム走行"));
  CommandBox = HistoryCombo(this);
  CommandBox->lineEdit()->setPlaceholderText(tr("例: ./flood_mouse --fast"));
  CommandBox->setToolTip(
      tr("プログラムとその引数。シェルは使わず、引用符で空白を含む引数を書けます。"));
  FolderBox = HistoryCombo(this);
  FolderBox->lineEdit()->setPlaceholderText(tr("空欄: Kelvaro の作業フォルダ"));
  BrowseButton = new QPushButton(tr("参照..."), this);
  SpeedBox = new QSpinBox(this);
  // The spin boxes clamp what Load gives them, so Choice cannot return a number outside these
  // ranges.
  SpeedBox->setRange(kMinSpeed, kMaxSpeed);
  SpeedBox->setToolTip(tr("1 が最も遅く、10 は待ち時間なし"));
  MaxMovesBox = new QSpinBox(this);
  MaxMovesBox->setRange(1, 100000000);
  MaxMovesBox->setSuffix(tr(" 半区画"));
  TimeLimitBox = new QSpinBox(this);
  TimeLimitBox->setRange(1, 24 * 3600);
  TimeLimitBox->setSuffix(tr(" 秒"));
  TimeLimitBox->setToolTip(
      tr("プログラムが考えている時間の合計。表示の待ちと一時停止は数えません。"));

  ProgramButton = new QPushButton(tr("プログラム..."), this);
  ProgramButton->setToolTip(tr("プログラムのファイルを選んでコマンドラインにする"));
  auto* commandRow = new QHBoxLayout;
  commandRow->addWidget(CommandBox, 1);
  commandRow->addWidget(ProgramButton);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(FolderBox, 1);
  folderRow->addWidget(BrowseButton);
  auto* form = new QFormLayout;
  form->addRow(tr("コマンドライン"), commandRow);
  form->addRow(tr("作業フォルダ"), folderRow);
  form->addRow(tr("速度"), SpeedBox);
  form->addRow(tr("移動の上限"), MaxMovesBox);
  form->addRow(tr("制限時間"), TimeLimitBox);

  auto* buttons = new QDialogButtonBox(this);
  RunButton = buttons->addButton(tr("走行"), QDialogButtonBox::AcceptRole);
  CancelButton = buttons->addButton(tr("中止"), QDialogButtonBox::RejectRole);
  RunButton->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(BrowseButton, &QPushButton::clicked, this, &MouseProgramDialog::Browse);
  connect(ProgramButton, &QPushButton::clicked, this, &MouseProgramDialog::BrowseProgram);
  // Browse and BrowseProgram look these functions up at each click, so a replacement set after
  // construction takes effect without reconnecting. An empty result means cancelled.
  ChooseProgram = [](QWidget* owner, const QString& start) {
    return QFileDialog::getOpenFileName(owner, tr("マウスプログラム"), start);
  };
  ChooseFolder = [](QWidget* owner, const QString& start) {
    return QFileDialog::getExistingDirectory(owner, tr("作業フォルダ"), start);
  };
  // Gives every field the defaults of MouseProgramChoice, so that Choice is usable before the
  // first Load.
  Load({}, {});
}

void MouseProgramDialog::Load(const MouseProgramHistory& history,
                              const MouseProgramChoice& choice) {
  FillCombo(*CommandBox, history.commandLines, choice.commandLine);
  FillCombo(*FolderBox, history.folders, choice.folder);
  SpeedBox->setValue(choice.speed);
  // Limited while still 64 bits wide: 4294967297 becomes 100000000 here, where a plain cast to int
  // would make it 1.
  MaxMovesBox->setValue(
      static_cast<int>(std::min<int64_t>(choice.maxMoves, MaxMovesBox->maximum())));
  TimeLimitBox->setValue(choice.timeLimitSeconds);
}

// Only blanks at the ends are dropped; those inside the command line still separate or belong to
// arguments.
MouseProgramChoice MouseProgramDialog::Choice() const {
  MouseProgramChoice choice;
  choice.commandLine = CommandBox->currentText().trimmed();
  choice.folder = FolderBox->currentText().trimmed();
  choice.speed = SpeedBox->value();
  choice.maxMoves = MaxMovesBox->value();
  choice.timeLimitSeconds = TimeLimitBox->value();
  return choice;
}

void MouseProgramDialog::Browse() {
  const QString current = FolderBox->currentText().trimmed();
  const QString chosen = ChooseFolder(this, current.isEmpty() ? QDir::currentPath() : current);
  if (!chosen.isEmpty()) FolderBox->setEditText(QDir::toNativeSeparators(chosen));
}

// Replaces the whole command line, arguments included, by the one chosen program.
void MouseProgramDialog::BrowseProgram() {
  const QString folder = FolderBox->currentText().trimmed();
  const QString chosen = ChooseProgram(this, folder.isEmpty() ? QDir::currentPath() : folder);
  if (chosen.isEmpty()) return;
  // Quoted where the command line would split it or read its quotes and backslashes.
  QString word = QDir::toNativeSeparators(chosen);
  static const QRegularExpression special(QStringLiteral("[\\s\"'\\\\]"));
  if (word.contains(special)) {
    // Backslashes are doubled before quotes are escaped, or the backslashes added for the quotes
    // would be doubled too. A file named my "m" becomes "my \"m\"" with the outer quotes.
    word.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\""));
    word = '"' + word + '"';
  }
  CommandBox->setEditText(word);
}

}  // namespace kelvaro
