// The main window's commands: the actions' enabled state at idle, New, Open, Save and Save As with
// the bytes they write, and the window menu and arrangements.
#include <QAbstractEventDispatcher>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "fake_dialogs.h"
#include "mazefile/maze_file.h"
#include "picture/maze_picture.h"
#include "program_windows.h"
#include "test_files.h"
#include "ui/program_forms.h"
#include "ui/ugoal.h"

using namespace kelvaro;

namespace {

const QString kMouseView = QStringLiteral("マウス内部情報");

// The moment the event loop is about to wait: where actions are brought up to date.
void Idle() { emit QAbstractEventDispatcher::instance()->aboutToBlock(); }

WallMap ReadWalls(const QString& path) {
  const MazeReadResult read = ReadMazeFile(path.toStdString());
  return read ? read->walls : WallMap{};
}

// The menu item or tool button bound to `action`, found by its caption or tooltip.
QAction* Item(const QList<QAction*>& items, const QString& text) {
  for (QAction* a : items)
    if (a->text() == text || a->toolTip() == text) return a;
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<int>)

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startsWithNoWindowsAndTheInitialRunSettings();
  void saveAndRunFollowTheChildWindowsAtIdle();
  void aboutAndRunShowTheirDialogs();
  void saveThroughTheDialogThenSaveAgain_data();
  void saveThroughTheDialogThenSaveAgain();
  void failedSaveSaysWhyAndKeepsTheTitle();
  void openReadsTheFormsAndRefusesBadFiles();
  void importedMazeIsSavedUnderAMazName();
  void windowMenuListsTheChildWindows();
  void windowArrangements();
  void windowMenuNamesTheRunsMazeAndMarksUnsavedEdits();
  void statusMessageComesBackAfterAHint();
  void windowCommandsHintsNameThemselves();
  void toolBarAndMenuBarOfferNoPopup();
  void closingTheActiveWindowActivatesTheOneUsedBefore();
  void mazeSettingsDialogOpensInTheFirstGoalField();
  void fileWithItsOwnSizeAndGoalsOffersThem_data();
  void importedContestMazIsOfferedANewName();
  void closingAnEditedWindowAsks_data();
  void closingAnEditedWindowAsks();
  void exitingWithEditedWindowsAsks_data();
  void exitingWithEditedWindowsAsks();
  void fileWithItsOwnSizeAndGoalsOffersThem();
  void offeredSizeAlwaysComesWithGoalsInsideIt_data();
  void offeredSizeAlwaysComesWithGoalsInsideIt();

 private:
  TMDIChild* NewMaze();
  QTemporaryDir dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
};

void MainFormTest::init() {
  QVERIFY(dir_.isValid());
  dialogs_ = std::make_unique<FakeDialogs>();
  forms_ = CreateProgramForms(dir_.filePath("kelvaro.ini"));
  main_ = forms_->MainForm.get();
  main_->resize(1200, 900);
  main_->show();
  QVERIFY(QTest::qWaitForWindowExposed(main_));
  QCOMPARE(dialogs_->messages, QStringList());
}

void MainFormTest::cleanup() {
  forms_.reset();
  dialogs_.reset();
}

TMDIChild* MainFormTest::NewMaze() {
  Control(*main_, "FileNew1")->trigger();
  Idle();
  return Windows(*main_).ExploredMaze();
}

void MainFormTest::startsWithNoWindowsAndTheInitialRunSettings() {
  QCOMPARE(main_->windowTitle(), QStringLiteral("Kelvaro"));
  QCOMPARE(Windows(*main_).RunChoices().RunMode, 1);
  QCOMPARE(Windows(*main_).RunChoices().SearchAlgorithm, 2);
  QCOMPARE(Windows(*main_).RunChoices().Speed, 8);
  QCOMPARE(Windows(*main_).RunChoices().ShowStepMap, 0);
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);
  QCOMPARE(Windows(*main_).RunFlags().WaitTicks, 0);
  QVERIFY(Windows(*main_).ExploredMaze() == nullptr);
  QVERIFY(Windows(*main_).MouseView() == nullptr);
}

