// The contest times line, the diagonal route toggle and the motion profile setting.
#include "ui/fast_run_view.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <algorithm>

#include "motion/contest_times.h"
#include "motion/profile_file.h"
#include "picture/maze_picture.h"
#include "ui/action_binding.h"
#include "ui/error_text.h"
#include "ui/ini_file.h"
#include "ui/platform_dialogs.h"

namespace kelvaro {

namespace {

// The same section and key names serve both reading and writing, so changing one leaves an already
// stored choice unread.
const QString kSection = QStringLiteral("Motion");
const QString kProfileKey = QStringLiteral("ProfileFile");
const QString kContestSection = QStringLiteral("Contest");
const QString kRulesKey = QStringLiteral("Rules");
// Must stay one of the names UpdateRulesActions compares with; any other text would be taken for a
// rules file path.
const QString kDefaultRules = QStringLiteral("alljapan");

// The core's readers take a std::string, so the path goes through Qt's file name encoding, which
// keeps Japanese folder names usable where toStdString alone would force UTF-8.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Seconds(const motion::FastRoute& route) {
  return QString::fromStdString(motion::FormatSeconds(route));
}

}  // namespace

// Comparing with the names the presets themselves carry keeps this in step with the core. A
// profile file that uses a preset's name also gets the translated text.
QString ProfileDisplayName(const motion::MotionProfile& profile) {
  // The presets' names are the core's keys; a profile file's own name is shown as written.
  if (profile.name == motion::HalfSizeProfile().name) return FastRunView::tr("ハーフサイズ");
  if (profile.name == motion::ClassicProfile().name) return FastRunView::tr("クラシック");
  return QString::fromStdString(profile.name);
}

// Brief gives one line for the status bar, with the runs in brackets after the best score;
// otherwise each run gets its own line. In brief form, a voided second run on the shortest path
// without a score reads "2 最短 無効".
QString ContestSheetText(const motion::ContestSheet& sheet, bool brief) {
  const auto seconds = [](double s) { return QString::fromStdString(motion::FormatSeconds(s)); };
  const QString best = sheet.bestScore
                           ? FastRunView::tr("ベストスコア %1 s").arg(seconds(*sheet.bestScore))
                           : FastRunView::tr("ベストスコアなし");
  QStringList runs;
  for (const motion::SheetRun& run : sheet.runs) {
    const QString kind =
        run.kind == motion::RunKind::kSearch ? FastRunView::tr("探索") : FastRunView::tr("最短");
    // A score wins over the voided mark, and a run with neither shows a dash.
    const QString score = run.score    ? seconds(*run.score)
                          : run.voided ? FastRunView::tr("無効")
                                       : QStringLiteral("-");
    if (brief) {
      runs << FastRunView::tr("%1 %2 %3").arg(run.number).arg(kind, score);
      continue;
    }
    // Time is tested before the goal, so a run that has both flags set reads 時間切れ, not 到達.
    const QString goal = run.overTime      ? FastRunView::tr("時間切れ")
                         : run.reachedGoal ? FastRunView::tr("到達")
                                           : FastRunView::tr("未到達");
    // Each arg call fills the lowest markers still left, so the calls must follow the numbering:
    // the run number takes %1, the four texts %2 to %5, the touches %6 and the score %7.
    runs << FastRunView::tr("走行 %1 %2　開始 %3 s　時間 %4 s　ゴール %5　タッチ %6　スコア %7")
                .arg(run.number)
                .arg(kind, seconds(run.clockAtStart), seconds(run.time), goal)
                .arg(run.touches)
                .arg(score);
  }
  const QString rules = QString::fromStdString(sheet.rules.name);
  if (brief)
    return FastRunView::tr("%1: %2（%3）").arg(rules, best, runs.join(FastRunView::tr("、")));
  return FastRunView::tr("競技 %1\n%2\n%3").arg(rules, runs.join('\n'), best);
}

// The empty default stands for no stored choice, which SetRulesChoice turns into kDefaultRules.
QString ReadRulesSetting(const QString& settingsPath) {
  return IniFile(settingsPath).ReadString(kContestSection, kRulesKey, {});
}

std::optional<QString> WriteRulesSetting(const QString& settingsPath, const QString& rules) {
  IniFile ini(settingsPath);
  ini.WriteString(kContestSection, kRulesKey, rules);
  return ini.UpdateFile();
}

