// The settings file: the INI writer keeps what it does not own byte for byte, only a regular file
// of sane size is read, and the main window reads the maze settings when first shown, applies them
// to the engine (a refused value giving way to its default) and writes them back when it closes.
#include <sys/stat.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_dialogs.h"
#include "picture/maze_picture.h"
#include "program_windows.h"
#include "test_files.h"
#include "ui/fast_run_view.h"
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
  void aGoalOutsideTheMazeIsRefusedByTheDialog();
  void contestSizeTakenFromAFileIsStoredWithGoalsInsideIt();
  void onlyARegularFileOfSaneSizeIsRead_data();
  void onlyARegularFileOfSaneSizeIsRead();
  void contestRulesRoundTripAndABadFileIsRefused();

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
  QTest::newRow("Shift_JIS in other sections and keys kept byte for byte")
      << QByteArray(
             "; \x83\x81\x83\x82\n[\x90\xdd\x92\xe8]\nname=\x96\xc0\x98\x48\n[Set]\n"
             "Note=\x82\xa0\nEdit1=2\n")
      << QByteArray(
             "; \x83\x81\x83\x82\n[\x90\xdd\x92\xe8]\nname=\x96\xc0\x98\x48\n[Set]\n"
             "Note=\x82\xa0\nEdit1=7\nEdit2=x\n");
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

  // A file that cannot be written says why as any save does, not in the system's English.
  IniFile lost(dir_.filePath("no-such-folder/ini.ini"));
  lost.WriteString("Set", "Edit1", "7");
  QCOMPARE(lost.UpdateFile(),
           QStringLiteral("%1 に保存できません: フォルダ %2 がありません")
               .arg(dir_.filePath("no-such-folder/ini.ini"), dir_.filePath("no-such-folder")));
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
  // A refused value gives way to its default, and the user is told.
  QTest::newRow("empty y beside a filled x: goal 2 repeats goal 1")
      << QByteArray("[Set]\nEdit3=3\n")
      << QStringList{"16", "16", "", "", "", "", "", "", "32", "32"}
      << QStringLiteral("'' は整数ではありません") << 32 << 32 << Goals{g, g, g, g};
  QTest::newRow("width 40 gives way to 32")
      << QByteArray("[Set]\nEdit9=40\nEdit10=20\nEdit1=3\nEdit2=4\n")
      << QStringList{"3", "4", "", "", "", "", "", "", "32", "20"} << QStringLiteral("40") << 32
      << 20 << Goals{CellIndex(3, 4), CellIndex(3, 4), CellIndex(3, 4), CellIndex(3, 4)};
  QTest::newRow("a width that is no number gives way to 32")
      << QByteArray("[Set]\nEdit9=abc\n")
      << QStringList{"16", "16", "", "", "", "", "", "", "32", "32"}
      << QStringLiteral("'abc' は整数ではありません") << 32 << 32 << Goals{g, g, g, g};
  QTest::newRow("a goal outside the maze size: the defaults")
      << QByteArray("[Set]\nEdit9=8\nEdit10=8\nEdit1=16\nEdit2=16\n")
      << QStringList{"16", "16", "", "", "", "", "", "", "32", "32"}
      << QStringLiteral("ゴール位置１ (16,16) は迷路サイズ 8×8 の外です") << 32 << 32
      << Goals{g, g, g, g};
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
    QVERIFY2(dialogs_->messages.first().contains("既定の値を使います"),
             qPrintable(dialogs_->messages.first()));
    QCOMPARE(dialogs_->titles.first(), QStringLiteral("Kelvaro"));
  }
  QCOMPARE(forms->AdachForm->MazeWidth, width);
  QCOMPARE(forms->AdachForm->MazeHeight, height);
  QCOMPARE(forms->AdachForm->Goal, std::vector<int32_t>(goals.begin(), goals.end()));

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
  Control(main, "FileNew1")->trigger();
  TMDIChild* maze = Windows(main).ExploredMaze();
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
  Control(main, "N5")->trigger();
  QCOMPARE(dialogs_->shown, QList<QDialog*>{forms->Fgoal});
  const int g = CellIndex(7, 3);
  QCOMPARE(forms->AdachForm->Goal, (std::vector<int32_t>{g, g, CellIndex(1, 1), g}));
  QCOMPARE(dialogs_->messages, QStringList());
  QVERIFY(!hasWhite());  // nothing is redrawn by the applying itself
  maze->DrawMaze();
  QVERIFY(hasWhite());
}

