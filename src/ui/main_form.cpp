// The main window: components, commands and the settings file.
#include "ui/main_form.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "maze/maze_generator.h"
#include "mazefile/maze_file.h"
#include "ui/about.h"
#include "ui/action_binding.h"
#include "ui/error_text.h"
#include "ui/fast_run_view.h"
#include "ui/image_list.h"
#include "ui/maze_check_command.h"
#include "ui/maze_settings_file.h"
#include "ui/mdi_arrange.h"
#include "ui/mouse_program_command.h"
#include "ui/platform_dialogs.h"
#include "ui/robot_run_command.h"
#include "ui/run_command.h"
#include "ui/run_controller.h"
#include "ui/run_record_commands.h"
#include "ui/status_keeper.h"
#include "ui/ugoal.h"
#include "ui/urun.h"

namespace kelvaro {

namespace {

// In milliseconds. Timer1Timer takes one off State.WaitTicks at each timeout, so at this rate a
// wait of 10 lasts about half a second.
constexpr int kTimerInterval = 50;

// In this order: the binary form, the text form, all files.
QList<FileFilter> SaveFilters() {
  // The order must agree with kBinaryFilter and kTextFilter below. Both maze forms share the
  // pattern *.maz, so SaveWindow tells them apart by the index of the filter chosen and not by the
  // file's extension.
  return {
      {TMainForm::tr("迷路データファイル(バイナリ)"), QStringLiteral("*.maz")},
      {TMainForm::tr("迷路データファイル(テキスト)"), QStringLiteral("*.maz")},
      {TMainForm::tr("全てのファイル(*.*)"), QStringLiteral("*")},
  };
}
constexpr int kBinaryFilter = 0;
constexpr int kTextFilter = 1;

// The text form's title is raw bytes; older files carry Shift_JIS where they are not plain ASCII.
QString TitleText(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // Converting to QString is what runs the decoder, so hasError() means something only after this
  // line. The Shift_JIS bytes 83 81, for instance, fail here because 83 cannot begin a UTF-8
  // character, and they are then decoded again below.
  const QString text = utf8(QByteArray::fromStdString(bytes));
  if (!utf8.hasError()) return text;
  QStringDecoder sjis("Shift_JIS");
  // Whether Shift_JIS can be decoded depends on how Qt was built. Without it the UTF-8 reading is
  // returned, with replacement characters for the bad bytes.
  return sjis.isValid() ? QString(sjis(QByteArray::fromStdString(bytes))) : text;
}

// The category groups the actions for the program only; it is never shown.
QAction* NewAction(QObject* parent, const QList<QIcon>& images, const char* category,
                   const QString& caption, const QString& hint, const QKeySequence& shortcut = {},
                   int image = -1) {
  // `parent` owns the action. A null category sets no property, and an image of -1 leaves the
  // action without an icon; any other image must be a valid index into `images`.
  auto* action = new QAction(caption, parent);
  if (category) action->setProperty("Category", QString::fromUtf8(category));
  SetHint(*action, hint);
  action->setShortcut(shortcut);
  if (image >= 0) action->setIcon(images[image]);
  return action;
}

}  // namespace

// Builds the window but does not touch the dialogs or the engine, which arrive later through
// AttachForms. The order matters: the area, status line, pictures, run controller and maze check
// exist before CreateActions uses them, and the actions exist before the menus and the tool bar
// place them.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kelvaro"));
  ClientArea = new QMdiArea(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  // A maze window is taller than many screens leave room for; the area scrolls to every part of it.
  ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A closed window hands over to the one used before it, which a following Run explores.
  ClientArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  setCentralWidget(ClientArea);
  StatusBar = statusBar();
  new StatusKeeper(*this, *StatusBar);
  RunTimes = new FastRunView(*this, *StatusBar);
  RunTimes->setObjectName(QStringLiteral("RunTimes"));
  connect(ClientArea, &QMdiArea::subWindowActivated, RunTimes, &FastRunView::WindowActivated);
  // NewAction indexes this list, so it must be filled before CreateActions runs.
  ImageList1 = MakeImageList1();
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  runs_ = new RunController(*Timer1, this);
  mazeCheck_ = new MazeCheckCommand(*this);
  CreateActions();
  CreateMenus();
  CreateToolBar();
  Timer1->start();

  settingsPath_ = DefaultSettingsPath();
  mouseProgram_ = new MouseProgramCommand(*this);
  robotRun_ = new RobotRunCommand(*this);
  // Connected here and not in CreateActions, because robotRun_ did not exist then. MouseProgram
  // could be connected earlier, since its slot looks up mouseProgram_ only when the action is
  // triggered.
  connect(RobotRun, &QAction::triggered, robotRun_, &RobotRunCommand::Execute);
  // closeEvent and RunExecute end the program through this function object, so what ending means
  // can be replaced in one place.
  quitApplication_ = [] { QCoreApplication::quit(); };

  // The actions' states are brought up to date whenever the program falls idle, that is just
  // before the event loop waits for more events.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          [this] {
            ActionList1Update();
            UpdateStandardActions();
          });
  // Done once by hand, so that the states are right before the event loop first falls idle.
  ActionList1Update();
  UpdateStandardActions();

  // The system would choose the size; make room for a whole maze window where the screen allows.
  if (const QScreen* s = screen()) resize(s->availableGeometry().size() * 9 / 10);
}