// An empty result means no profile file, and ProfileFor then picks a preset by maze size.
QString ReadProfileSetting(const QString& settingsPath) {
  return IniFile(settingsPath).ReadString(kSection, kProfileKey, {});
}

std::optional<QString> WriteProfileSetting(const QString& settingsPath,
                                           const QString& profilePath) {
  IniFile ini(settingsPath);
  ini.WriteString(kSection, kProfileKey, profilePath);
  return ini.UpdateFile();
}

// The owner widget is the QObject parent and deletes this object; the actions and groups are in
// turn children of this object. The times label belongs to the status bar instead.
FastRunView::FastRunView(QWidget& owner, QStatusBar& statusBar) : QObject(&owner), owner_(owner) {
  ShowDiagonalRoute = new QAction(tr("斜め走行の最短経路を表示"), this);
  ShowDiagonalRoute->setCheckable(true);
  SetHint(*ShowDiagonalRoute,
          tr("斜め最短経路|走行の終わりに斜め走行の最速経路を迷路ウインドに描く"));
  ChooseProfile = new QAction(tr("走行プロファイルファイル..."), this);
  SetHint(*ChooseProfile,
          tr("走行プロファイル|探索時間と最短走行の時間を求める走行モデルをファイルから読む"));
  PresetProfile = new QAction(tr("迷路サイズ別の既定の走行プロファイル"), this);
  SetHint(*PresetProfile,
          tr("既定の走行プロファイル|16×16を超える迷路はハーフサイズ、それ以外はクラシック"));
  // An action group is exclusive by default, so checking one item unchecks the other.
  auto* profiles = new QActionGroup(this);
  for (QAction* item : {ChooseProfile, PresetProfile}) {
    item->setCheckable(true);
    profiles->addAction(item);
  }
  UpdateProfileActions();
  connect(ShowDiagonalRoute, &QAction::toggled, this, &FastRunView::ShowDiagonalRouteToggled);
  // These listen to triggered, not toggled: setChecked in the Update methods emits only toggled,
  // so moving the check mark from code neither opens a dialog nor marks a setting as changed.
  connect(ChooseProfile, &QAction::triggered, this, &FastRunView::ChooseProfileExecute);
  connect(PresetProfile, &QAction::triggered, this, &FastRunView::UsePreset);

  RulesAllJapan = new QAction(tr("競技ルール: 全日本"), this);
  RulesApec = new QAction(tr("競技ルール: APEC"), this);
  RulesUk = new QAction(tr("競技ルール: UK"), this);
  ChooseRules = new QAction(tr("競技ルールファイル..."), this);
  SetHint(*ChooseRules, tr("競技ルール|走行の採点に使う競技ルールをファイルから読む"));
  auto* rules = new QActionGroup(this);
  // The names must match those in UpdateRulesActions and those motion::PresetRules knows, since
  // rules_ holds them as they are.
  const std::pair<QAction*, const char*> presets[] = {
      {RulesAllJapan, "alljapan"}, {RulesApec, "apec"}, {RulesUk, "uk"}};
  for (const auto& [item, name] : presets) {
    item->setObjectName(QStringLiteral("Rules_%1").arg(QLatin1String(name)));
    // The name is captured by value because the loop variable is gone by the time the action
    // fires.
    connect(item, &QAction::triggered, this,
            [this, preset = QString::fromLatin1(name)] { UsePresetRules(preset); });
  }
  ChooseRules->setObjectName(QStringLiteral("ChooseRules"));
  for (QAction* item : {RulesAllJapan, RulesApec, RulesUk, ChooseRules}) {
    item->setCheckable(true);
    rules->addAction(item);
  }
  connect(ChooseRules, &QAction::triggered, this, &FastRunView::ChooseRulesExecute);
  UpdateRulesActions();

  TimesLine = new QLabel(&statusBar);
  TimesLine->setObjectName(QStringLiteral("TimesLine"));
  statusBar.addPermanentWidget(TimesLine);
}

// Leaves profileChanged_ alone, unlike the menu handlers.
void FastRunView::SetProfilePath(const QString& path) {
  profilePath_ = path;
  UpdateProfileActions();
}

void FastRunView::UpdateProfileActions() {
  // The group keeps one checked; a dialog cancelled over the preset must leave the preset checked.
  (profilePath_.isEmpty() ? PresetProfile : ChooseProfile)->setChecked(true);
}

