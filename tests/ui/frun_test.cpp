// The run settings dialog: loading from the run settings once, OK storing the controls, cancel
// storing nothing, typing into the lists, the speed's range and the algorithm descriptions.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include "fake_dialogs.h"
#include "ui/urun.h"

using namespace kelvaro;

class FRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void opensWithTheInitialSettingsAndOkStoresThem();
  void okStoresTheChosenItems_data();
  void okStoresTheChosenItems();
  void cancelStoresNothingAndTheDialogKeepsItsState();
  void typingLeavesNoItemSelected();
  void typedTurnCostMustNameAnItem_data();
  void typedTurnCostMustNameAnItem();
  void speedStaysWithinItsRange();
  void enterPressesTheFocusedButtonOnly_data();
  void enterPressesTheFocusedButtonOnly();

 private:
  RunSettings settings_;
  QStatusBar* statusBar_ = nullptr;
  TFRun* dialog_ = nullptr;
};

void FRunTest::init() {
  settings_ = {};
  statusBar_ = new QStatusBar;
  dialog_ = new TFRun(settings_, *statusBar_);
  dialog_->show();
}

void FRunTest::cleanup() {
  delete dialog_;
  delete statusBar_;
}

void FRunTest::opensWithTheInitialSettingsAndOkStoresThem() {
  QCOMPARE(dialog_->windowTitle(), QStringLiteral("走行"));
  QCOMPARE(dialog_->ComboBox1->currentText(), QStringLiteral("直線優先１"));
  QCOMPARE(dialog_->ComboBox2->currentText(), QStringLiteral("探索アルゴリズム２"));
  QCOMPARE(dialog_->UpDown1->value(), 8);
  QVERIFY(!dialog_->CheckBox1->isChecked());
  QVERIFY(!dialog_->Button1->isDefault() && !dialog_->Button1->autoDefault());
  QVERIFY(!dialog_->Button2->isDefault() && !dialog_->Button2->autoDefault());
  settings_ = {99, 99, 99, 99};
  QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
  QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  QCOMPARE(settings_.RunMode, 1);
  QCOMPARE(settings_.SearchAlgorithm, 2);
  QCOMPARE(settings_.Speed, 8);
  QCOMPARE(settings_.ShowStepMap, 0);
}

void FRunTest::okStoresTheChosenItems_data() {
  QTest::addColumn<QString>("turnCost");
  QTest::addColumn<int>("runMode");
  QTest::addColumn<int>("algorithm");
  QTest::newRow("diagonal first") << "斜め優先" << -1 << 0;
  QTest::newRow("cells first") << "区画数優先" << 0 << 1;
  QTest::newRow("straight first 5") << "直線優先５" << 5 << 3;
}

void FRunTest::okStoresTheChosenItems() {
  QFETCH(QString, turnCost);
  QFETCH(int, runMode);
  QFETCH(int, algorithm);
  dialog_->ComboBox1->setCurrentIndex(dialog_->ComboBox1->findText(turnCost));
  dialog_->ComboBox2->setCurrentIndex(algorithm);
  dialog_->UpDown1->setValue(3);
  dialog_->CheckBox1->setChecked(true);
  dialog_->Button1Click();
  QCOMPARE(settings_.RunMode, runMode);
  QCOMPARE(settings_.SearchAlgorithm, algorithm);
  QCOMPARE(settings_.Speed, 3);
  QCOMPARE(settings_.ShowStepMap, 1);
}

// Choosing algorithm 1 shows its description; "中止" keeps the settings, and the dialog, not
// reloaded, still shows the user's choice the next time.
void FRunTest::cancelStoresNothingAndTheDialogKeepsItsState() {
  dialog_->ComboBox2->setCurrentIndex(1);
  emit dialog_->ComboBox2->activated(1);
  QCOMPARE(statusBar_->currentMessage(),
           QStringLiteral("スタートからゴールまでの最短コース上の未探査区画に向かって探索する"));
  QTest::mouseClick(dialog_->Button2, Qt::LeftButton);
  QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  QCOMPARE(settings_.SearchAlgorithm, 2);
  dialog_->show();
  QCOMPARE(dialog_->ComboBox2->currentText(), QStringLiteral("探索アルゴリズム１"));

  // The close box cancels as well.
  dialog_->close();
  QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  QCOMPARE(settings_.SearchAlgorithm, 2);
}

