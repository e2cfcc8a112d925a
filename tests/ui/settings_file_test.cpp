// The settings file: the INI writer keeps what it does not own, and the main window reads the maze
// settings when first shown, applies them to the engine and writes them back when it closes.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_dialogs.h"
#include "picture/maze_picture.h"
#include "test_files.h"
#include "ui/ini_file.h"
#include "ui/program_forms.h"

using namespace kelvaro;

namespace {

using Goals = std::array<int32_t, kMaxGoals>;

}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void iniWriteKeepsEverythingElse_data();
  void iniWriteKeepsEverythingElse();
  void startAndCloseApplyAndStoreTheSettings_data();
  void startAndCloseApplyAndStoreTheSettings();
  void unwritableFileIsReportedAndTheWindowStillCloses();
  void mazeSettingsDialogIsAppliedHoweverItCloses();

 private:
  std::unique_ptr<ProgramForms> Start(const QString& settingsPath);
  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void SettingsFileTest::init() {
  QVERIFY(dir_.isValid());
  dialogs_ = std::make_unique<FakeDialogs>();
}

void SettingsFileTest::cleanup() { dialogs_.reset(); }

std::unique_ptr<ProgramForms> SettingsFileTest::Start(const QString& settingsPath) {
  auto forms = CreateProgramForms(settingsPath);
  forms->MainForm->show();
  return forms;
}

void SettingsFileTest::iniWriteKeepsEverythingElse_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("no file") << QByteArray() << QByteArray("[Set]\nEdit1=7\nEdit2=x\n");
  QTest::newRow("other sections and keys stay in their places")
      << QByteArray("; note\n[Other]\nEdit1=keep\n\n[set]\nedit1 = 3\nExtra=1\n\n[Last]\nk=v\n")
      << QByteArray(
             "; note\n[Other]\nEdit1=keep\n\n[set]\nedit1=7\nExtra=1\nEdit2=x\n\n[Last]\nk=v\n");
  QTest::newRow("CR LF line ends kept")
      << QByteArray("[Set]\r\nEdit2=1\r\n") << QByteArray("[Set]\r\nEdit2=x\r\nEdit1=7\r\n");
}

void SettingsFileTest::iniWriteKeepsEverythingElse() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  const QString path = dir_.filePath("ini.ini");
  QFile::remove(path);
  if (!before.isEmpty()) WriteAll(path, before);
  IniFile ini(path);
  ini.WriteString("Set", "Edit1", "7");
  ini.WriteString("Set", "Edit2", "x");
  QCOMPARE(ini.ReadString("SET", "EDIT1", "-"), QStringLiteral("7"));
  QCOMPARE(ini.ReadString("Set", "Missing", "-"), QStringLiteral("-"));
  QVERIFY(!ini.UpdateFile());
  QCOMPARE(ReadAll(path), after);
  QCOMPARE(IniFile(path).ReadString("Set", "Edit2", "-"), QStringLiteral("x"));
}

void SettingsFileTest::startAndCloseApplyAndStoreTheSettings_data() {
  QTest::addColumn<QByteArray>("file");  // empty: no file
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<Goals>("goals");
  const int g = CellIndex(16, 16);
  QTest::newRow("missing file gives the defaults")
      << QByteArray() << QStringList{"16", "16", "", "", "", "", "", "", "32", "32"} << QString()
      << 32 << 32 << Goals{g, g, g, g};
  QTest::newRow("empty y beside a filled x stops at that field")
      << QByteArray("[Set]\nEdit3=3\n")
      << QStringList{"16", "16", "3", "", "", "", "", "", "32", "32"}
      << QStringLiteral("'' は整数ではありません") << 32 << 32 << Goals{g, 495, 495, 495};
  QTest::newRow("size 40 is refused")
      << QByteArray("[Set]\nEdit9=40\nEdit10=20\nEdit1=3\nEdit2=4\n")
      << QStringList{"3", "4", "", "", "", "", "", "", "40", "20"} << QStringLiteral("40") << 0
      << 20 << Goals{495, 495, 495, 495};
  QTest::newRow("goals 2 to 4")
      << QByteArray("[Set]\nEdit3=1\nEdit4=2\nEdit5=\nEdit6=9\nEdit7=31\nEdit8=0\n")
      << QStringList{"16", "16", "1", "2", "", "9", "31", "0", "32", "32"} << QString() << 32 << 32
      << Goals{g, CellIndex(1, 2), g, CellIndex(31, 0)};
}

