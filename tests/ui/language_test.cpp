// The display languages: the whole desktop program in English with no Japanese text left, Qt's own
// texts in Japanese, and the user's choice of language kept in the settings file.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include "fake_dialogs.h"
#include "mazefile/maze_file.h"
#include "program_windows.h"
#include "test_files.h"
#include "ui/fast_run_view.h"
#include "ui/languages.h"
#include "ui/maze_check_command.h"
#include "ui/maze_settings_file.h"
#include "ui/mouse_program_dialog.h"
#include "ui/program_forms.h"
#include "ui/urun.h"

using namespace kelvaro;

namespace {

bool HasJapanese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Kana, kanji, CJK punctuation and full-width forms.
    if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
  }
  return false;
}

// Every text a menu shows: items, submenus, hints.
void MenuTexts(const QList<QAction*>& actions, QStringList& texts) {
  for (const QAction* a : actions) {
    texts << a->text() << a->toolTip() << a->statusTip();
    if (a->menu()) MenuTexts(a->menu()->actions(), texts);
  }
}

// Every text a dialog shows: title, labels, buttons and list items.
void DialogTexts(const QWidget& dialog, QStringList& texts) {
  texts << dialog.windowTitle();
  for (const QLabel* l : dialog.findChildren<QLabel*>()) texts << l->text();
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) texts << b->text();
  for (const QComboBox* c : dialog.findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void cleanup();
  void englishLeavesNoJapaneseText();
  void japaneseBringsQtsOwnTexts();
  void chosenLanguageIsKeptInTheSettingsFile();

 private:
  void Start(Language language);
  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
};

void LanguageTest::Start(Language language) {
  QVERIFY(InstallTranslations(language) || language == Language::kJapanese);
  forms_.reset();
  dialogs_.reset();  // restores the real boxes before the next stand-ins take them over
  dialogs_ = std::make_unique<FakeDialogs>();
  forms_ = CreateProgramForms(dir_.filePath("kelvaro.ini"));
  forms_->MainForm->SetQuitApplication([] {});
  forms_->MainForm->SetDisplayLanguage(language);
  forms_->MainForm->show();
  QVERIFY(QTest::qWaitForWindowExposed(forms_->MainForm.get()));
}

void LanguageTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
  // Deleting a translator uninstalls it.
  qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
  QFile::remove(dir_.filePath("kelvaro.ini"));
}