// Save, Save As and Run, with their menu items and buttons, are enabled exactly while a child
// window exists, from the next idle moment on.
void MainFormTest::saveAndRunFollowTheChildWindowsAtIdle() {
  QMenu* file = main_->menuBar()->actions().first()->menu();
  const QList<QAction*> bound = {
      Control(*main_, "FileSave1"),
      Control(*main_, "FileSaveAs1"),
      Control(*main_, "Run"),
      Item(file->actions(), QStringLiteral("迷路データの上書き保存(&S)")),
      Item(file->actions(), QStringLiteral("迷路データに名前をつけて保存(&A)...")),
      Item(file->actions(), QStringLiteral("走行")),
      Item(Control<QToolBar>(*main_, "ToolBar2")->actions(), QStringLiteral("保存")),
      Item(Control<QToolBar>(*main_, "ToolBar2")->actions(), QStringLiteral("走行")),
  };
  for (QAction* a : bound) QVERIFY(a && !a->isEnabled());
  QVERIFY(!Control(*main_, "FileClose1")->isEnabled());
  QVERIFY(Control(*main_, "FileNew1")->isEnabled());

  Control(*main_, "FileNew1")->trigger();
  TMDIChild* child = Windows(*main_).ExploredMaze();
  QVERIFY(child);
  for (QAction* a : bound) QVERIFY(!a->isEnabled());
  Idle();
  for (QAction* a : bound) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
  QVERIFY(Control(*main_, "FileClose1")->isEnabled());

  Control(*main_, "FileClose1")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(Windows(*main_).ExploredMaze() == nullptr);
  Idle();
  for (QAction* a : bound) QVERIFY(!a->isEnabled());
}

// Run asks for the run settings first; cancelling them changes nothing.
void MainFormTest::aboutAndRunShowTheirDialogs() {
  Control(*main_, "HelpAbout1")->trigger();
  QCOMPARE(dialogs_->shown, QList<QDialog*>{forms_->AboutBox});
  QCOMPARE(forms_->AboutBox->ProductName->text(), QStringLiteral("Kelvaro"));

  TMDIChild* maze = NewMaze();
  const WallMap walls = maze->Document.Walls;
  dialogs_->whileShown = [](QDialog&) { return int(QDialog::Rejected); };
  Control(*main_, "Run")->trigger();
  QCOMPARE(dialogs_->shown, (QList<QDialog*>{forms_->AboutBox, forms_->FRun}));
  QVERIFY(dialogs_->reports.isEmpty());
  QCOMPARE(Windows(*main_).Children().size(), 1);
  QCOMPARE(maze->Document.Walls, walls);
  QCOMPARE(Windows(*main_).RunFlags().Running, 0);
}

void MainFormTest::saveThroughTheDialogThenSaveAgain_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("saveAs");
  QTest::addColumn<int>("preselected");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<int>("kindAfter");
  QTest::addColumn<int>("size");
  QTest::newRow("new, binary") << "NONAME" << 1 << false << 0 << 0 << 1 << 1024;
  QTest::newRow("new, text") << "NONAME" << 1 << false << 0 << 1 << 2 << 1520;
  QTest::newRow("new, all files") << "NONAME" << 1 << false << 0 << 2 << 1 << 1024;
  QTest::newRow("mouse view, all files") << kMouseView << 0 << false << 0 << 2 << 0 << 1520;
  QTest::newRow("text file, save as binary") << "old.maz" << 2 << true << 1 << 0 << 1 << 1024;
}

