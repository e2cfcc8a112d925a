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

const QString kSection = QStringLiteral("Motion");
const QString kProfileKey = QStringLiteral("ProfileFile");

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Seconds(const motion::FastRoute& route) {
  return QString::fromStdString(motion::FormatSeconds(route));
}

}  // namespace

QString ProfileDisplayName(const motion::MotionProfile& profile) {
  // The presets' names are the core's keys; a profile file's own name is shown as written.
  if (profile.name == motion::HalfSizeProfile().name) return FastRunView::tr("ハーフサイズ");
  if (profile.name == motion::ClassicProfile().name) return FastRunView::tr("クラシック");
  return QString::fromStdString(profile.name);
}

namespace {}  // namespace

QString ReadProfileSetting(const QString& settingsPath) {
  return IniFile(settingsPath).ReadString(kSection, kProfileKey, {});
}

std::optional<QString> WriteProfileSetting(const QString& settingsPath,
                                           const QString& profilePath) {
  IniFile ini(settingsPath);
  ini.WriteString(kSection, kProfileKey, profilePath);
  return ini.UpdateFile();
}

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
  auto* profiles = new QActionGroup(this);
  for (QAction* item : {ChooseProfile, PresetProfile}) {
    item->setCheckable(true);
    profiles->addAction(item);
  }
  UpdateProfileActions();
  connect(ShowDiagonalRoute, &QAction::toggled, this, &FastRunView::ShowDiagonalRouteToggled);
  connect(ChooseProfile, &QAction::triggered, this, &FastRunView::ChooseProfileExecute);
  connect(PresetProfile, &QAction::triggered, this, &FastRunView::UsePreset);

  TimesLine = new QLabel(&statusBar);
  TimesLine->setObjectName(QStringLiteral("TimesLine"));
  statusBar.addPermanentWidget(TimesLine);
}

void FastRunView::SetProfilePath(const QString& path) {
  profilePath_ = path;
  UpdateProfileActions();
}

void FastRunView::UpdateProfileActions() {
  // The group keeps one checked; a dialog cancelled over the preset must leave the preset checked.
  (profilePath_.isEmpty() ? PresetProfile : ChooseProfile)->setChecked(true);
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
      profileChanged_ = true;
    } else {
      ShowMessage(&owner_, ErrorText(read.detail));
    }
  }
  UpdateProfileActions();
}

void FastRunView::UsePreset() {
  profileChanged_ = profileChanged_ || !profilePath_.isEmpty();
  profilePath_.clear();
  UpdateProfileActions();
}

void FastRunView::WindowActivated(QMdiSubWindow* window) {
  // Nothing is activated while the program itself is in the background: the line stays.
  if (!window) return;
  active_ = window;
  const bool shown =
      !shownFor_.empty() && std::find(shownFor_.begin(), shownFor_.end(),
                                      QPointer<QMdiSubWindow>(window)) != shownFor_.end();
  TimesLine->setVisible(shown);
}

void FastRunView::RunEnded(TMDIChild* maze, const TAdachForm& engine,
                           std::span<const TrackStep> track, const WallMap& trueWalls) {
  // The line belongs to the maze run on and the window that showed the run.
  shownFor_ = {QPointer<QMdiSubWindow>(maze), active_};
  TimesLine->setVisible(true);
  window_ = maze;
  route_.reset();
  withRoute_ = QImage();
  motion::MotionProfile profile = motion::DefaultProfileFor(engine.MazeWidth, engine.MazeHeight);
  if (!profilePath_.isEmpty()) {
    // The file may have changed since it was chosen; it is read afresh for every run.
    const motion::ProfileFile::Result read = motion::ProfileFile::Read(LocalPath(profilePath_));
    if (!read.file) {
      TimesLine->setText(ErrorText(read.detail));
      return;
    }
    profile = read.file->Apply(engine.MazeWidth, engine.MazeHeight);
  }
  if (!planner_) {
    planner_ = std::make_unique<motion::FastRoutePlanner>(profile);
  } else {
    planner_->SetProfile(profile);
  }
  const motion::ContestTimes times = motion::EvaluateRun(*planner_, engine, track, trueWalls);
  TimesLine->setText(tr("%1: 探索時間 %2 s　最短走行 %3 s　斜め走行 %4 s")
                         .arg(ProfileDisplayName(profile),
                              QString::fromStdString(motion::FormatSeconds(times.search.seconds)),
                              Seconds(times.known.orthogonal), Seconds(times.known.diagonal)));
  if (!maze || !times.known.diagonal.found) return;
  route_ = times.known.diagonal.moves;
  plain_ = maze->Picture();
  if (ShowDiagonalRoute->isChecked()) ShowDiagonalRouteToggled(true);
}

void FastRunView::ShowDiagonalRouteToggled(bool on) {
  if (!window_ || !route_) return;
  // Anything drawn on the window since (a wall edited, another run) leaves it as it is.
  if (on && window_->Picture() == plain_) {
    window_->Paint(
        [this](QImage& picture) { DrawFastRun(picture, *route_, motion::RouteStyle::kDiagonal); });
    withRoute_ = window_->Picture();
  } else if (!on && window_->Picture() == withRoute_) {
    window_->Paint([this](QImage& picture) { picture = plain_; });
  }
}

}  // namespace kelvaro
