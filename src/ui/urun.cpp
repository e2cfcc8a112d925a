// The run settings dialog, laid out as designed.
#include "ui/urun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "ui/design_font.h"
#include "ui/platform_dialogs.h"

namespace kelvaro {

namespace {

// Fills its controls from the run settings and writes them back only when Button1 is clicked and
// the turn cost is valid. An item's position in these tables is what gets stored, shifted by one
// for RunMode, so reordering or inserting items changes what a setting means. Both combo boxes
// accept typing, which drops their selection to -1; Button1Click and ComboBox2Change must cope
// with that.
const char* const kTurnCostItems[] = {QT_TRANSLATE_NOOP("kelvaro::TFRun", "斜め優先"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "区画数優先"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "直線優先１"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "直線優先２"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "直線優先３"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "直線優先４"),
                                      QT_TRANSLATE_NOOP("kelvaro::TFRun", "直線優先５")};

// Both strings are untranslated keys; they go through tr where they are shown.
struct AlgorithmItem {
  const char* item;
  const char* description;
};

// The position, 0 to 3, is the SearchAlgorithm value and also picks the description in
// ComboBox2Change.
const AlgorithmItem kAlgorithmItems[] = {
    {QT_TRANSLATE_NOOP("kelvaro::TFRun", "探索アルゴリズム０"),
     QT_TRANSLATE_NOOP("kelvaro::TFRun",
                       "未探査の区画が無くなるまでスタートとゴールの間を往復する")},
    {QT_TRANSLATE_NOOP("kelvaro::TFRun", "探索アルゴリズム１"),
     QT_TRANSLATE_NOOP("kelvaro::TFRun",
                       "スタートからゴールまでの最短コース上の未探査区画に向かって探索する")},
    {QT_TRANSLATE_NOOP("kelvaro::TFRun", "探索アルゴリズム２"),
     QT_TRANSLATE_NOOP(
         "kelvaro::TFRun",
         "スタートとゴールの間を往復するが現在位置から目的地までが通過済なら目的地を変更する")},
    {QT_TRANSLATE_NOOP("kelvaro::TFRun", "探索アルゴリズム３"),
     QT_TRANSLATE_NOOP(
         "kelvaro::TFRun",
         "最初のゴール後スタートからゴールまでの最短コース上の未探査区画に向かって探索する")},
};

// A combo box that takes typing. Typing leaves no item selected, as the run treats a position
// of -1 as no choice; the typed text stays in the field.
QComboBox* TypableCombo(QWidget* parent, int top) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // Otherwise Enter would add the typed text to the list, giving positions that the tables do not
  // have.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The default completer would extend the typed text to a matching item.
  combo->setCompleter(nullptr);
  combo->setGeometry(8, top, 149, 20);
  // textEdited reports only the user's typing, so putting the text back below does not call this
  // again.
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString& text) {
    if (combo->currentIndex() < 0) return;
    // Read first, because replacing the text moves the cursor to the end, which would disturb
    // typing in the middle.
    const int cursor = combo->lineEdit()->cursorPosition();
    combo->setCurrentIndex(-1);  // clears the field, so the typed text is put back
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(cursor);
  });
  return combo;
}

QPushButton* Button(QWidget* parent, int left, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, 116, 69, 21);
  // Neither button answers Enter.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