// Must be called before the window is first shown, because showEvent leads to FormShow, which uses
// fgoal_ and adachForm_. Only addresses are kept, so the four forms have to outlive their use
// here. The engine's current values become the starting settings.
void TMainForm::AttachForms(TAboutBox& aboutBox, TAdachForm& adachForm, TFgoal& fgoal,
                            TFRun& fRun) {
  aboutBox_ = &aboutBox;
  adachForm_ = &adachForm;
  settings_ = adachForm.Values();
  fgoal_ = &fgoal;
  fRun_ = &fRun;
  // The planner shows the start-to-goal route it aims at in the mouse view window, blue.
  adachForm.DrawAimedRoute = [this](const uint8_t* route, int32_t cell, uint8_t heading,
                                    int32_t highlight) {
    // MouseWindow is looked up at each call, so the route goes to the view it points at then and
    // is dropped when there is none.
    if (MouseWindow) MouseWindow->DrawRoute(route, cell, heading, highlight);
  };
}

// Makes the actions that CreateMenus and CreateToolBar place afterwards, names them and connects
// them. The categories are plain literals without tr(), since they are kept as a property and do
// not change with the language.
void TMainForm::CreateActions() {
  const auto& im = ImageList1;
  FileNew1 = NewAction(this, im, "ファイル", tr("新規作成(&N)"), tr("新規|新規ファイルの作成"),
                       QKeySequence(Qt::CTRL | Qt::Key_N), kImageBlankPage);
  FileOpen1 = NewAction(this, im, "ファイル", tr("開く(&O)..."), tr("開く|ファイルを開く"),
                        QKeySequence(Qt::CTRL | Qt::Key_O), kImageOpenFolder);
  FileClose1 =
      NewAction(this, im, "ファイル", tr("閉じる(&C)"), tr("閉じる|現在のファイルを閉じる"));
  FileSave1 = NewAction(this, im, "ファイル", tr("上書き保存(&S)"), tr("保存|現在のファイルを保存"),
                        QKeySequence(Qt::CTRL | Qt::Key_S), kImageFloppyDisk);
  FileSaveAs1 = NewAction(this, im, "ファイル", tr("名前をつけて保存(&A)..."),
                          tr("別名保存|ファイルに別の名前をつけて保存"));
  FileSaveRecord1 = NewAction(this, im, "ファイル", tr("走行記録を保存(&R)..."),
                              tr("走行記録を保存|迷路と設定を含む走行の記録をファイルに保存"));
  FileOpenRecord1 = NewAction(this, im, "ファイル", tr("走行記録を開く(&L)..."),
                              tr("走行記録を開く|保存した走行をマウス内部情報で再生する"));
  FileExit1 = NewAction(this, im, "ファイル", tr("終了(&X)"), tr("終了|アプリケーションの終了"));
  EditCut1 = NewAction(this, im, "編集", tr("切り取り(&T)"),
                       tr("切り取り|選択部分を削除しｋリップボードに送る"),
                       QKeySequence(Qt::CTRL | Qt::Key_X), kImageScissors);
  EditCopy1 = NewAction(this, im, "編集", tr("コピー(&C)..."),
                        tr("コピー|選択部分をコピーしクリップボードに送る"),
                        QKeySequence(Qt::CTRL | Qt::Key_C), kImageTwoPages);
  EditPaste1 =
      NewAction(this, im, "編集", tr("貼り付け(&P)"), tr("貼り付け|クリップボードの内容を挿入"),
                QKeySequence(Qt::CTRL | Qt::Key_V), kImageClipboard);
  WindowCascade1 =
      NewAction(this, im, "ウィンドウ", tr("重ねて表示(&C)"), tr("重ねて表示"), {}, kImageCascade);
  WindowTileHorizontal1 = NewAction(this, im, "ウィンドウ", tr("水平に並べて表示(&H)"),
                                    tr("水平に並べて表示"), {}, kImageTileHorizontal);
  WindowTileVertical1 = NewAction(this, im, "ウィンドウ", tr("垂直に並べて表示(&V)"),
                                  tr("垂直に並べて表示"), {}, kImageTileVertical);
  WindowMinimizeAll1 =
      NewAction(this, im, "ウィンドウ", tr("すべてを最小化(&M)"), tr("すべてを最小化"));
  WindowArrangeAll1 =
      NewAction(this, im, "ウィンドウ", tr("アイコンの整列(&A)"), tr("アイコンの整列"));
  HelpAbout1 = NewAction(this, im, "ヘルプ", tr("バージョン情報(&A)..."),
                         tr("バージョン情報|バージョンなど固有情報を表示"));
  Run = NewAction(this, im, nullptr, tr("Run"), tr("走行|迷路を探索して最短経路を求める"), {},
                  kImageMagnifier);
  // These actions are built by hand: their pictures, where they have one, come from functions of
  // their own and not from an index into ImageList1, which is all that NewAction accepts.
  MouseProgram = new QAction(tr("マウスプログラム走行"), this);
  SetHint(*MouseProgram, tr("マウスプログラム|自作のマウスプログラムで迷路を走行する"));
  MouseProgram->setIcon(MouseProgramIcon());
  RobotRun = new QAction(tr("ロボット走行"), this);
  SetHint(*RobotRun, tr("ロボット走行|ロボットのファームウェアで模擬ロボットを迷路で走らせる"));
  RobotRun->setIcon(RobotRunIcon());
  CheckMaze1 = new QAction(tr("迷路検査"), this);
  SetHint(*CheckMaze1, tr("迷路検査|迷路が競技の規則を満たすか調べ、違反を迷路に示す"));
  // The three ways to start a run are registered with runs_. ActionList1Update does not enable or
  // disable them itself but calls runs_->UpdateActions.
  runs_->AddStartAction(Run);
  runs_->AddStartAction(MouseProgram);
  runs_->AddStartAction(RobotRun);
  // Named as the form names them, so that they can be found as any form's controls are.
  const std::pair<QAction*, const char*> named[] = {
      {FileNew1, "FileNew1"},
      {FileOpen1, "FileOpen1"},
      {FileClose1, "FileClose1"},
      {FileSave1, "FileSave1"},
      {FileSaveAs1, "FileSaveAs1"},
      {FileSaveRecord1, "FileSaveRecord1"},
      {FileOpenRecord1, "FileOpenRecord1"},
      {FileExit1, "FileExit1"},
      {EditCut1, "EditCut1"},
      {EditCopy1, "EditCopy1"},
      {EditPaste1, "EditPaste1"},
      {WindowCascade1, "WindowCascade1"},
      {WindowTileHorizontal1, "WindowTileHorizontal1"},
      {WindowTileVertical1, "WindowTileVertical1"},
      {WindowMinimizeAll1, "WindowMinimizeAll1"},
      {WindowArrangeAll1, "WindowArrangeAll1"},
      {HelpAbout1, "HelpAbout1"},
      {Run, "Run"},
      {MouseProgram, "MouseProgram"},
      {RobotRun, "RobotRun"},
      {CheckMaze1, "CheckMaze1"}};
  // The object names are not translated, so looking an action up by name works in either display
  // language.
  for (const auto& [action, name] : named) action->setObjectName(QString::fromLatin1(name));

  connect(FileNew1, &QAction::triggered, this, &TMainForm::FileNew1Execute);
  connect(FileOpen1, &QAction::triggered, this, &TMainForm::FileOpen1Execute);
  connect(FileClose1, &QAction::triggered, ClientArea, &QMdiArea::closeActiveSubWindow);
  connect(FileSave1, &QAction::triggered, this, &TMainForm::FileSave1Execute);
  connect(FileSaveAs1, &QAction::triggered, this, &TMainForm::FileSaveAs1Execute);
  connect(FileExit1, &QAction::triggered, this, &TMainForm::FileExit1Execute);
  connect(HelpAbout1, &QAction::triggered, this, &TMainForm::HelpAbout1Execute);
  connect(Run, &QAction::triggered, this, &TMainForm::RunExecute);
  connect(MouseProgram, &QAction::triggered, this, &TMainForm::MouseProgramExecute);
  connect(CheckMaze1, &QAction::triggered, mazeCheck_, &MazeCheckCommand::Execute);
  connect(FileSaveRecord1, &QAction::triggered, this, [this] { SaveRunRecordExecute(*this); });
  connect(FileOpenRecord1, &QAction::triggered, this, [this] { OpenRunRecordExecute(*this); });
  connect(WindowCascade1, &QAction::triggered, ClientArea, &QMdiArea::cascadeSubWindows);
  connect(WindowTileHorizontal1, &QAction::triggered, this,
          [this] { TileHorizontally(*ClientArea); });
  connect(WindowTileVertical1, &QAction::triggered, this, [this] { TileVertically(*ClientArea); });
  connect(WindowMinimizeAll1, &QAction::triggered, this, [this] { MinimizeAll(*ClientArea); });
  connect(WindowArrangeAll1, &QAction::triggered, this, [this] { ArrangeIcons(*ClientArea); });

  // No item shows the edit actions; they answer their keys in whatever window has the focus.
  const auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
  for (QAction* edit : {EditCut1, EditCopy1, EditPaste1}) {
    edit->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut works only while its action belongs to some widget. These actions are in no menu
    // or tool bar, so without this line their keys would be dead.
    addAction(edit);
  }
  // The helper is captured by value, since the local variable is gone by the time a key is
  // pressed.
  connect(EditCut1, &QAction::triggered, this, [focusedEdit] {
    if (QLineEdit* e = focusedEdit()) e->cut();
  });
  connect(EditCopy1, &QAction::triggered, this, [focusedEdit] {
    if (QLineEdit* e = focusedEdit()) e->copy();
  });
  connect(EditPaste1, &QAction::triggered, this, [focusedEdit] {
    if (QLineEdit* e = focusedEdit()) e->paste();
  });
}