// The dialog is preset from the window; the chosen type sets the file kind, the file holds the
// maze in that form, the window takes the chosen name, and Save then writes there directly.
void MainFormTest::saveThroughTheDialogThenSaveAgain() {
  QFETCH(QString, title);
  QFETCH(int, kind);
  QFETCH(bool, saveAs);
  QFETCH(int, preselected);
  QFETCH(int, chosen);
  QFETCH(int, kindAfter);
  QFETCH(int, size);
  TMDIChild* child = NewMaze();
  child->setWindowTitle(title);
  child->Document.FileKind = kind;
  const QString path = dir_.filePath("saved.maz");
  dialogs_->saveAnswers << FileChoice{path, chosen};

  (saveAs ? Control(*main_, "FileSaveAs1") : Control(*main_, "FileSave1"))->trigger();

  QCOMPARE(dialogs_->saveRequests.size(), 1);
  const FileDialogRequest& request = dialogs_->saveRequests.first();
  QCOMPARE(request.fileName, title);
  QCOMPARE(request.filterIndex, preselected);
  QCOMPARE(request.directory, QStringLiteral("."));
  QCOMPARE(request.defaultSuffix, QStringLiteral("maz"));
  QStringList descriptions;
  for (const FileFilter& f : request.filters) descriptions << f.description;
  QCOMPARE(descriptions, (QStringList{"迷路データファイル(バイナリ)",
                                      "迷路データファイル(テキスト)", "全てのファイル(*.*)"}));
  QCOMPARE(child->Document.FileKind, kindAfter);
  QCOMPARE(child->windowTitle(), path);

  const QByteArray bytes = ReadAll(path);
  QCOMPARE(bytes.size(), size);
  if (size == 1024) {
    QCOMPARE(bytes.left(33), QByteArray("\xDD") + QByteArray(30, '\x11') + "\x33\x99");
  } else {
    QVERIFY(
        bytes.startsWith("0x00000000,0x00000000,\r\n0x00000000,0x00000000,\r\n"
                         "0x91111111,0x11111111,0x11111111,0x11111113,\r\n"));
  }
  QCOMPARE(ReadWalls(path), child->Document.Walls);

  child->Image1MouseDown(35, 700);
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
  QCOMPARE(ReadAll(path).size(), size);
  QCOMPARE(ReadWalls(path), child->Document.Walls);
  QVERIFY(ReadWalls(path)[CellIndex(1, 1)] & kSouth);
  QCOMPARE(dialogs_->messages, QStringList());
}

void MainFormTest::failedSaveSaysWhyAndKeepsTheTitle() {
  TMDIChild* child = NewMaze();
  const QString path = dir_.filePath("no-such-folder/x.maz");
  dialogs_->saveAnswers << FileChoice{path, 0};
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages.first().startsWith(path + QStringLiteral(" に保存できません: ")),
           qPrintable(dialogs_->messages.first()));
  QCOMPARE(child->windowTitle(), QStringLiteral("NONAME"));
  QVERIFY(!QFile::exists(path));

  // A cancelled dialog changes nothing either.
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(child->windowTitle(), QStringLiteral("NONAME"));
  QCOMPARE(dialogs_->messages.size(), 1);
}

