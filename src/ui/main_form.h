// The main window: the frame around the maze windows, its commands, the run state and run settings
// that the run and the dialogs share, and the settings file. It routes; the maze windows own their
// documents and the run loop lives in the core.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "engine/adach.h"
#include "mazefile/maze_file.h"
#include "run/run_settings.h"
#include "ui/child_win.h"
#include "ui/languages.h"
#include "ui/run_windows.h"

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kelvaro {

class FastRunView;
class MouseProgramCommand;
class RunController;
class TAboutBox;
class TFgoal;
class TFRun;

class TMainForm : public QMainWindow, public RunWindows {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  // The forms created after this one at start-up.
  void AttachForms(TAboutBox& aboutBox, TAdachForm& adachForm, TFgoal& fgoal, TFRun& fRun);
  void SetSettingsPath(const QString& path) { settingsPath_ = path; }
  const QString& SettingsPath() const { return settingsPath_; }

  QMdiArea* ClientArea;
  QToolBar* ToolBar2;
  QStatusBar* StatusBar;
  QTimer* Timer1;
  QList<QIcon> ImageList1;
  QAction* FileNew1;
  QAction* FileOpen1;
  QAction* FileClose1;
  QAction* FileSave1;
  QAction* FileSaveAs1;
  QAction* FileSaveRecord1;  // 走行記録を保存
  QAction* FileOpenRecord1;  // 走行記録を開く
  QAction* FileExit1;
  QAction* EditCut1;
  QAction* EditCopy1;
  QAction* EditPaste1;
  QAction* WindowCascade1;
  QAction* WindowTileHorizontal1;
  QAction* WindowTileVertical1;
  QAction* WindowMinimizeAll1;
  QAction* WindowArrangeAll1;
  QAction* HelpAbout1;
  QAction* Run;
  QAction* MouseProgram;  // "マウスプログラム走行": the user's own program explores the maze
  QAction* N5;            // the menu item "迷路設定"
  QAction* Japanese1;
  QAction* English1;
  QMenu* Window1;
  // The contest times line, the diagonal route toggle and the motion profile setting.
  FastRunView* RunTimes;

  // Never owning: a closed window reads as none.
  QPointer<TMDIChild> ActiveMaze;
  QPointer<TMDIChild> MouseWindow;
  RunState State;
  RunSettings Settings;

  void FormShow();
  void FormClose();
  void FileNew1Execute();
  void FileOpen1Execute();
  void FileSave1Execute();
  void FileSaveAs1Execute();
  // Writes ActiveMaze's document in the form its FileKind names; false (after telling the user
  // why) when the file could not be written, which then keeps its old content.
  bool SaveMazeFile(const QString& fileName);
  // Saves `target`, through the save dialog when `chooseName` or when it has no file of its own;
  // `redirectRun` lets the save point a run at it, as the Save commands do. False when nothing
  // was written.
  bool SaveWindow(TMDIChild& target, bool chooseName, bool redirectRun);
  // Asks whether a window's unsaved wall edits are saved before it closes; false: keep it open.
  bool ConfirmClose(TMDIChild& child);
  void FileExit1Execute();
  void HelpAbout1Execute();
  void ActionList1Update();
  void RunExecute();
  void MouseProgramExecute();
  void Timer1Timer();
  void N5Click();
  // The language the program shows now, checked in the menu.
  void SetDisplayLanguage(Language language);
  // The user's choice, kept in the settings file when the program closes.
  void ChooseLanguage(Language language);

  TAdachForm& AdachForm() { return *adachForm_; }
  TFRun& FRun() { return *fRun_; }
  MouseProgramCommand& MouseProgramCmd() { return *mouseProgram_; }
  // Every run goes through it: one at a time, with Pause, Step and Stop.
  RunController& Runs() { return *runs_; }

  RunState& RunFlags() override { return State; }
  const RunSettings& RunChoices() const override { return Settings; }
  TAdachForm& Engine() override { return *adachForm_; }
  TMDIChild* ExploredMaze() const override { return ActiveMaze; }
  TMDIChild* MouseView() const override { return MouseWindow; }
  void ShowStatus(const QString& text) override;
  void ShowRunTimes(TMDIChild* maze, const TAdachForm& engine, std::span<const TrackStep> track,
                    const WallMap& trueWalls) override;
  // A new maze window in the client area, shown.
  TMDIChild* CreateMDIChild();
  // Ends the program once control is back in the main event loop; replaceable in tests.
  std::function<void()> QuitApplication;

  // Opens a maze file into a new window; nothing for a name that does not exist.
  void OpenMazeFile(const QString& path);
  // A file that gives its own maze size or goals, other than the settings': asks whether the maze
  // settings should take them, and applies them if so; true when they were applied.
  bool OfferFileSettings(const LoadedMaze& maze);
  // Applies the maze settings dialog's texts to the engine, stopping at the first refused field.
  bool ApplyMazeSettings();  // false (and the user told) when refused
  TMDIChild* ActiveChild() const;
  // The maze window a command such as Run takes: the active one, the one the active mouse view
  // belongs to, else the maze window active last; never a mouse view. Null when there is none.
  TMDIChild* MazeWindow() const;
  // The same, saying so when there is none.
  TMDIChild* MazeWindowOrSay();
  QList<TMDIChild*> Children() const;
  QMenu* createPopupMenu() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void UpdateStandardActions();
  void UpdateWindowMenu();
  bool WriteWindow(TMDIChild& target, const QString& fileName);

  TAboutBox* aboutBox_ = nullptr;
  TAdachForm* adachForm_ = nullptr;
  TFgoal* fgoal_ = nullptr;
  TFRun* fRun_ = nullptr;
  MouseProgramCommand* mouseProgram_ = nullptr;
  RunController* runs_ = nullptr;
  QString settingsPath_;
  Language displayLanguage_ = Language::kJapanese;
  std::optional<Language> chosenLanguage_;
  bool shown_ = false;
  bool quitAfterRun_ = false;
};

}  // namespace kelvaro