// Items made by BoundItem carry a caption or hint of their own for the menu. An action added
// directly is the same object in the menu and the tool bar, so its enabled state, caption and icon
// are shared by both.
void TMainForm::CreateMenus() {
  QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
  SetHint(*file->menuAction(), tr("ファイル関連の機能"));
  file->addAction(BoundItem(*FileNew1, tr("迷路ウインド新規作成(&N)"),
                            tr("新規|新しい迷路ウインドを開く"), true, this));
  file->addAction(BoundItem(*FileOpen1, tr("迷路データファイルを開く(&O)"), {}, true, this));
  file->addAction(BoundItem(*FileClose1, tr("迷路ウインドを閉じる(&C)"), {}, true, this));
  file->addAction(BoundItem(*FileSave1, tr("迷路データの上書き保存(&S)"),
                            tr("保存|現在の迷路データをファイルに保存"), true, this));
  file->addAction(BoundItem(*FileSaveAs1, tr("迷路データに名前をつけて保存(&A)..."),
                            tr("別名保存|迷路データに名前を付けてファイルに保存"), true, this));
  file->addSeparator();
  file->addAction(BoundItem(*Run, tr("走行"), {}, true, this));
  file->addAction(MouseProgram);
  file->addAction(RobotRun);
  file->addActions({runs_->PauseAction, runs_->StepAction, runs_->StopAction});
  file->addAction(CheckMaze1);
  file->addAction(FileSaveRecord1);
  file->addAction(FileOpenRecord1);
  file->addSeparator();
  file->addAction(FileExit1);

  QMenu* settings = menuBar()->addMenu(tr("設定"));
  N5 = settings->addAction(tr("迷路設定"));
  N5->setObjectName(QStringLiteral("N5"));
  connect(N5, &QAction::triggered, this, &TMainForm::N5Click);
  settings->addSeparator();
  settings->addActions(
      {RunTimes->ShowDiagonalRoute, RunTimes->ChooseProfile, RunTimes->PresetProfile});
  settings->addSeparator();
  settings->addActions(
      {RunTimes->RulesAllJapan, RunTimes->RulesApec, RunTimes->RulesUk, RunTimes->ChooseRules});
  // The display language, applied at the next start.
  settings->addSeparator();
  // The group is exclusive, as QActionGroup is by default: checking one language unchecks the
  // other, which is why SetDisplayLanguage checks one item and leaves the other alone.
  auto* languages = new QActionGroup(this);
  Japanese1 = settings->addAction(tr("日本語"));
  English1 = settings->addAction(tr("English"));
  for (QAction* item : {Japanese1, English1}) {
    item->setCheckable(true);
    languages->addAction(item);
  }
  Japanese1->setObjectName(QStringLiteral("Japanese1"));
  English1->setObjectName(QStringLiteral("English1"));
  // Stands until SetDisplayLanguage says otherwise.
  Japanese1->setChecked(true);
  // `triggered` comes from the user's click and not from setChecked, so showing the current
  // language in the menu does not count as choosing it.
  connect(Japanese1, &QAction::triggered, this, [this] { ChooseLanguage(Language::kJapanese); });
  connect(English1, &QAction::triggered, this, [this] { ChooseLanguage(Language::kEnglish); });

  Window1 = menuBar()->addMenu(tr("ウィンドウ(&W)"));
  Window1->setObjectName(QStringLiteral("Window1"));
  SetHint(*Window1->menuAction(), tr("ウィンドウ操作の機能"));
  // Filled once now, so the menu has its items before it is first opened.
  UpdateWindowMenu();
  // The list of child windows is built afresh each time the menu opens.
  connect(Window1, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);

  QMenu* help = menuBar()->addMenu(tr("ヘルプ(&H)"));
  SetHint(*help->menuAction(), tr("ヘルプトピック"));
  help->addAction(HelpAbout1);
}