void MainFormTest::openReadsTheFormsAndRefusesBadFiles() {
  // A name that does not exist: nothing at all.
  dialogs_->openAnswers << FileChoice{dir_.filePath("missing.maz"), 0};
  Control(*main_, "FileOpen1")->trigger();
  QCOMPARE(dialogs_->openRequests.size(), 1);
  const FileDialogRequest& request = dialogs_->openRequests.first();
  QCOMPARE(request.directory, QStringLiteral("."));
  // First the type that takes every form read, the drawings in .txt too; the others after it.
  QCOMPARE(request.filterIndex, 0);
  QCOMPARE(request.filters.size(), 4);
  QCOMPARE(request.filters[0].pattern.split(' '),
           QStringList({"*.maz", "*.MAZ", "*.txt", "*.TXT"}));
  QCOMPARE(request.filters[1].description, QStringLiteral("迷路データファイル(*.maz)"));
  QCOMPARE(request.filters[3].description, QStringLiteral("すべてのファイル(*.*)"));
  QVERIFY(Windows(*main_).Children().isEmpty());
  QCOMPARE(dialogs_->messages, QStringList());

  // A file that is no maze: a message naming it, and no window.
  const QString bad = dir_.filePath("bad.maz");
  WriteAll(bad, "hello");
  main_->OpenMazeFile(bad);
  QCOMPARE(dialogs_->messages.size(), 1);
  QCOMPARE(dialogs_->messages.first(),
           bad + QStringLiteral(": 1 行目: テキストですが、図でもテキスト形式の数でもありません"
                                "（\"hello\" で始まっています）"));
  QVERIFY(Windows(*main_).Children().isEmpty());
  QVERIFY(Windows(*main_).ExploredMaze() == nullptr);

  // The text form with a title: the title goes to the status bar.
  WallMap walls = NewMazeWalls(8, 8);
  AddWall(walls, CellIndex(3, 4), kNorth);
  std::string text = EncodeText(walls);
  text.replace(2, 8, "41424344");
  const QString textFile = dir_.filePath("text.maz");
  WriteAll(textFile, QByteArray::fromStdString(text));
  dialogs_->openAnswers << FileChoice{textFile, 1};
  Control(*main_, "FileOpen1")->trigger();
  TMDIChild* opened = Windows(*main_).ExploredMaze();
  QVERIFY(opened);
  QCOMPARE(opened->windowTitle(), QFileInfo(textFile).absoluteFilePath());
  QCOMPARE(opened->Document.FileKind, kFileKindText);
  QCOMPARE(opened->Document.Walls, walls);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("ABCD"));
  QVERIFY(!opened->Imported);
  // Drawn at once: the start cell's wall is red in the picture.
  QCOMPARE(opened->Picture().pixel(2, 711), qRgb(255, 0, 0));

  // The binary form leaves the status bar alone; a text file without a title clears it.
  const QString binFile = dir_.filePath("bin.maz");
  WriteAll(binFile, QByteArray(reinterpret_cast<const char*>(walls.data()), kCells));
  main_->OpenMazeFile(binFile);
  QCOMPARE(Windows(*main_).ExploredMaze()->Document.FileKind, kFileKindBinary);
  QCOMPARE(Windows(*main_).ExploredMaze()->Document.Walls, walls);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("ABCD"));
  WriteAll(textFile, QByteArray::fromStdString(EncodeText(walls)));
  main_->OpenMazeFile(textFile);
  QCOMPARE(main_->statusBar()->currentMessage(), QString());
  QCOMPARE(Windows(*main_).Children().size(), 3);
}

// A maze read from a form the program never writes goes through the save dialog, preset to the
// same name with the .maz suffix, so the original is not overwritten.
void MainFormTest::importedMazeIsSavedUnderAMazName() {
  const QString original = dir_.filePath("contest.bin");
  WriteAll(original, QByteArray(256, '\0'));
  main_->OpenMazeFile(original);
  Idle();
  TMDIChild* child = Windows(*main_).ExploredMaze();
  QVERIFY(child && child->Imported);

  const QString target = dir_.filePath("contest.maz");
  dialogs_->saveAnswers << FileChoice{target, 0};
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
  QCOMPARE(dialogs_->saveRequests.first().fileName, target);
  QCOMPARE(ReadAll(original), QByteArray(256, '\0'));
  QCOMPARE(ReadAll(target).size(), 1024);
  QCOMPARE(child->windowTitle(), target);

  // Now a file of its own: Save writes there without asking.
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
}

void MainFormTest::windowMenuListsTheChildWindows() {
  NewMaze();
  TMDIChild* second = NewMaze();
  second->setWindowTitle(kMouseView);
  emit Control<QMenu>(*main_, "Window1")->aboutToShow();
  QStringList listed;
  QString checked;
  for (QAction* a : Control<QMenu>(*main_, "Window1")->actions()) {
    if (a->isSeparator() || !a->isCheckable()) continue;
    listed << a->text();
    if (a->isChecked()) checked = a->text();
  }
  QCOMPARE(listed, (QStringList{"&1 NONAME", "&2 " + kMouseView}));
  QCOMPARE(checked, "&2 " + kMouseView);

  // Choosing an entry activates that window; closing one drops it from the list.
  Control<QMenu>(*main_, "Window1")->actions()[6]->trigger();
  QCOMPARE(Windows(*main_).ActiveChild()->windowTitle(), QStringLiteral("NONAME"));
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  emit Control<QMenu>(*main_, "Window1")->aboutToShow();
  QCOMPARE(Control<QMenu>(*main_, "Window1")->actions().last()->text(),
           QStringLiteral("&1 NONAME"));
}