void FRunTest::typingLeavesNoItemSelected() {
  statusBar_->showMessage("before");
  QTest::keyClicks(dialog_->ComboBox1->lineEdit(), "x");
  QTest::keyClicks(dialog_->ComboBox2->lineEdit(), "y");
  QCOMPARE(dialog_->ComboBox1->currentIndex(), -1);
  QCOMPARE(dialog_->ComboBox1->currentText(), QStringLiteral("直線優先１x"));
  QCOMPARE(dialog_->ComboBox2->currentIndex(), -1);
  QCOMPARE(statusBar_->currentMessage(), QStringLiteral("before"));
  QCOMPARE(dialog_->ComboBox1->count(), 7);
}

void FRunTest::typedTurnCostMustNameAnItem_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("runMode");  // 99: refused, the settings keep their value
  QTest::newRow("no item") << "zzz" << 99;
  QTest::newRow("an item with a letter more") << "直線優先１x" << 99;
  QTest::newRow("an item typed out") << "区画数優先" << 0;
  QTest::newRow("an item with spaces") << " 斜め優先 " << -1;
}

// Text that names no turn cost is refused with a message and the dialog stays open; an item typed
// out in full is that item.
void FRunTest::typedTurnCostMustNameAnItem() {
  QFETCH(QString, typed);
  QFETCH(int, runMode);
  FakeDialogs dialogs;
  settings_ = {99, 99, 99, 99};
  // Typed: the test's keys are ASCII only, so the text goes in as an edit would put it.
  QLineEdit& field = *dialog_->ComboBox1->lineEdit();
  field.setText(typed);
  emit field.textEdited(typed);
  QCOMPARE(dialog_->ComboBox1->currentIndex(), -1);
  dialog_->Button1Click();
  QCOMPARE(settings_.RunMode, runMode);
  if (runMode == 99) {
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].contains(typed));
    QVERIFY(dialog_->isVisible());
  } else {
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  }
}

void FRunTest::speedStaysWithinItsRange() {
  QSpinBox* speed = dialog_->UpDown1;
  speed->setValue(10);
  speed->stepUp();
  QCOMPARE(speed->value(), 10);
  speed->setValue(1);
  speed->stepDown();
  QCOMPARE(speed->value(), 1);

  // Typed text outside 1..10 or no number never becomes the speed.
  for (const char* typed : {"15", "0", "abc", "-3"}) {
    speed->setValue(4);
    speed->selectAll();
    QTest::keyClicks(speed, typed);
    QTest::keyClick(speed, Qt::Key_Tab);
    speed->interpretText();
    QVERIFY2(speed->value() >= 1 && speed->value() <= 10, typed);
    dialog_->Button1Click();
    QVERIFY2(settings_.Speed >= 1 && settings_.Speed <= 10, typed);
  }
}

void FRunTest::enterPressesTheFocusedButtonOnly_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");  // -1: the dialog stays open
  QTest::newRow("走行, Return") << "Button1" << int(Qt::Key_Return) << int(QDialog::Accepted);
  QTest::newRow("走行, keypad Enter") << "Button1" << int(Qt::Key_Enter) << int(QDialog::Accepted);
  QTest::newRow("中止, Return") << "Button2" << int(Qt::Key_Return) << int(QDialog::Rejected);
  QTest::newRow("speed field") << "UpDown1" << int(Qt::Key_Return) << -1;
  QTest::newRow("algorithm list") << "ComboBox2" << int(Qt::Key_Return) << -1;
}

// Enter on a focused button presses it, as Space does; with no default button, Enter anywhere
// else leaves the dialog open.
void FRunTest::enterPressesTheFocusedButtonOnly() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(int, result);
  QWidget* target = focused == "Button1"   ? static_cast<QWidget*>(dialog_->Button1)
                    : focused == "Button2" ? static_cast<QWidget*>(dialog_->Button2)
                    : focused == "UpDown1" ? static_cast<QWidget*>(dialog_->UpDown1)
                                           : static_cast<QWidget*>(dialog_->ComboBox2);
  dialog_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog_));
  target->setFocus();
  settings_ = {99, 99, 99, 99};
  QWidget* receiver = QApplication::focusWidget();
  QVERIFY(receiver);
  QTest::keyClick(receiver, Qt::Key(key));
  if (result < 0) {
    QVERIFY(dialog_->isVisible());
    QCOMPARE(settings_.Speed, 99);
  } else {
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), result);
    QCOMPARE(settings_.Speed, result == QDialog::Accepted ? 8 : 99);
  }
}

QTEST_MAIN(FRunTest)
#include "frun_test.moc"