void TMainForm::CreateToolBar() {
  ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  // The bar can be neither moved nor floated, and createPopupMenu offers no way to hide it, so it
  // stays where it is.
  ToolBar2->setMovable(false);
  ToolBar2->setFloatable(false);
  ToolBar2->setIconSize(QSize(16, 16));
  ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar2->setContentsMargins(5, 1, 1, 1);
  ToolBar2->addAction(BoundItem(*FileNew1, {}, tr("新規|新しい迷路ウインドを開く"), false, this));
  ToolBar2->addAction(BoundItem(*FileOpen1, {}, tr("開く|迷路データファイルを開く"), false, this));
  ToolBar2->addAction(
      BoundItem(*FileSave1, {}, tr("保存|迷路データをファイルに保存"), false, this));
  ToolBar2->addSeparator();
  ToolBar2->addAction(Run);
  ToolBar2->addAction(MouseProgram);
  ToolBar2->addAction(RobotRun);
  ToolBar2->addActions({runs_->PauseAction, runs_->StepAction, runs_->StopAction});
  ToolBar2->addAction(CheckMaze1);
  ToolBar2->addSeparator();
  ToolBar2->addAction(WindowCascade1);
  ToolBar2->addAction(WindowTileHorizontal1);
  ToolBar2->addAction(WindowTileVertical1);
}