// Two mouse views tell apart by the maze their run is on; an edited maze carries a mark.
void MainFormTest::windowMenuNamesTheRunsMazeAndMarksUnsavedEdits() {
  TMDIChild* edited = NewMaze();
  edited->Image1MouseDown(35, 700);
  for (const char* maze : {"/mazes/a.maz", "/mazes/b.maz"}) {
    TMDIChild* view = NewMaze();
    view->setWindowTitle(kMouseView);
    view->SetRunOn(maze);
  }
  emit Control<QMenu>(*main_, "Window1")->aboutToShow();
  QStringList listed;
  for (QAction* a : Control<QMenu>(*main_, "Window1")->actions())
    if (a->isCheckable()) listed << a->text();
  QCOMPARE(listed, (QStringList{"&1 NONAME*", "&2 " + kMouseView + " - a.maz",
                                "&3 " + kMouseView + " - b.maz"}));
}

// Hovering a menu item shows its hint; leaving it gives back the step count that stood there.
void MainFormTest::statusMessageComesBackAfterAHint() {
  main_->statusBar()->showMessage(QStringLiteral("12歩"));
  QStatusTipEvent hint(QStringLiteral("ファイルを開く"));
  QCoreApplication::sendEvent(main_, &hint);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("ファイルを開く"));
  QStatusTipEvent left{QString()};
  QCoreApplication::sendEvent(main_, &left);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("12歩"));

  // A message shown during the hint is the one that stays.
  QCoreApplication::sendEvent(main_, &hint);
  main_->statusBar()->showMessage(QStringLiteral("13歩"));
  QCoreApplication::sendEvent(main_, &left);
  QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("13歩"));
}

void MainFormTest::windowCommandsHintsNameThemselves() {
  for (QAction* a : {Control(*main_, "WindowCascade1"), Control(*main_, "WindowTileHorizontal1"),
                     Control(*main_, "WindowTileVertical1")}) {
    QString caption = a->text();
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    QCOMPARE(a->toolTip(), caption);
  }
}

void MainFormTest::windowArrangements() {
  const QList<TMDIChild*> children = {NewMaze(), NewMaze()};
  const QRect space = Control<QMdiArea>(*main_, "ClientArea")->viewport()->rect();

  Control(*main_, "WindowTileHorizontal1")->trigger();
  QCOMPARE(children[0]->geometry(), QRect(0, 0, space.width(), space.height() / 2));
  QCOMPARE(children[1]->geometry(),
           QRect(0, space.height() / 2, space.width(), space.height() - space.height() / 2));

  Control(*main_, "WindowTileVertical1")->trigger();
  QCOMPARE(children[0]->geometry(), QRect(0, 0, space.width() / 2, space.height()));
  QCOMPARE(children[1]->geometry().left(), space.width() / 2);

  Control(*main_, "WindowMinimizeAll1")->trigger();
  for (TMDIChild* c : children) QVERIFY(c->isMinimized());
  children[0]->move(300, 100);
  Control(*main_, "WindowArrangeAll1")->trigger();
  QCOMPARE(children[0]->geometry().bottomLeft(), QPoint(0, space.height() - 1));
  QCOMPARE(children[1]->geometry().left(), children[0]->geometry().right() + 1);
  QCOMPARE(children[1]->geometry().bottom(), space.height() - 1);
}

// Qt's own popup would list the tool bar by its name and hide it with one click.
void MainFormTest::toolBarAndMenuBarOfferNoPopup() {
  std::unique_ptr<QMenu> popup(main_->createPopupMenu());
  QVERIFY2(!popup, qPrintable(popup ? popup->actions().first()->text() : QString()));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          Control<QToolBar>(*main_, "ToolBar2")->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(Control<QToolBar>(*main_, "ToolBar2"), &event);
  QVERIFY(Control<QToolBar>(*main_, "ToolBar2")->isVisible());
}

