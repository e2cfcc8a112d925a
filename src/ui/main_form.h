// The main window: the frame around the maze windows, its commands, the run state and run settings
// that the run and the dialogs share, and the settings file. It routes; the maze windows own their
// documents and the run loop lives in the core.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "engine/adach.h"
#include "mazefile/maze_file.h"
#include "run/run_settings.h"
#include "ui/child_win.h"
#include "ui/languages.h"
#include "ui/main_windows.h"

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kelvaro {

class FastRunView;
class MazeCheckCommand;
struct ProgramForms;
class MouseProgramCommand;
class RobotRunCommand;
class RunController;
class TAboutBox;
class TFgoal;
class TFRun;

class TMainForm : public QMainWindow, public MainWindows {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  // The forms created after this one at start-up.
  void AttachForms(TAboutBox& aboutBox, TAdachForm& adachForm, TFgoal& fgoal, TFRun& fRun);
  void SetSettingsPath(const QString& path) { settingsPath_ = path; }
  // The language the program shows now, checked in the menu.
  void SetDisplayLanguage(Language language);
  // Opens a maze file into a new window; nothing for a name that does not exist.
  void OpenMazeFile(const QString& path);
  // Applies the maze settings dialog's texts to the engine, stopping at the first refused field.
  bool ApplyMazeSettings();  // false (and the user told) when refused
  // Ends the program once control is back in the main event loop; replaceable in tests.
  void SetQuitApplication(std::function<void()> quit) { quitApplication_ = std::move(quit); }
  QMenu* createPopupMenu() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Start-up hands the run settings dialog the settings it edits.
  friend std::unique_ptr<ProgramForms> CreateProgramForms(const QString& settingsPath);

  // The commands reach the form through MainWindows; its controls (each also found by its name
  // as the object's name) and handlers are its own.
  RunState& RunFlags() override { return State; }
  const RunSettings& RunChoices() const override { return Settings; }
  TAdachForm& Engine() override { return *adachForm_; }
  TMDIChild* ExploredMaze() const override { return ActiveMaze; }
  TMDIChild* MouseView() const override { return MouseWindow; }
  void ShowStatus(const QString& text) override;
  void ShowRunTimes(TMDIChild* maze, const TAdachForm& engine, std::span<const TrackStep> track,
                    std::optional<int32_t> firstGoalSteps, const WallMap& trueWalls) override;
  QMainWindow& Frame() override { return *this; }
  QStatusBar& Status() override { return *StatusBar; }
  QTimer& Ticks() override { return *Timer1; }
  RunController& Runs() override { return *runs_; }
  TFRun& RunDialog() override { return *fRun_; }
  QString SettingsPath() const override { return settingsPath_; }
  const FastRunView& Contest() const override;
  TMDIChild* ActiveChild() const override;
  TMDIChild* MazeWindow() const override;
  TMDIChild* MazeWindowOrSay() override;
  QList<TMDIChild*> Children() const override;
  void SetExploredMaze(TMDIChild* maze) override { ActiveMaze = maze; }
  TMDIChild* CreateMouseView(const QString& runOn) override;
  TMDIChild* OpenMouseViewBeside(TMDIChild& maze) override;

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
  QAction* RobotRun;      // "ロボット走行": a robot's firmware drives the simulated robot
  QAction* CheckMaze1;  // "迷路検査": the contest rules over the maze window
  QAction* N5;          // the menu item "迷路設定"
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
  // The user's choice, kept in the settings file when the program closes.
  void ChooseLanguage(Language language);
  // A new maze window in the client area, shown.
  TMDIChild* CreateMDIChild();
  // A file that gives its own maze size or goals, other than the settings': asks whether the maze
  // settings should take them, and applies them if so; true when they were applied.
  bool OfferFileSettings(const LoadedMaze& maze);

  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void UpdateStandardActions();
  void UpdateWindowMenu();
  bool WriteWindow(TMDIChild& target, const QString& fileName);

  TAboutBox* aboutBox_ = nullptr;
  TAdachForm* adachForm_ = nullptr;
  // The maze settings in force: new mazes and windows whose file carried no goals use them; the
  // engine takes a window's own set for a run there.
  MazeValues settings_;
  void SetSettings(const MazeValues& values);
  TFgoal* fgoal_ = nullptr;
  TFRun* fRun_ = nullptr;
  MouseProgramCommand* mouseProgram_ = nullptr;
  RobotRunCommand* robotRun_ = nullptr;
  MazeCheckCommand* mazeCheck_ = nullptr;
  RunController* runs_ = nullptr;
  std::function<void()> quitApplication_;
  QString settingsPath_;
  Language displayLanguage_ = Language::kJapanese;
  std::optional<Language> chosenLanguage_;
  bool shown_ = false;
  bool quitAfterRun_ = false;
};

}  // namespace kelvaro
