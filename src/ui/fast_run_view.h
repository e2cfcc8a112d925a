// What a run is worth in a contest, in the desktop program: a line in the status bar with the
// search time and the fast runs of the last run, the fastest route with diagonals drawn on the
// maze window when the menu toggle asks for it, and the motion profile the times are taken under
// (a profile file chosen in the settings, else the preset for the maze's size), and the contest
// rules runs are scored by (a preset or a rules file, kept in the settings too).
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/adach.h"
#include "motion/contest_rules.h"
#include "motion/contest_sheet.h"
#include "motion/fast_route.h"
#include "motion/motion_profile.h"
#include "run/tracking_host.h"
#include "ui/child_win.h"

class QAction;
class QLabel;
class QMdiSubWindow;
class QStatusBar;
class QWidget;

namespace kelvaro {

// The profile file kept in the settings file (section "Motion", key "ProfileFile"); empty when
// none was chosen.
QString ReadProfileSetting(const QString& settingsPath);
// Replaces that one value and keeps everything else in the file; the reason on failure.
std::optional<QString> WriteProfileSetting(const QString& settingsPath, const QString& profilePath);

// The rules kept in the settings file (section "Contest", key "Rules"): a preset's name or a rules
// file's path; empty when none was chosen.
QString ReadRulesSetting(const QString& settingsPath);
std::optional<QString> WriteRulesSetting(const QString& settingsPath, const QString& rules);

// The sheet in the display language: a line per run and the best score; `brief` puts it all on
// one line, for the status bar.
QString ContestSheetText(const motion::ContestSheet& sheet, bool brief);

// A profile's name as the line shows it: the presets' in the display language.
QString ProfileDisplayName(const motion::MotionProfile& profile);

class FastRunView : public QObject {
  Q_OBJECT

 public:
  // Puts the times line into `statusBar`; `owner` is the parent of the boxes it shows.
  FastRunView(QWidget& owner, QStatusBar& statusBar);

  QAction* ShowDiagonalRoute;  // checkable: the fastest route with diagonals on the maze window
  QAction* ChooseProfile;      // a profile file, through the open dialog; checked while one is set
  QAction* PresetProfile;      // back to the preset by maze size; checked while no file is set
  QLabel* TimesLine;           // in the status bar, right of its messages; empty before a run
  // The contest rules: the presets and a rules file, one of them checked.
  QAction* RulesAllJapan;
  QAction* RulesApec;
  QAction* RulesUk;
  QAction* ChooseRules;

  const QString& ProfilePath() const { return profilePath_; }
  // The profile file as the settings file holds it, at start-up.
  void SetProfilePath(const QString& path);
  // Whether the user chose a profile (or the preset) since start-up: only then is it written.
  bool ProfileChanged() const { return profileChanged_; }
  // The profile for a maze of that size; the file's fault in words when it cannot be read.
  std::optional<motion::MotionProfile> ProfileFor(int width, int height, QString& why) const;

  // A preset's name or a rules file's path.
  const QString& RulesChoice() const { return rules_; }
  // As the settings file holds it at start-up; empty is alljapan, not given.
  void SetRulesChoice(const QString& rules);
  bool RulesChanged() const { return rulesChanged_; }
  // Whether the settings hold a choice of the user's rather than the default.
  bool RulesGiven() const { return rulesGiven_; }
  // The rules chosen, the file read afresh; its fault in words when it cannot be read.
  std::optional<motion::ContestRules> Rules(QString& why) const;

  // The end of a run on `maze` (none when its window has gone): the times in the line, and the
  // route with diagonals drawn on the window when the toggle is on. `track` is the cells the mouse
  // stepped into, `trueWalls` the maze it explored.
  // `firstGoalSteps` is the cells moved when it first stood on a goal cell, for the sheet.
  void RunEnded(TMDIChild* maze, const TAdachForm& engine, std::span<const TrackStep> track,
                std::optional<int32_t> firstGoalSteps, const WallMap& trueWalls);
  // The line shows only while the run's maze window or the window that showed the run is active:
  // a later run or another maze does not wear the times of an earlier one.
  void WindowActivated(QMdiSubWindow* window);

 private:
  void ShowDiagonalRouteToggled(bool on);
  void ChooseProfileExecute();
  void UsePreset();
  void UpdateProfileActions();
  void UpdateRulesActions();
  void ChooseRulesExecute();
  void UsePresetRules(const QString& name);

  QWidget& owner_;
  QString profilePath_;
  bool profileChanged_ = false;
  QString rules_ = QStringLiteral("alljapan");
  bool rulesChanged_ = false;
  bool rulesGiven_ = false;
  std::unique_ptr<motion::FastRoutePlanner> planner_;  // made at the first run
  // The last run's maze window, its picture without the route and with it, and the route; the
  // toggle changes the picture only while it is still one of the two.
  QPointer<TMDIChild> window_;
  QPointer<QMdiSubWindow> active_;
  std::vector<QPointer<QMdiSubWindow>> shownFor_;
  QImage plain_;
  QImage withRoute_;
  std::optional<std::vector<motion::Move>> route_;
};

}  // namespace kelvaro