void MainFormTest::closingTheActiveWindowActivatesTheOneUsedBefore() {
  TMDIChild* first = NewMaze();
  TMDIChild* second = NewMaze();
  TMDIChild* third = NewMaze();
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(second);
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(third);
  third->close();
  QCOMPARE(Windows(*main_).ActiveChild(), second);
  second->close();
  QCOMPARE(Windows(*main_).ActiveChild(), first);
  // The window menu keeps listing the windows in the order they were opened.
  NewMaze()->setWindowTitle("later");
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(first);
  emit Control<QMenu>(*main_, "Window1")->aboutToShow();
  QCOMPARE(Control<QMenu>(*main_, "Window1")->actions().last()->text(), QStringLiteral("&2 later"));
}

void MainFormTest::mazeSettingsDialogOpensInTheFirstGoalField() {
  TFgoal* dialog = forms_->Fgoal;
  QWidget* focused = nullptr;
  dialogs_->whileShown = [&](QDialog& shown) {
    shown.show();
    // The field that takes the keys once the dialog is active.
    focused = shown.focusWidget();
    shown.hide();
    return int(QDialog::Rejected);
  };
  for (int opening = 0; opening < 2; ++opening) {
    Control(*main_, "N5")->trigger();
    QCOMPARE(focused, dialog->Edit1);
    dialog->Edit10->setFocus();
  }
}

void MainFormTest::fileWithItsOwnSizeAndGoalsOffersThem_data() {
  QTest::addColumn<QStringList>("settings");  // Edit1..Edit10 before the file is opened
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QStringList>("after");
  const QStringList defaults = {"16", "16", "", "", "", "", "", "", "32", "32"};
  const QStringList fromFile = {"1", "2", "2", "2", "", "", "", "", "4", "3"};
  QTest::newRow("applied") << defaults << int(QMessageBox::Yes) << true << fromFile;
  QTest::newRow("declined") << defaults << int(QMessageBox::No) << true << defaults;
  QTest::newRow("box closed") << defaults << int(QMessageBox::NoButton) << true << defaults;
  QTest::newRow("same goals in another order")
      << QStringList{"2", "2", "1", "2", "", "", "", "", "4", "3"} << int(QMessageBox::Yes) << false
      << QStringList{"2", "2", "1", "2", "", "", "", "", "4", "3"};
  QTest::newRow("other size only") << QStringList{"1", "2", "2", "2", "", "", "", "", "32", "32"}
                                   << int(QMessageBox::Yes) << true << fromFile;
}

// A drawing of a 4x3 maze with goals (1,2) and (2,2): the settings may take its size and goals,
// and the window's "G" labels follow at once.
void MainFormTest::fileWithItsOwnSizeAndGoalsOffersThem() {
  QFETCH(QStringList, settings);
  QFETCH(int, answer);
  QFETCH(bool, asked);
  QFETCH(QStringList, after);
  MazeSettingsTexts texts;
  for (int i = 0; i < 10; ++i) texts[i] = settings[i].toStdString();
  forms_->Fgoal->SetTexts(texts);
  main_->ApplyMazeSettings();

  const std::vector<int> goals = {CellIndex(1, 2), CellIndex(2, 2)};
  const QString drawing = dir_.filePath("drawn.txt");
  WriteAll(drawing, QByteArray::fromStdString(EncodeAsciiArt(NewMazeWalls(4, 3), 4, 3, goals)));
  dialogs_->answers << QMessageBox::StandardButton(answer);
  main_->OpenMazeFile(drawing);
  QVERIFY(Windows(*main_).ExploredMaze());
  QCOMPARE(dialogs_->questions.size(), asked ? 1 : 0);
  if (asked) {
    QVERIFY2(dialogs_->questions.first().contains("4×3") &&
                 dialogs_->questions.first().contains("(1,2) (2,2)"),
             qPrintable(dialogs_->questions.first()));
  }
  QStringList now;
  for (const std::string& t : forms_->Fgoal->Texts()) now << QString::fromStdString(t);
  QCOMPARE(now, after);
  const MazeValues values = forms_->AdachForm->Values();
  QCOMPARE(values.MazeWidth, after[8].toInt());
  QCOMPARE(values.Goal[0], CellIndex(after[0].toInt(), after[1].toInt()));
  // The first goal's label is drawn where the settings now put it.
  const QImage& picture = Windows(*main_).ExploredMaze()->Picture();
  const QImage expected = [&] {
    QImage p = NewMazePicture();
    MazeDocument document = Windows(*main_).ExploredMaze()->Document;
    DrawMaze(p, document, values.Goal);
    return p;
  }();
  QCOMPARE(picture, expected);
  QCOMPARE(dialogs_->messages, QStringList());
}