// The dialog's goal outside its maze size: the same refusal as everywhere, nothing applied.
void SettingsFileTest::aGoalOutsideTheMazeIsRefusedByTheDialog() {
  QFile::remove(dir_.filePath("kelvaro.ini"));
  auto forms = Start(dir_.filePath("kelvaro.ini"));
  dialogs_->whileShown = [&](QDialog&) {
    forms->Fgoal->Edit9->setText("8");
    forms->Fgoal->Edit10->setText("8");
    forms->Fgoal->Edit1->setText("3");
    forms->Fgoal->Edit2->setText("12");
    return int(QDialog::Rejected);
  };
  Control(*forms->MainForm, "N5")->trigger();
  QCOMPARE(dialogs_->messages, QStringList{"ゴール位置１ (3,12) は迷路サイズ 8×8 の外です"});
  QCOMPARE(forms->AdachForm->MazeWidth, 32);
  QCOMPARE(forms->AdachForm->Goal[0], CellIndex(16, 16));
  // The dialog gives the refused pair back, so neither it nor the settings file keeps it.
  QCOMPARE(forms->Fgoal->Edit9->text(), QStringLiteral("32"));
  QCOMPARE(forms->Fgoal->Edit2->text(), QStringLiteral("16"));
  QVERIFY(forms->MainForm->close());
  forms.reset();
  dialogs_->messages.clear();
  auto again = Start(dir_.filePath("kelvaro.ini"));
  QCOMPARE(dialogs_->messages, QStringList());
  QCOMPARE(again->AdachForm->MazeWidth, 32);
}

// A 16x16 contest binary opened under the default 32x32 settings: taking its size takes its
// centre goals with it, and what is stored starts the next time without a word.
void SettingsFileTest::contestSizeTakenFromAFileIsStoredWithGoalsInsideIt() {
  const QString path = dir_.filePath("kelvaro.ini");
  QFile::remove(path);
  const QString contest = dir_.filePath("contest.maz");
  WriteAll(contest, QByteArray(256, '\x0E'));
  const Goals centre = {CellIndex(7, 7), CellIndex(7, 8), CellIndex(8, 7), CellIndex(8, 8)};
  {
    auto forms = Start(path);
    dialogs_->answers << QMessageBox::Yes;
    forms->MainForm->OpenMazeFile(contest);
    QCOMPARE(dialogs_->questions.size(), 1);
    QCOMPARE(dialogs_->messages, QStringList());
    QCOMPARE(forms->AdachForm->Goal, std::vector<int32_t>(centre.begin(), centre.end()));
    QVERIFY(forms->MainForm->close());
  }
  auto forms = Start(path);
  QCOMPARE(dialogs_->messages, QStringList());
  QCOMPARE(forms->AdachForm->MazeWidth, 16);
  QCOMPARE(forms->AdachForm->MazeHeight, 16);
  QCOMPARE(forms->AdachForm->Goal, std::vector<int32_t>(centre.begin(), centre.end()));
}

void SettingsFileTest::onlyARegularFileOfSaneSizeIsRead_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("message");
  QTest::newRow("pipe") << "pipe"
                        << "通常のファイルではありません";
  QTest::newRow("device") << "device"
                          << "通常のファイルではありません";
  QTest::newRow("over a mebibyte") << "large"
                                   << "1048576 バイトを超えています";
}