TFRun::TFRun(RunSettings& settings, QStatusBar& statusBar, QWidget* parent)
    : QDialog(parent), settings_(settings), statusBar_(statusBar) {
  setWindowTitle(tr("走行"));
  setFont(GothicFont(12));
  setFixedSize(165, 151);

  ComboBox1 = TypableCombo(this, 8);
  for (const char* item : kTurnCostItems) ComboBox1->addItem(tr(item));
  Button1 = Button(this, 8, tr("走行"));
  Button2 = Button(this, 84, tr("中止"));
  ComboBox2 = TypableCombo(this, 36);
  for (const auto& a : kAlgorithmItems) ComboBox2->addItem(tr(a.item));

  Label1 = new QLabel(tr("走行速度"), this);
  Label1->move(8, 68);
  Label1->adjustSize();
  UpDown1 = new QSpinBox(this);
  UpDown1->setGeometry(64, 64, 88, 20);
  // Set before the value is loaded: the spin box clamps to its range, so a stored speed outside it
  // is pulled to the nearest limit.
  UpDown1->setRange(kMinSpeed, kMaxSpeed);
  UpDown1->setWrapping(false);

  CheckBox1 = new QCheckBox(tr("歩数マップを表示する"), this);
  CheckBox1->setGeometry(8, 92, 137, 17);

  // Tab visits the buttons straight after the turn cost, before the algorithm, speed and check
  // box, unlike the order on screen.
  setTabOrder(ComboBox1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, ComboBox2);
  setTabOrder(ComboBox2, UpDown1);
  setTabOrder(UpDown1, CheckBox1);

  connect(Button1, &QPushButton::clicked, this, &TFRun::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRun::Button2Click);
  // Only the user's changes reach the status bar, not the loading below.
  connect(ComboBox2, &QComboBox::activated, this, &TFRun::ComboBox2Change);
  // Runs after the handler connected in TypableCombo, which has already set the position to -1, so
  // typing leaves the status bar as it is.
  connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TFRun::ComboBox2Change);

  // RunMode starts at -1 and positions at 0: mode -1 selects the first item and mode 5 the seventh
  // and last.
  ComboBox1->setCurrentIndex(settings_.RunMode + 1);
  ComboBox2->setCurrentIndex(settings_.SearchAlgorithm);
  UpDown1->setValue(settings_.Speed);
  CheckBox1->setChecked(settings_.ShowStepMap != 0);
}

void TFRun::keyPressEvent(QKeyEvent* event) {
  // Enter presses the focused button as Space does. Elsewhere it does nothing: there is no default
  // button to press.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focused = focusWidget();
    // Comparing with the two buttons first is what makes the cast valid.
    if (focused == Button1 || focused == Button2) static_cast<QPushButton*>(focused)->click();
    event->accept();
    return;
  }
  // Other keys keep the dialog's usual behaviour, such as Escape closing it as cancelled.
  QDialog::keyPressEvent(event);
}

// The turn cost is checked before anything is stored, so a refused one leaves all settings
// unchanged and the dialog open.
void TFRun::Button1Click() {
  // A typed turn cost must name one of the items; anything else would run as some other mode.
  if (ComboBox1->currentIndex() < 0) {
    // Surrounding spaces are forgiven; otherwise the text must equal an item exactly, since
    // findText matches whole, case-sensitive text by default.
    const int named = ComboBox1->findText(ComboBox1->currentText().trimmed());
    if (named < 0) {
      ShowMessage(this, tr("旋回コスト「%1」は一覧にありません。一覧から選んでください。")
                            .arg(ComboBox1->currentText()));
      ComboBox1->setFocus();
      return;
    }
    ComboBox1->setCurrentIndex(named);
  }
  // Undoes the shift made on loading. The position is at least 0 here, so the result lies in -1 to
  // 5.
  settings_.RunMode = ComboBox1->currentIndex() - 1;
  // A typed algorithm is not looked up like the turn cost; it is stored as -1, meaning no choice.
  settings_.SearchAlgorithm = ComboBox2->currentIndex();
  settings_.Speed = UpDown1->value();
  settings_.ShowStepMap = CheckBox1->isChecked() ? 1 : 0;
  accept();
}

void TFRun::Button2Click() { reject(); }

// Takes neither the index nor the text the two signals carry and reads the position itself, so one
// slot serves both.
void TFRun::ComboBox2Change() {
  const int position = ComboBox2->currentIndex();
  if (position < 0 || position >= static_cast<int>(std::size(kAlgorithmItems))) return;
  statusBar_.showMessage(tr(kAlgorithmItems[position].description));
}

}  // namespace kelvaro