void MainFormTest::offeredSizeAlwaysComesWithGoalsInsideIt_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("question");   // what the question must say beyond the size
  QTest::addColumn<QStringList>("after");  // Edit1..Edit10 once applied
  const auto drawing = [](int w, int h, const std::vector<int>& goals) {
    return QByteArray::fromStdString(EncodeAsciiArt(NewMazeWalls(w, h), w, h, goals));
  };
  QTest::newRow("16x16 contest binary")
      << QByteArray(256, '\x0E') << "16×16、ゴール (7,7) (7,8) (8,7) (8,8)"
      << QStringList{"7", "7", "7", "8", "8", "7", "8", "8", "16", "16"};
  QTest::newRow("drawing without goals, too small for 16,16")
      << drawing(4, 3, {}) << "4×3、ゴール (1,1) (2,1)"
      << QStringList{"1", "1", "2", "1", "", "", "", "", "4", "3"};
  std::vector<int> nine;
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) nine.push_back(CellIndex(x, y));
  QTest::newRow("drawing with nine goals")
      << drawing(5, 5, nine)
      << "ゴールは 9 "
         "区画です。この迷路ウインドはそのすべてを使います。迷路設定のゴール欄に入るのは最初の 4 "
         "区画です"
      << QStringList{"1", "1", "1", "2", "1", "3", "2", "1", "5", "5"};
}

// Under the default 32x32 settings with goal 16,16, a file of another size offers goals that lie
// in it, and says so when it has more goals than the settings hold; yes applies both without a
// refusal.
void MainFormTest::offeredSizeAlwaysComesWithGoalsInsideIt() {
  QFETCH(QByteArray, file);
  QFETCH(QString, question);
  QFETCH(QStringList, after);
  const QString path = dir_.filePath("offered.maz");
  WriteAll(path, file);
  dialogs_->answers << QMessageBox::Yes;
  main_->OpenMazeFile(path);
  QCOMPARE(dialogs_->questions.size(), 1);
  QVERIFY2(dialogs_->questions.first().contains(question), qPrintable(dialogs_->questions.first()));
  QCOMPARE(dialogs_->messages, QStringList());
  QStringList now;
  for (const std::string& t : forms_->Fgoal->Texts()) now << QString::fromStdString(t);
  QCOMPARE(now, after);
  const MazeValues values = forms_->AdachForm->Values();
  QCOMPARE(values.MazeWidth, after[8].toInt());
  QCOMPARE(values.MazeHeight, after[9].toInt());
  QCOMPARE(values.Goal[0], CellIndex(after[0].toInt(), after[1].toInt()));
  // What the dialog now holds is what the settings dialog itself would take.
  MazeValues again;
  QVERIFY(kelvaro::ApplyMazeSettings(forms_->Fgoal->Texts(), again));
  QCOMPARE(again, values);
}