// A pipe would hang the start-up and /dev/zero would fill the memory; a huge file is no settings
// file. None is read, the defaults apply, the user is told, and nothing is written over them.
void SettingsFileTest::onlyARegularFileOfSaneSizeIsRead() {
  QFETCH(QString, kind);
  QFETCH(QString, message);
  QString path = dir_.filePath("kelvaro.ini");
  QFile::remove(path);
  QByteArray large;
  if (kind == "pipe") {
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
  } else if (kind == "device") {
    path = QStringLiteral("/dev/zero");
    if (!QFileInfo::exists(path)) QSKIP("this system has no /dev/zero");
  } else {
    large = "[Set]\nEdit1=3\n" + QByteArray(IniFile::kMaxSize, ';') + "\n";
    WriteAll(path, large);
  }
  auto forms = Start(path);
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages.first().startsWith(path + ": ") &&
               dialogs_->messages.first().contains(message) &&
               dialogs_->messages.first().contains("既定の設定で始めます"),
           qPrintable(dialogs_->messages.first()));
  QCOMPARE(forms->Fgoal->Edit1->text(), QStringLiteral("16"));
  QCOMPARE(forms->AdachForm->MazeWidth, 32);
  QVERIFY(forms->MainForm->close());
  QCOMPARE(dialogs_->messages.last(), path + " に書き込めません");
  const QFileInfo after(path);
  if (kind == "pipe") QVERIFY(!after.isFile() && after.exists());
  if (kind == "large") QCOMPARE(ReadAll(path), large);
}

// The rules chosen under 設定 are kept in the settings file and checked at the next start; a rules
// file is read when chosen, and a bad one is refused in the user's words, keeping the choice.
void SettingsFileTest::contestRulesRoundTripAndABadFileIsRefused() {
  const QString path = dir_.filePath("rules.ini");
  QFile::remove(path);
  const QString good = dir_.filePath("club.toml");
  const QString bad = dir_.filePath("bad.toml");
  WriteAll(good, "name = \"club\"\nruns = 3\n");
  WriteAll(bad, "name = \"club\"\n\nruns = 0\n");
  const auto checked = [](const ProgramForms& forms) {
    QStringList names;
    for (const char* name : {"Rules_alljapan", "Rules_apec", "Rules_uk", "ChooseRules"})
      if (Control(*forms.MainForm, name)->isChecked()) names << QString::fromLatin1(name);
    return names;
  };
  const auto rules = [](const ProgramForms& forms) {
    QString why;
    const auto r = Windows(*forms.MainForm).Contest().Rules(why);
    return r ? QString::fromStdString(r->name) : why;
  };
  {
    auto forms = Start(path);
    // Nothing chosen yet: alljapan, and nothing written for it.
    QCOMPARE(checked(*forms), QStringList{"Rules_alljapan"});
    QCOMPARE(rules(*forms), QStringLiteral("alljapan"));
    QVERIFY(forms->MainForm->close());
    QVERIFY(!ReadAll(path).contains("Rules="));
  }
  const struct {
    const char* action;
    QString file;  // what the open dialog answers
    QString kept;  // in the settings file after closing
    QString name;  // of the rules in force at the next start
  } cases[] = {
      {"Rules_uk", {}, "uk", "uk"},
      {"Rules_apec", {}, "apec", "apec"},
      {"ChooseRules", good, good, "club"},
  };
  for (const auto& c : cases) {
    auto forms = Start(path);
    if (!c.file.isEmpty()) dialogs_->openAnswers << FileChoice{c.file};
    Control(*forms->MainForm, c.action)->trigger();
    QVERIFY(forms->MainForm->close());
    QCOMPARE(ReadRulesSetting(path), c.kept);
    auto again = Start(path);
    QCOMPARE(checked(*again), QStringList{c.action});
    QCOMPARE(rules(*again), c.name);
    QCOMPARE(dialogs_->messages, QStringList());
    QVERIFY(again->MainForm->close());
  }
  // The bad file is refused with its line, key and range; the good one stays chosen.
  auto forms = Start(path);
  dialogs_->openAnswers << FileChoice{bad};
  Control(*forms->MainForm, "ChooseRules")->trigger();
  QCOMPARE(dialogs_->messages,
           QStringList{bad + ": 3 行目: キー runs の値 0 は範囲 1〜1000 の外です"});
  QCOMPARE(checked(*forms), QStringList{"ChooseRules"});
  QCOMPARE(rules(*forms), QStringLiteral("club"));
  // Cancelled over a preset, the preset stays checked.
  Control(*forms->MainForm, "Rules_uk")->trigger();
  Control(*forms->MainForm, "ChooseRules")->trigger();
  QCOMPARE(checked(*forms), QStringList{"Rules_uk"});
  QVERIFY(forms->MainForm->close());
  QCOMPARE(ReadRulesSetting(path), QStringLiteral("uk"));
}

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