// Clearing deletes the window items, which the menu owns, while the five arranging actions belong
// to the form and survive to be added again.
void TMainForm::UpdateWindowMenu() {
  Window1->clear();
  Window1->addActions({WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                       WindowMinimizeAll1, WindowArrangeAll1});
  // Creation order keeps a window's number the same when another one is activated; closing a
  // window moves the later ones up.
  const QList<QMdiSubWindow*> windows = ClientArea->subWindowList(QMdiArea::CreationOrder);
  if (!windows.isEmpty()) Window1->addSeparator();
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    const auto* child = qobject_cast<TMDIChild*>(window);
    QString title = child ? child->ShownTitle() : window->windowTitle();
    // A single ampersand would be taken as the mark of a shortcut letter: "a&b.maz" would show as
    // "ab.maz" with the b underlined.
    title.replace('&', QStringLiteral("&&"));
    // The third window, titled "a.maz", becomes "&3 a.maz". The title is put in last, so a "%1" in
    // a file name is not mistaken for a placeholder.
    QAction* item = Window1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
    item->setCheckable(true);
    item->setChecked(window == ClientArea->currentSubWindow());
    // The item can outlive its window. The guarded pointer turns null when the window is
    // destroyed, and a click then does nothing.
    connect(item, &QAction::triggered, ClientArea,
            [area = ClientArea, w = QPointer<QMdiSubWindow>(window)] {
              if (w) area->setActiveSubWindow(w);
            });
  }
}

// Null when no window is current, or when the current one is not a TMDIChild.
TMDIChild* TMainForm::ActiveChild() const {
  // The current window stays current while a dialog has the focus.
  return qobject_cast<TMDIChild*>(ClientArea->currentSubWindow());
}

// Finds the maze a command should work on: the active window if it is a maze, else the maze that
// the active view belongs to, else the maze window used most recently. A mouse view whose maze is
// gone therefore falls through to the last step instead of giving null at once. Null means that no
// maze window is open.
TMDIChild* TMainForm::MazeWindow() const {
  TMDIChild* active = ActiveChild();
  if (active && active->IsMaze()) return active;
  if (active && active->ViewOf && active->ViewOf->IsMaze()) return active->ViewOf;
  // The activation history ends with the window active last.
  const QList<QMdiSubWindow*> used = ClientArea->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    auto* child = qobject_cast<TMDIChild*>(*it);
    if (child && child->IsMaze()) return child;
  }
  return nullptr;
}

// On null the user has already been told, so a caller just stops.
TMDIChild* TMainForm::MazeWindowOrSay() {
  TMDIChild* maze = MazeWindow();
  if (!maze)
    ShowMessage(this, tr("走行する迷路ウインドがありません。迷路を新規作成するか開いてください。"));
  return maze;
}

QList<TMDIChild*> TMainForm::Children() const {
  QList<TMDIChild*> children;
  for (QMdiSubWindow* w : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
    auto* child = qobject_cast<TMDIChild*>(w);
    // A closed window can stay in the area's list for a while. Counting it would keep the file and
    // window commands enabled after the last window had been closed.
    if (child && !child->IsClosed()) children << child;
  }
  return children;
}

// The window passes to the area, which owns it from addSubWindow on, so callers must not delete
// the pointer they get. The title and the contents are left to them.
TMDIChild* TMainForm::CreateMDIChild() {
  auto* child = new TMDIChild(State, *adachForm_);
  // The child is handed the address of settings_ itself, so the form's settings must stay in place
  // while child windows use them.
  child->UseSettings(&settings_);
  // True lets the window close; false, after a cancel or a failed save, keeps it open.
  child->ConfirmClose = [this](TMDIChild& c) { return ConfirmClose(c); };
  ClientArea->addSubWindow(child);
  child->show();
  return child;
}

TMDIChild* TMainForm::CreateMouseView(const QString& runOn) {
  TMDIChild* view = CreateMDIChild();
  view->IsMouseView = true;
  view->setWindowTitle(MouseViewTitle());
  view->SetRunOn(runOn);
  return view;
}

TMDIChild* TMainForm::OpenMouseViewBeside(TMDIChild& maze) {
  TMDIChild* view = CreateMouseView(maze.windowTitle());
  // ViewOf lets MazeWindow find the maze while this view is the active window, so a command given
  // from the view still works on the right maze. MouseWindow makes the view the target of
  // DrawAimedRoute, in place of an earlier view.
  view->ViewOf = &maze;
  MouseWindow = view;
  PlaceBeside(*view, maze);
  return view;
}

// Qt's popup would only offer to hide the tool bar, which nothing could bring back.
QMenu* TMainForm::createPopupMenu() { return nullptr; }

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again, for instance when the window is restored from minimised, but the
  // settings may be loaded only once. The flag is set before FormShow because that can open a
  // message box, and events are handled while it is up.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

// The order is questions, then settings, then the end of the program. A cancel, or a save that
// fails, in any window stops the close before the settings file is written; windows already saved
// by then stay saved.
void TMainForm::closeEvent(QCloseEvent* event) {
  // Unsaved wall edits are saved or given up window by window; a cancel keeps everything open.
  for (TMDIChild* child : Children()) {
    if (child->Modified && !ConfirmClose(*child)) {
      event->ignore();
      return;
    }
  }
  FormClose();
  event->accept();
  // A close does not stop a run: it goes on to its report, and the program ends after it.
  if (State.Running) {
    // RunExecute looks at this flag once ExecuteRun has returned and ends the program then.
    quitAfterRun_ = true;
  } else {
    quitApplication_();
  }
}

