// The maze settings dialog, laid out as designed: five rows of caption, x field, "×", y field.
#include "ui/ugoal.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/design_font.h"

namespace kelvaro {

namespace {

// Places the fields at fixed pixel positions without a layout and moves their texts in and out as
// one array. Edits() sets the order that Texts, SetTexts and the tab chain share: the goals first,
// the size last, although the size is the top row on screen.
constexpr int kCaptionLeft = 14;
constexpr int kXLeft = 92;
constexpr int kTimesLeft = 130;
constexpr int kYLeft = 148;
constexpr int kFieldWidth = 31;
constexpr int kFieldHeight = 20;

QLineEdit* Field(QWidget* parent, int left, int top, const char* designed) {
  auto* edit = new QLineEdit(QString::fromUtf8(designed), parent);
  edit->setGeometry(left, top, kFieldWidth, kFieldHeight);
  return edit;
}

// Takes the top of the row, as Field does, and sets the text 4 pixels lower to line up with the
// field beside it.
QLabel* Caption(QWidget* parent, int left, int top, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->move(left, top + 4);
  label->adjustSize();
  return label;
}

}  // namespace

TFgoal::TFgoal(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("迷路設定"));
  setFont(GothicFont(12));
  // The last row ends at 104 + 20 = 124 and the y fields at 148 + 31 = 179, so both fit inside. A
  // row added below needs more height.
  setFixedSize(199, 144);
  move(192, 114);

  // Rows at tops 8, 32, 56, 80, 104: size, then goals 1 to 4.
  Label9 = Caption(this, kCaptionLeft, 8, tr("迷路サイズ"));
  Edit9 = Field(this, kXLeft, 8, "32");
  Label10 = Caption(this, kTimesLeft, 8, tr("×"));
  Edit10 = Field(this, kYLeft, 8, "32");

  Label1 = Caption(this, kCaptionLeft, 32, tr("ゴール位置１"));
  Edit1 = Field(this, kXLeft, 32, "16");
  Label2 = Caption(this, kTimesLeft, 32, tr("×"));
  Edit2 = Field(this, kYLeft, 32, "16");

  Label3 = Caption(this, kCaptionLeft, 56, tr("ゴール位置２"));
  Edit3 = Field(this, kXLeft, 56, "16");
  Label4 = Caption(this, kTimesLeft, 56, tr("×"));
  Edit4 = Field(this, kYLeft, 56, "16");

  Label5 = Caption(this, kCaptionLeft, 80, tr("ゴール位置３"));
  Edit5 = Field(this, kXLeft, 80, "16");
  Label6 = Caption(this, kTimesLeft, 80, tr("×"));
  Edit6 = Field(this, kYLeft, 80, "16");

  Label7 = Caption(this, kCaptionLeft, 104, tr("ゴール位置４"));
  Edit7 = Field(this, kXLeft, 104, "16");
  Label8 = Caption(this, kTimesLeft, 104, tr("×"));
  Edit8 = Field(this, kYLeft, 104, "16");

  // Widgets are created size row first, so without this chain Tab would start there instead of
  // following the goals.
  const auto edits = Edits();
  for (size_t i = 1; i < edits.size(); ++i) setTabOrder(edits[i - 1], edits[i]);
}

// The size row comes first on screen, but goals are what the user changes most.
void TFgoal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done on each show, so a reopened dialog does not start in the field last used.
  Edit1->setFocus();
}

// Goal n has x at index 2n - 2 and y at 2n - 1, so goal 3 is Edit5 and Edit6; the size is at 8 and
// 9. Reordering would change the meaning of the texts exchanged.
std::array<QLineEdit*, 10> TFgoal::Edits() const {
  return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
}

// Texts leave as UTF-8, untrimmed; an empty field gives an empty string.
MazeSettingsTexts TFgoal::Texts() const {
  MazeSettingsTexts texts;
  const auto edits = Edits();
  for (size_t i = 0; i < edits.size(); ++i) texts[i] = edits[i]->text().toStdString();
  return texts;
}

void TFgoal::SetTexts(const MazeSettingsTexts& texts) {
  const auto edits = Edits();
  for (size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::fromStdString(texts[i]));
}

}  // namespace kelvaro