// First show: the ten fields from the file, applied in order up to the first refused one, whose
// message names what is wrong. Close: the fields written back as they stand, other content kept.
void SettingsFileTest::startAndCloseApplyAndStoreTheSettings() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, fields);
  QFETCH(QString, message);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(Goals, goals);
  const QString path = dir_.filePath("kelvaro.ini");
  QFile::remove(path);
  const QByteArray other = "[Other]\nkey=value\n";
  if (!file.isEmpty()) WriteAll(path, other + file);

  auto forms = Start(path);
  QStringList shown;
  for (QLineEdit* edit : forms->Fgoal->Edits()) shown << edit->text();
  QCOMPARE(shown, fields);
  if (message.isEmpty()) {
    QCOMPARE(dialogs_->messages, QStringList());
  } else {
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages.first().contains(message), qPrintable(dialogs_->messages.first()));
    QCOMPARE(dialogs_->titles.first(), QStringLiteral("Kelvaro"));
  }
  QCOMPARE(forms->AdachForm->MazeWidth, width);
  QCOMPARE(forms->AdachForm->MazeHeight, height);
  QCOMPARE(forms->AdachForm->Goal, goals);

  // Showing again reads nothing: an edited field survives.
  forms->Fgoal->Edit1->setText("5");
  forms->MainForm->hide();
  forms->MainForm->show();
  QCOMPARE(forms->Fgoal->Edit1->text(), QStringLiteral("5"));

  QVERIFY(forms->MainForm->close());
  const QByteArray written = ReadAll(path);
  QStringList lines;
  fields[0] = "5";
  for (int i = 0; i < 10; ++i) lines << QStringLiteral("Edit%1=%2").arg(i + 1).arg(fields[i]);
  for (const QString& line : lines)
    QVERIFY2(written.contains(("\n" + line + "\n").toUtf8()), qPrintable(line));
  if (!file.isEmpty()) QVERIFY(written.startsWith(other + "[Set]\n"));
  if (file.isEmpty()) QCOMPARE(written, ("[Set]\n" + lines.join('\n') + "\n").toUtf8());
}

void SettingsFileTest::unwritableFileIsReportedAndTheWindowStillCloses() {
  const QString path = dir_.filePath("no-such-folder/kelvaro.ini");
  auto forms = Start(path);
  QVERIFY(forms->MainForm->close());
  QVERIFY(!forms->MainForm->isVisible());
  QCOMPARE(dialogs_->messages, QStringList{path + " に書き込めません"});
}

// The dialog has no buttons; whatever way it closes, its fields are applied, and the first maze
// window shows the new goal at its next repaint.
void SettingsFileTest::mazeSettingsDialogIsAppliedHoweverItCloses() {
  QFile::remove(dir_.filePath("kelvaro.ini"));
  auto forms = Start(dir_.filePath("kelvaro.ini"));
  TMainForm& main = *forms->MainForm;
  main.FileNew1->trigger();
  TMDIChild* maze = main.ActiveMaze;
  const QRect newLabel(LabelCorner(7, 3), QSize(8, 12));
  const auto hasWhite = [&] {
    for (int y = newLabel.top(); y <= newLabel.bottom(); ++y)
      for (int x = newLabel.left(); x <= newLabel.right(); ++x)
        if (maze->Picture().pixel(x, y) == qRgb(255, 255, 255)) return true;
    return false;
  };
  QVERIFY(!hasWhite());
  dialogs_->whileShown = [&](QDialog& dialog) {
    if (&dialog != forms->Fgoal) return int(QDialog::Rejected);
    forms->Fgoal->Edit1->setText("7");
    forms->Fgoal->Edit2->setText("3");
    forms->Fgoal->Edit5->setText("1");
    forms->Fgoal->Edit6->setText("1");
    return int(QDialog::Rejected);
  };
  main.N5->trigger();
  QCOMPARE(dialogs_->shown, QList<QDialog*>{forms->Fgoal});
  const int g = CellIndex(7, 3);
  QCOMPARE(forms->AdachForm->Goal, (Goals{g, g, CellIndex(1, 1), g}));
  QCOMPARE(dialogs_->messages, QStringList());
  QVERIFY(!hasWhite());  // nothing is redrawn by the applying itself
  maze->DrawMaze();
  QVERIFY(hasWhite());
}

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