// An empty choice gives "alljapan" with rulesGiven_ false; "uk" gives "uk" with rulesGiven_ true.
// So rules_ is usable either way, and rulesGiven_ tells a default from a choice.
void FastRunView::SetRulesChoice(const QString& rules) {
  rules_ = rules.isEmpty() ? kDefaultRules : rules;
  rulesGiven_ = !rules.isEmpty();
  UpdateRulesActions();
}

// rules_ holds either a preset name or a file path; whatever is not one of the three names counts
// as a file.
void FastRunView::UpdateRulesActions() {
  QAction* checked = ChooseRules;
  if (rules_ == QLatin1String("alljapan")) checked = RulesAllJapan;
  if (rules_ == QLatin1String("apec")) checked = RulesApec;
  if (rules_ == QLatin1String("uk")) checked = RulesUk;
  checked->setChecked(true);
}

// The change flag is sticky: going from "alljapan" to "uk" and back leaves it true. Picking the
// preset already in force does not set it, but does set rulesGiven_.
void FastRunView::UsePresetRules(const QString& name) {
  rulesChanged_ = rulesChanged_ || rules_ != name;
  rules_ = name;
  rulesGiven_ = true;
  UpdateRulesActions();
}

void FastRunView::ChooseRulesExecute() {
  // Only a path can be offered as the dialog's starting file; a preset name such as "uk" would be
  // mistaken for one.
  const bool file = !motion::PresetRules(rules_.toStdString());
  const FileDialogRequest request{tr("競技ルールを開く"),
                                  {{tr("競技ルール(*.toml)"), QStringLiteral("*.toml")},
                                   {tr("すべてのファイル(*.*)"), QStringLiteral("*")}},
                                  0,
                                  QStringLiteral("."),
                                  file ? rules_ : QString(),
                                  {}};
  if (const auto choice = Dialogs().openFile(&owner_, request)) {
    // Read now, so a bad file is refused when it is chosen rather than at the end of a run.
    const motion::RulesFile::Result read = motion::RulesFile::Read(LocalPath(choice->path));
    if (read.rules) {
      // Compared before rules_ is overwritten, so choosing the same file again is no change.
      rulesChanged_ = rulesChanged_ || rules_ != choice->path;
      rules_ = choice->path;
      rulesGiven_ = true;
    } else {
      ShowMessage(&owner_, ErrorText(read.detail));
    }
  }
  // Clicking the item has already checked it, so after a cancel or a refused file the mark must go
  // back to the rules still in force.
  UpdateRulesActions();
}

// Preset names are tried before the file system. On failure the result is empty and why holds the
// message; otherwise why is left untouched.
std::optional<motion::ContestRules> FastRunView::Rules(QString& why) const {
  if (auto preset = motion::PresetRules(rules_.toStdString())) return preset;
  // The file may have changed since it was chosen; it is read afresh for every run.
  motion::RulesFile::Result read = motion::RulesFile::Read(LocalPath(rules_));
  if (!read.rules) why = ErrorText(read.detail);
  return read.rules;
}

// Without a profile file the preset follows the maze size, and why is written only when a file
// cannot be read.
std::optional<motion::MotionProfile> FastRunView::ProfileFor(int width, int height,
                                                             QString& why) const {
  if (profilePath_.isEmpty()) return motion::DefaultProfileFor(width, height);
  // The file may have changed since it was chosen; it is read afresh for every run.
  const motion::ProfileFile::Result read = motion::ProfileFile::Read(LocalPath(profilePath_));
  if (!read.file) {
    why = ErrorText(read.detail);
    return std::nullopt;
  }
  return read.file->Apply(width, height);
}

void FastRunView::ChooseProfileExecute() {
  const FileDialogRequest request{tr("走行プロファイルを開く"),
                                  {{tr("走行プロファイル(*.toml)"), QStringLiteral("*.toml")},
                                   {tr("すべてのファイル(*.*)"), QStringLiteral("*")}},
                                  0,
                                  QStringLiteral("."),
                                  profilePath_,
                                  {}};
  const auto choice = Dialogs().openFile(&owner_, request);
  if (choice) {
    // Read now, so a bad file is refused when it is chosen rather than at the end of a run.
    const motion::ProfileFile::Result read = motion::ProfileFile::Read(LocalPath(choice->path));
    if (read.file) {
      profilePath_ = choice->path;
      // Set even when the same path is chosen again, unlike the rules.
      profileChanged_ = true;
    } else {
      ShowMessage(&owner_, ErrorText(read.detail));
    }
  }
  UpdateProfileActions();
}