void LanguageTest::englishLeavesNoJapaneseText() {
  Start(Language::kEnglish);
  TMainForm& main = *forms_->MainForm;
  QStringList texts;
  MenuTexts(main.menuBar()->actions(), texts);
  MenuTexts(Control<QToolBar>(main, "ToolBar2")->actions(), texts);
  DialogTexts(*forms_->FRun, texts);
  // A contest sheet with every kind of entry, as the report and the times line word it.
  {
    motion::ContestSheet sheet;
    sheet.runs = {{1, motion::RunKind::kSearch, 0, 30, true, 0, false, false, 30},
                  {2, motion::RunKind::kFast, 40, 5, false, 1, true, false, std::nullopt},
                  {3, motion::RunKind::kSearch, 50, 9, false, 1, false, true, std::nullopt},
                  {4, motion::RunKind::kFast, 60, 6, false, 1, false, false, std::nullopt}};
    texts << ContestSheetText(sheet, false) << ContestSheetText(sheet, true);
    sheet.bestScore = 30;
    texts << ContestSheetText(sheet, false) << ContestSheetText(sheet, true);
  }
  DialogTexts(*forms_->Fgoal, texts);
  DialogTexts(*forms_->AboutBox, texts);
  QVERIFY(texts.contains("&File"));
  QVERIFY(texts.contains("Search algorithm 2"));

  // A run: its dialog's descriptions, the steps, the mouse view and the report.
  Control(main, "FileNew1")->trigger();
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  texts << Windows(main).ExploredMaze()->windowTitle();
  dialogs_->whileShown = [&](QDialog& dialog) {
    auto& run = static_cast<TFRun&>(dialog);
    for (int i = 0; i < run.ComboBox2->count(); ++i) {
      run.ComboBox2->setCurrentIndex(i);
      run.ComboBox2Change();
      texts << main.statusBar()->currentMessage();
    }
    run.UpDown1->setValue(10);
    run.Button1Click();
    return dialog.result();
  };
  Control(main, "Run")->trigger();
  QCOMPARE(dialogs_->reports.size(), 1);
  texts << dialogs_->reports.first() << main.statusBar()->currentMessage()
        << Windows(main).MouseView()->windowTitle()
        << Control<FastRunView>(main, "RunTimes")->TimesLine->text();
  // The mouse view's title bar and its menu with the zoom.
  texts << Windows(main).MouseView()->ShownTitle();
  for (const QAction* a : Windows(main).MouseView()->systemMenu()->actions()) texts << a->text();
  // The mouse program dialog with its program button.
  {
    MouseProgramDialog programDialog;
    DialogTexts(programDialog, texts);
    texts << programDialog.ProgramButton->toolTip();
  }
  // The maze check: each rule's line, what breaks it, the figures, the panel and the status.
  Control<QMdiArea>(main, "ClientArea")->setActiveSubWindow(Windows(main).ExploredMaze());
  Control(main, "CheckMaze1")->trigger();
  const MazeCheckCommand& check = *main.findChild<MazeCheckCommand*>();
  QVERIFY(check.Rules->count() > kMazeRules);
  for (int i = 0; i < check.Rules->count(); ++i) texts << check.Rules->item(i)->text();
  texts << check.Panel->windowTitle() << check.Summary->text();
  // A turn cost typed that is no item.
  dialogs_->whileShown = [&](QDialog& dialog) {
    auto& run = static_cast<TFRun&>(dialog);
    run.ComboBox1->setEditText(QStringLiteral("zzz"));
    run.ComboBox1->setCurrentIndex(-1);
    run.ComboBox1->setEditText(QStringLiteral("zzz"));
    run.Button1Click();
    return int(QDialog::Rejected);
  };
  Control<QMdiArea>(main, "ClientArea")->setActiveSubWindow(Windows(main).ExploredMaze());
  Control(main, "Run")->trigger();
  QVERIFY2(Control<FastRunView>(main, "RunTimes")->TimesLine->text().contains(": search time "),
           qPrintable(Control<FastRunView>(main, "RunTimes")->TimesLine->text()));
  QVERIFY2(main.statusBar()->currentMessage().endsWith(" steps"),
           qPrintable(main.statusBar()->currentMessage()));

  // The file dialogs and the messages.
  Control(main, "FileOpen1")->trigger();
  Control(main, "FileSaveAs1")->trigger();
  for (const FileDialogRequest& r : dialogs_->openRequests + dialogs_->saveRequests) {
    texts << r.caption;
    for (const FileFilter& f : r.filters) texts << f.description;
  }
  const QString drawing = dir_.filePath("drawn.txt");
  WriteAll(drawing, QByteArray::fromStdString(EncodeAsciiArt(NewMazeWalls(4, 3), 4, 3,
                                                             std::vector<int>{CellIndex(1, 2)})));
  main.OpenMazeFile(drawing);
  Windows(main).ExploredMaze()->Image1MouseDown(35, 700);
  Windows(main).ExploredMaze()->close();
  QCOMPARE(dialogs_->questions.size(), 2);
  texts << dialogs_->questions;
  forms_->Fgoal->Edit1->setText("x");
  main.ApplyMazeSettings();
  Control(main, "Japanese1")->trigger();
  texts << dialogs_->messages;
  QCOMPARE(dialogs_->notes.size(), 1);
  // A change of language is announced in the language chosen.
  QCOMPARE(dialogs_->notes.first(), QStringLiteral("表示言語は次回の起動から変わります。"));

  QStringList japanese;
  for (const QString& t : texts)
    if (HasJapanese(t)) japanese << t;
  QCOMPARE(japanese, QStringList());
}

void LanguageTest::japaneseBringsQtsOwnTexts() {
  const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(qtTranslations + "/qtbase_ja.qm"))
    QSKIP("Qt's Japanese translation is not installed (qt6-translations-l10n)");
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
  Start(Language::kJapanese);
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"),
           QStringLiteral("名前を付けて保存"));
  // The program's own texts are the ones it is written with.
  QCOMPARE(forms_->MainForm->menuBar()->actions().first()->text(), QStringLiteral("ファイル(&F)"));
}

void LanguageTest::chosenLanguageIsKeptInTheSettingsFile() {
  const QString ini = dir_.filePath("kelvaro.ini");
  // Never chosen: the file gets no language.
  Start(Language::kJapanese);
  forms_->MainForm->close();
  QVERIFY(!ReadAll(ini).contains("Language"));
  QCOMPARE(ReadLanguageSetting(ini), QString());
  cleanup();

  Start(Language::kJapanese);
  TMainForm& main = *forms_->MainForm;
  QVERIFY(Control(main, "Japanese1")->isChecked());
  Control(main, "English1")->trigger();
  QVERIFY(Control(main, "English1")->isChecked() && !Control(main, "Japanese1")->isChecked());
  QCOMPARE(dialogs_->notes, QStringList{"The display language changes at the next start."});
  main.close();
  QCOMPARE(ReadLanguageSetting(ini), QStringLiteral("en"));
  QCOMPARE(ReadMazeSettingsFile(ini), kDefaultMazeSettings);

  // Shown in English, choosing English again says nothing; Japanese is kept for the next start.
  cleanup();
  Start(Language::kEnglish);
  QVERIFY(Control(*forms_->MainForm, "English1")->isChecked());
  Control(*forms_->MainForm, "English1")->trigger();
  QCOMPARE(dialogs_->notes, QStringList());
  Control(*forms_->MainForm, "Japanese1")->trigger();
  QCOMPARE(dialogs_->notes.size(), 1);
  forms_->MainForm->close();
  QCOMPARE(ReadLanguageSetting(ini), QStringLiteral("ja"));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