// Puts the settings file into force at start-up: the file is read, refused values are replaced,
// and the result goes to the dialog's fields, to settings_ and to the engine. Problems are
// gathered on the way and shown in one box at the end, when the program already has usable
// settings.
void TMainForm::FormShow() {
  std::optional<Error> problem;
  MazeSettingsTexts texts = ReadMazeSettingsFile(settingsPath_, &problem);
  // The program has to start with a maze it can draw: what is refused gives way to its default.
  MazeValues values = settings_;
  const std::vector<Error> refused = ApplyMazeSettingsOrDefaults(texts, values);
  fgoal_->SetTexts(texts);
  SetSettings(values);
  QStringList lines;
  if (problem) lines << ErrorText(*problem) << tr("設定ファイルを読まずに、既定の設定で始めます。");
  for (const Error& error : refused) lines << ErrorText(error);
  if (!refused.empty()) lines << tr("迷路設定は、その値の代わりに既定の値を使います。");
  if (!lines.isEmpty()) ShowMessage(this, lines.join('\n'));
  // Loading a stored choice does not count as a change, so FormClose writes the profile and the
  // rules back only if the user picks one during this session.
  RunTimes->SetProfilePath(ReadProfileSetting(settingsPath_));
  RunTimes->SetRulesChoice(ReadRulesSetting(settingsPath_));
}

// Records the language the program is running in and ticks its menu item. It does not set
// chosenLanguage_, so FormClose does not take it for a choice of the user's.
void TMainForm::SetDisplayLanguage(Language language) {
  displayLanguage_ = language;
  (language == Language::kEnglish ? English1 : Japanese1)->setChecked(true);
}

void TMainForm::ChooseLanguage(Language language) {
  // Kept in memory until FormClose writes it. Going back to the running language replaces an
  // earlier choice too, but needs no note, since nothing will change at the next start.
  chosenLanguage_ = language;
  // Said in the language chosen, which the user reads.
  static const char* const kNextStart =
      QT_TRANSLATE_NOOP("kelvaro::TMainForm", "表示言語は次回の起動から変わります。");
  if (language != displayLanguage_)
    ShowNote(this, TextIn(language, "kelvaro::TMainForm", kNextStart));
}

void TMainForm::FormClose() {
  // Empty when the user chose no language in this session.
  const QString language = chosenLanguage_ ? LanguageCode(*chosenLanguage_) : QString();
  // A failed write is reported and the program ends all the same.
  bool failed = WriteMazeSettingsFile(settingsPath_, fgoal_->Texts(), language).has_value();
  // After one failure the remaining writes are skipped, so the user gets a single message
  // whichever write failed.
  if (!failed && RunTimes->ProfileChanged())
    failed = WriteProfileSetting(settingsPath_, RunTimes->ProfilePath()).has_value();
  if (!failed && RunTimes->RulesChanged())
    failed = WriteRulesSetting(settingsPath_, RunTimes->RulesChoice()).has_value();
  if (failed) ShowMessage(this, tr("%1 に書き込めません").arg(settingsPath_));
}

// Changes settings_ and the engine's values together. Setting just one would leave the form and
// the engine working with different mazes.
void TMainForm::SetSettings(const MazeValues& values) {
  settings_ = values;
  adachForm_->SetValues(values);
}

// Applies the dialog's texts on top of the current settings and reports a refusal. True means that
// all of them were accepted.
bool TMainForm::ApplyMazeSettings() {
  MazeValues values = settings_;
  const Result<void> applied = kelvaro::ApplyMazeSettings(fgoal_->Texts(), values);
  // Done after a refusal as well, with whatever `values` holds by then. N5Click therefore applies
  // the earlier texts again when this method returns false.
  SetSettings(values);
  mazeCheck_->Refresh();
  if (!applied) ShowMessage(this, ErrorText(applied.error()));
  return static_cast<bool>(applied);
}

// A new maze starts as the engine's own starting map: InitMaps prepares KnownWalls, and the
// window's document takes it from there. The two lines must stay in that order, or the window
// would show what an earlier run had learnt.
void TMainForm::FileNew1Execute() {
  TMDIChild* child = CreateMDIChild();
  // The new window also becomes the maze that runs are pointed at.
  ActiveMaze = child;
  child->setWindowTitle(NoNameTitle());
  adachForm_->InitMaps(2);
  child->Document.Walls = adachForm_->KnownWalls;
  child->DrawMaze();
  child->Document.FileKind = kFileKindBinary;
}

void TMainForm::FileOpen1Execute() {
  const auto choice =
      Dialogs().openFile(this, {tr("開く"), MazeOpenFilters(), 0, QStringLiteral("."), {}, {}});
  // A cancelled dialog gives no choice, and nothing happens.
  if (choice) OpenMazeFile(choice->path);
}

// The file is read completely before a window is made, so one that cannot be read leaves no empty
// window behind and does not change ActiveMaze. A path that does not exist is passed over without
// a message.
void TMainForm::OpenMazeFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return;
  // With the full path the window does not depend on the working directory staying the same.
  const QString fullPath = info.absoluteFilePath();
  const MazeReadResult read = TMDIChild::ReadFile(fullPath);
  if (!read) {
    ShowMessage(this, ErrorText(read.error()));
    return;
  }
  const LoadedMaze& maze = *read;
  TMDIChild* child = CreateMDIChild();
  ActiveMaze = child;
  child->LoadFile(fullPath, maze);
  if (maze.fileKind == kFileKindText) StatusBar->showMessage(TitleText(maze.title));
  // Drawn first, so the question stands beside the maze it is about.
  child->DrawMaze();
  // Accepted settings can change the size or the goals, so the maze is drawn again.
  if (OfferFileSettings(maze)) child->DrawMaze();
}