// A 16x16 contest binary named .maz: Save offers a name beside it that does not exist yet.
void MainFormTest::importedContestMazIsOfferedANewName() {
  const QString original = dir_.filePath("contest.maz");
  WriteAll(original, QByteArray(256, '\x0E'));
  WriteAll(dir_.filePath("contest-1.maz"), "taken");
  main_->OpenMazeFile(original);
  Idle();
  dialogs_->saveAnswers << std::nullopt;
  Control(*main_, "FileSave1")->trigger();
  QCOMPARE(dialogs_->saveRequests.size(), 1);
  const QString offered = dialogs_->saveRequests.first().fileName;
  QCOMPARE(QFileInfo(offered).absolutePath(), QFileInfo(original).absolutePath());
  QVERIFY2(offered.endsWith(".maz") && !QFile::exists(offered), qPrintable(offered));
  QCOMPARE(ReadAll(original), QByteArray(256, '\x0E'));
}

void MainFormTest::closingAnEditedWindowAsks_data() {
  QTest::addColumn<bool>("edited");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("saved");
  QTest::newRow("never edited") << false << int(QMessageBox::Cancel) << true << false;
  QTest::newRow("save") << true << int(QMessageBox::Save) << true << true;
  QTest::newRow("discard") << true << int(QMessageBox::Discard) << true << false;
  QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("box closed") << true << int(QMessageBox::NoButton) << false << false;
}

// Closing a window asks about unsaved wall edits only; a saved window closes silently again.
void MainFormTest::closingAnEditedWindowAsks() {
  QFETCH(bool, edited);
  QFETCH(int, answer);
  QFETCH(bool, closed);
  QFETCH(bool, saved);
  const QString path = dir_.filePath("edited.maz");
  WriteAll(path, QByteArray::fromStdString(EncodeText(NewMazeWalls(4, 4))));
  main_->OpenMazeFile(path);
  QPointer<TMDIChild> child = Windows(*main_).ExploredMaze();
  if (edited) child->Image1MouseDown(35, 700);
  dialogs_->answers << QMessageBox::StandardButton(answer);
  child->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(dialogs_->questions.size(), edited ? 1 : 0);
  if (edited) QVERIFY(dialogs_->questions.first().contains(path));
  QCOMPARE(child.isNull(), closed);
  QCOMPARE(bool(ReadWalls(path)[CellIndex(1, 1)] & kSouth), saved);
  QCOMPARE(dialogs_->messages, QStringList());
  if (!child) return;
  // Saved now: the close asks nothing more.
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(child);
  Idle();
  Control(*main_, "FileSave1")->trigger();
  child->close();
  QCOMPARE(dialogs_->questions.size(), 1);
  QVERIFY(child->IsClosed());
}

void MainFormTest::exitingWithEditedWindowsAsks_data() {
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<int>("asked");
  QTest::addColumn<bool>("exits");
  QTest::newRow("cancel at the first") << QList<int>{QMessageBox::Cancel} << 1 << false;
  QTest::newRow("discard, then cancel")
      << QList<int>{QMessageBox::Discard, QMessageBox::Cancel} << 2 << false;
  QTest::newRow("discard both") << QList<int>{QMessageBox::Discard, QMessageBox::Discard} << 2
                                << true;
}

// Exiting asks once per edited window; a cancel keeps the program, its windows and the settings
// file as they were.
void MainFormTest::exitingWithEditedWindowsAsks() {
  QFETCH(QList<int>, answers);
  QFETCH(int, asked);
  QFETCH(bool, exits);
  int quits = 0;
  main_->SetQuitApplication([&] { ++quits; });
  for (int i = 0; i < 3; ++i) {
    TMDIChild* child = NewMaze();
    if (i != 1) child->Image1MouseDown(35, 700);
  }
  for (int a : answers) dialogs_->answers << QMessageBox::StandardButton(a);
  Control(*main_, "FileExit1")->trigger();
  QCOMPARE(dialogs_->questions.size(), asked);
  QCOMPARE(quits, exits ? 1 : 0);
  QCOMPARE(QFile::exists(Windows(*main_).SettingsPath()), exits);
  QCOMPARE(Windows(*main_).Children().size(), 3);
  QCOMPARE(main_->isVisible(), !exits);
}

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