void FastRunView::UsePreset() {
  // Must come before the clear, or the path would always look empty and dropping a file would go
  // unrecorded.
  profileChanged_ = profileChanged_ || !profilePath_.isEmpty();
  profilePath_.clear();
  UpdateProfileActions();
}

void FastRunView::WindowActivated(QMdiSubWindow* window) {
  // Nothing is activated while the program itself is in the background: the line stays.
  if (!window) return;
  // Kept for RunEnded, which ties the times line to the window active at that moment.
  active_ = window;
  const bool shown =
      !shownFor_.empty() && std::find(shownFor_.begin(), shownFor_.end(),
                                      QPointer<QMdiSubWindow>(window)) != shownFor_.end();
  TimesLine->setVisible(shown);
}

void FastRunView::RunEnded(TMDIChild* maze, const TAdachForm& engine,
                           std::span<const TrackStep> track, std::optional<int32_t> firstGoalSteps,
                           const WallMap& trueWalls) {
  // The line belongs to the maze run on and the window that showed the run.
  shownFor_ = {QPointer<QMdiSubWindow>(maze), active_};
  TimesLine->setVisible(true);
  window_ = maze;
  // Cleared before the early returns, so that after a failed profile or a run without a diagonal
  // route the toggle does nothing instead of drawing the previous run's route.
  route_.reset();
  withRoute_ = QImage();
  QString why;
  const std::optional<motion::MotionProfile> profile =
      ProfileFor(engine.MazeWidth, engine.MazeHeight, why);
  if (!profile) {
    TimesLine->setText(why);
    return;
  }
  // The planner is kept between runs, but the profile may differ each time, so it is handed over
  // again.
  if (!planner_) {
    planner_ = std::make_unique<motion::FastRoutePlanner>(*profile);
  } else {
    planner_->SetProfile(*profile);
  }
  const motion::ContestTimes times = motion::EvaluateRun(*planner_, engine, track, trueWalls);
  const QString line = tr("%1: 探索時間 %2 s　最短走行 %3 s　斜め走行 %4 s")
                           .arg(ProfileDisplayName(*profile),
                                QString::fromStdString(motion::FormatSeconds(times.search.seconds)),
                                Seconds(times.known.orthogonal), Seconds(times.known.diagonal));
  // The sheet follows, or why there is none: a bad rules file spoils no times.
  const std::optional<motion::ContestRules> rules = Rules(why);
  const QString sheet =
      rules ? ContestSheetText(
                  motion::ExplorationSheet(*rules, *profile, track, firstGoalSteps, times), true)
            : why;
  // Both texts go in with one arg call, so a percent sign in a profile name or an error message is
  // not taken for a marker.
  TimesLine->setText(tr("%1　%2").arg(line, sheet));
  if (!maze || !times.known.diagonal.found) return;
  route_ = times.known.diagonal.moves;
  // Taken before the route is drawn: it is both the picture to restore and the test that nothing
  // else has been drawn.
  plain_ = maze->Picture();
  // With the action already checked no toggled signal comes, so the handler is called directly.
  if (ShowDiagonalRoute->isChecked()) ShowDiagonalRouteToggled(true);
}

// Draws or removes the route only if the window still shows exactly the picture this object left
// there. If a wall is edited while the route is shown, the picture no longer equals withRoute_,
// and switching off leaves it alone rather than wiping the edit.
void FastRunView::ShowDiagonalRouteToggled(bool on) {
  if (!window_ || !route_) return;
  // Anything drawn on the window since (a wall edited, another run) leaves it as it is.
  if (on && window_->Picture() == plain_) {
    window_->Paint(
        [this](QImage& picture) { DrawFastRun(picture, *route_, motion::RouteStyle::kDiagonal); });
    // Read back after painting, as the picture the off branch compares with.
    withRoute_ = window_->Picture();
  } else if (!on && window_->Picture() == withRoute_) {
    // Puts back the whole saved picture, which then equals plain_ again, so the route can be
    // switched on once more.
    window_->Paint([this](QImage& picture) { picture = plain_; });
  }
}

}  // namespace kelvaro