// Compares the file's size and goals with the settings and asks before taking them over. True
// means that they were accepted and applied, so the caller must redraw; false covers nothing new
// to offer, texts the settings refuse, and the answer no.
bool TMainForm::OfferFileSettings(const LoadedMaze& maze) {
  const MazeValues now = settings_;
  // The size counts only when the file gives both numbers; otherwise the present size is used to
  // judge the goals.
  const bool hasSize = maze.width && maze.height;
  const int width = hasSize ? *maze.width : now.MazeWidth;
  const int height = hasSize ? *maze.height : now.MazeHeight;
  // A 16x16 contest binary means the four centre goals; a size the present goals do not fit
  // comes with its centre goals too, so that the settings never hold a pair they would refuse.
  std::vector<int> goals = maze.goals;
  // Suppose a file of 8×8 without goals is opened while the settings hold a goal at (8,8). With
  // cells counted from zero that goal lies outside, so the centre goals of 8×8 are offered along
  // with the size.
  const auto inside = [&](int g) { return GoalInsideMaze(CellX(g), CellY(g), width, height); };
  if (goals.empty() &&
      (maze.form == MazeForm::kBinary16 || !std::all_of(now.Goal.begin(), now.Goal.end(), inside)))
    goals = CentreGoals(width, height);
  const bool otherSize = hasSize && (width != now.MazeWidth || height != now.MazeHeight);
  // Compared as sets, so the order of the goals and repeated cells make no difference: (7,7) (8,7)
  // equals (8,7) (7,7), and no question is asked.
  const std::set<int> fileGoals(goals.begin(), goals.end());
  const bool otherGoals =
      !fileGoals.empty() && fileGoals != std::set<int>(now.Goal.begin(), now.Goal.end());
  // Empty unless the file has more goals than the settings have room for. It is shown in the
  // status bar when there is nothing to ask, and added to the question otherwise.
  const QString manyGoals =
      maze.goals.size() > static_cast<size_t>(kMaxGoals)
          ? tr("このファイルのゴールは %1 区画です。この迷路ウインドはそのすべてを使います。"
               "迷路設定のゴール欄に入るのは最初の %2 区画です。")
                .arg(maze.goals.size())
                .arg(kMaxGoals)
          : QString();
  if (!otherSize && !otherGoals) {
    if (!manyGoals.isEmpty()) StatusBar->showMessage(manyGoals);
    return false;
  }

  MazeSettingsTexts texts = fgoal_->Texts();
  if (hasSize) SetSizeTexts(texts, width, height);
  if (!goals.empty()) {
    std::vector<std::pair<int, int>> cells;
    // Only the first kMaxGoals cells go into the fields, though the question below lists them all.
    for (size_t i = 0; i < goals.size() && i < static_cast<size_t>(kMaxGoals); ++i)
      cells.emplace_back(CellX(goals[i]), CellY(goals[i]));
    SetGoalTexts(texts, cells);
  }
  // Nothing is offered that the settings would then refuse.
  MazeValues trial = now;
  if (const Result<void> applies = kelvaro::ApplyMazeSettings(texts, trial); !applies) {
    ShowMessage(this, ErrorText(applies.error()));
    return false;
  }

  QStringList parts;
  if (hasSize) parts << tr("迷路サイズ %1×%2").arg(width).arg(height);
  if (!goals.empty()) {
    QStringList cells;
    for (const int g : goals) cells << QStringLiteral("(%1,%2)").arg(CellX(g)).arg(CellY(g));
    parts << tr("ゴール %1").arg(cells.join(' '));
  }
  QString question = tr("このファイルには%1が記されています。\n迷路設定に反映しますか？")
                         .arg(parts.join(tr("、")));
  if (!manyGoals.isEmpty()) question += '\n' + manyGoals;
  // Closing the box without an answer counts as no.
  if (Ask(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return false;

  fgoal_->SetTexts(texts);
  // The same texts have just been accepted on the trial copy, so the result is not looked at
  // again.
  ApplyMazeSettings();
  return true;
}

void TMainForm::FileSave1Execute() {
  if (TMDIChild* target = ActiveChild()) SaveWindow(*target, false, true);
}

void TMainForm::FileSaveAs1Execute() {
  if (TMDIChild* target = ActiveChild()) SaveWindow(*target, true, true);
}

// `chooseName` asks for a file name even if the window has one. `redirectRun` makes the saved maze
// the one that runs are pointed at; the save commands ask for this, while ConfirmClose does not,
// because its window is about to go. False means that nothing was saved, whether through a cancel
// or a failure.
bool TMainForm::SaveWindow(TMDIChild& target, bool chooseName, bool redirectRun) {
  // The save dialog handles events while it is open, so the window can be destroyed in the
  // meantime. The guarded pointer shows that, where the plain reference `target` could not.
  const QPointer<TMDIChild> window(&target);
  // A save points a run at the saved maze, but never at the mouse's own knowledge.
  const auto redirect = [&] {
    if (redirectRun && window->IsMaze()) ActiveMaze = window.data();
  };
  if (!chooseName && !target.NeedsName()) {
    redirect();
    // A window that needs no name carries its file's name as its title, and that title is used as
    // the path.
    return WriteWindow(target, target.windowTitle());
  }

  const int kind = target.Document.FileKind;
  const FileDialogRequest request{tr("名前を付けて保存"),
                                  SaveFilters(),
                                  kind == kFileKindText ? kTextFilter : kBinaryFilter,
                                  QStringLiteral("."),
                                  target.SuggestedName(),
                                  QStringLiteral("maz")};
  const auto choice = Dialogs().saveFile(this, request);
  // Cancelled, or the window was closed while the dialog was up: nothing changes.
  if (!choice || !window) return false;
  redirect();
  // Only the first two filters set the form. With "all files" the document keeps the form it had,
  // so a text maze stays text.
  if (choice->filterIndex == kBinaryFilter) target.Document.FileKind = kFileKindBinary;
  if (choice->filterIndex == kTextFilter) target.Document.FileKind = kFileKindText;
  // SavedAs comes after a successful write, so a failed one does not give the window the new name.
  if (!WriteWindow(target, choice->path)) return false;
  target.SavedAs(choice->path);
  return true;
}

// Failures are reported here, so callers just pass the false on.
bool TMainForm::WriteWindow(TMDIChild& target, const QString& fileName) {
  const Result<void> saved = target.SaveFile(fileName);
  if (!saved) ShowMessage(this, ErrorText(saved.error()));
  return bool(saved);
}

// True means that the window may close. Discard allows it at once, while Save allows it only if
// the file was really written: a failed write or a cancelled name dialog keeps the window, and its
// edits, open.
bool TMainForm::ConfirmClose(TMDIChild& child) {
  const auto answer = Ask(this, tr("%1 の壁の変更を保存しますか？").arg(child.windowTitle()),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Discard) return true;
  return answer == QMessageBox::Save && SaveWindow(child, false, false);
}

// Goes through closeEvent, so leaving by the menu asks the same questions as closing the window.
void TMainForm::FileExit1Execute() { close(); }

void TMainForm::HelpAbout1Execute() { Dialogs().execDialog(*aboutBox_); }

// Called at each idle moment, so a state is set only when it differs from the one wanted.
void TMainForm::ActionList1Update() {
  const bool any = !Children().isEmpty();
  for (QAction* action : {FileSave1, FileSaveAs1}) {
    if (action->isEnabled() != any) action->setEnabled(any);
  }
  runs_->UpdateActions(any);
  // Saving a record depends on a window that holds one, not merely on a window being open.
  const bool record = WindowWithRecord(*this) != nullptr;
  if (FileSaveRecord1->isEnabled() != record) FileSaveRecord1->setEnabled(record);
}

void TMainForm::UpdateStandardActions() {
  const bool any = !Children().isEmpty();
  for (QAction* action : {FileClose1, WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                          WindowMinimizeAll1, WindowArrangeAll1}) {
    if (action->isEnabled() != any) action->setEnabled(any);
  }
}

void TMainForm::RunExecute() {
  // Returns when the run is over. The user can close the main window in the meantime, and
  // closeEvent then leaves the ending to the line below.
  ExecuteRun(*this);
  // The main window closed during the run: the program ends now that the run has reported.
  if (quitAfterRun_ && State.Running == 0) quitApplication_();
}

const FastRunView& TMainForm::Contest() const { return *RunTimes; }

void TMainForm::ShowStatus(const QString& text) { StatusBar->showMessage(text); }

void TMainForm::ShowRunTimes(TMDIChild* maze, const TAdachForm& engine,
                             std::span<const TrackStep> track,
                             std::optional<int32_t> firstGoalSteps, const WallMap& trueWalls) {
  RunTimes->RunEnded(maze, engine, track, firstGoalSteps, trueWalls);
}

void TMainForm::MouseProgramExecute() { mouseProgram_->Execute(); }

void TMainForm::Timer1Timer() {
  // The count stops at zero instead of going below it.
  if (State.WaitTicks != 0) --State.WaitTicks;
}

void TMainForm::N5Click() {
  // Taken before the dialog opens, because its fields are edited in place and could not be
  // recovered afterwards.
  const MazeSettingsTexts before = fgoal_->Texts();
  Dialogs().execDialog(*fgoal_);
  // Whatever way the dialog closed, its fields are applied; refused ones go back to what was in
  // force, so the dialog never holds (nor the settings file keeps) a pair it refuses.
  if (ApplyMazeSettings()) return;
  fgoal_->SetTexts(before);
  // The refused attempt already went through SetSettings, so putting the old texts back in the
  // fields is not enough: they are applied again to settings_ and the engine. The result is
  // ignored, since these texts were in force before.
  MazeValues values = settings_;
  (void)kelvaro::ApplyMazeSettings(before, values);
  SetSettings(values);
  // ApplyMazeSettings refreshed the maze check with the refused attempt's values, so it is
  // refreshed again with the restored ones.
  mazeCheck_->Refresh();
}

}  // namespace kelvaro
