// The maze check command, its panel and its status.
#include "ui/maze_check_command.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <vector>

#include "picture/check_marks.h"
#include "ui/child_win.h"
#include "ui/main_windows.h"
#include "ui/picture_view.h"

namespace kelvaro {

namespace {

// Checks the contest rules over one maze window at a time and shows the result in three places: on
// the window's picture, in a dock's list and in a status bar label. Execute binds the command to a
// window; from then on a press on that window's picture leads to Recheck, which stores a new
// result in check_ and rebuilds all three displays from it. Forget undoes the binding, both when
// another window is taken and when the bound one is destroyed. The free functions above the class
// only turn a result into display text.
const QColor kKeptColour(0, 128, 0);
const QColor kBrokenColour(200, 0, 0);

// The first few places of one kind, so the user can find them without counting posts.
constexpr int kPlacesShown = 4;
// `kind` has to contain %1, which takes the full count even when the list is cut. Six posts give
// the count 6, the first four places and an ellipsis; exactly four give no ellipsis.
template <class T, class Name>
QString Places(const QString& kind, const std::vector<T>& places, Name name) {
  QStringList shown;
  for (std::size_t i = 0; i < places.size() && i < kPlacesShown; ++i) shown << name(places[i]);
  if (places.size() > kPlacesShown) shown << QStringLiteral("…");
  return kind.arg(places.size()) + QStringLiteral(": ") + shown.join(' ');
}

QString SideName(uint8_t side) {
  switch (side) {
    case kNorth:
      return MazeCheckCommand::tr("北");
    case kEast:
      return MazeCheckCommand::tr("東");
    case kSouth:
      return MazeCheckCommand::tr("南");
    // West shares this branch with whatever value is none of the other three, so a name always
    // comes back.
    default:
      return MazeCheckCommand::tr("西");
  }
}

QString At(int x, int y) { return QStringLiteral("(%1,%2)").arg(x).arg(y); }

// What is at fault in a broken rule: how many of each kind, and where the first ones are.
QString FaultText(const RuleResult& result) {
  QStringList parts;
  // The faults of this rule are hands, not places, so it returns before the place lists are looked
  // at.
  if (result.rule == MazeRule::kNoWallFollower) {
    for (const Hand hand : result.hands)
      parts << (hand == Hand::kLeft ? MazeCheckCommand::tr("左手法でゴールに着く")
                                    : MazeCheckCommand::tr("右手法でゴールに着く"));
    return parts.join(MazeCheckCommand::tr("、"));
  }
  // Kinds without a fault are left out, so a result may give one, two or three lines.
  if (!result.cells.empty())
    parts << Places(MazeCheckCommand::tr("区画 %1"), result.cells,
                    [](int cell) { return At(CellX(cell), CellY(cell)); });
  if (!result.walls.empty())
    parts << Places(MazeCheckCommand::tr("壁 %1"), result.walls,
                    [](const CellSide& w) { return At(w.x, w.y) + SideName(w.side); });
  if (!result.posts.empty())
    parts << Places(MazeCheckCommand::tr("柱 %1"), result.posts,
                    [](const Post& p) { return At(p.x, p.y); });
  return parts.join(QStringLiteral("\n    "));
}

// One line each, so that a narrow panel keeps them whole.
QString FiguresText(const MazeFigures& figures) {
  // A negative length means that no route reaches the goal; the number of routes is then not
  // shown.
  const QString route = figures.shortestRoute < 0
                            ? MazeCheckCommand::tr("ゴールに到達できません")
                            : MazeCheckCommand::tr("最短経路 %1 区画 (%2 通り)")
                                  .arg(figures.shortestRoute)
                                  .arg(figures.shortestRoutes);
  return QStringList{route, MazeCheckCommand::tr("行き止まり %1").arg(figures.deadEnds),
                     MazeCheckCommand::tr("最長の直線 %1 区画").arg(figures.longestStraight)}
      .join('\n');
}

}  // namespace

// The main window is the Qt parent of the command, the dock and the label, and so deletes them.
// Rules is built with Panel as its parent, which relies on the header declaring Panel first.
MazeCheckCommand::MazeCheckCommand(MainWindows& main)
    : QObject(&main.Frame()),
      Panel(new QDockWidget(tr("迷路検査"), &main.Frame())),
      Rules(new QListWidget(Panel)),
      Summary(new QLabel(&main.Frame())),
      main_(main) {
  setObjectName(QStringLiteral("MazeCheck"));
  Panel->setObjectName(QStringLiteral("MazeCheckPanel"));
  Panel->setWidget(Rules);
  Rules->setWordWrap(true);
  main.Frame().addDockWidget(Qt::RightDockWidgetArea, Panel);
  Panel->hide();
  main.Status().addPermanentWidget(Summary);
  Summary->hide();
}

QString MazeCheckCommand::RuleText(MazeRule rule) {
  switch (rule) {
    case MazeRule::kClosedBoundary:
      return tr("外周の壁が閉じている");
    case MazeRule::kEveryCellReachable:
      return tr("スタートからすべての区画に行ける");
    case MazeRule::kStartOpenNorthOnly:
      return tr("スタート区画は北だけが開いている");
    case MazeRule::kGoalOneEntrance:
      return tr("ゴール区画の内側に壁がなく、入口が一つ");
    case MazeRule::kGoalCentreOpen:
      return tr("ゴール区画の中の柱に壁がない");
    case MazeRule::kPostsHaveWalls:
      return tr("ほかの柱にはどれも壁がある");
    case MazeRule::kNoWallFollower:
      return tr("左手法でも右手法でもゴールに着かない");
  }
  return {};
}

QString MazeCheckCommand::SummaryText(const MazeCheck& check) {
  const auto broken = std::count_if(check.rules.begin(), check.rules.end(),
                                    [](const RuleResult& r) { return !r.pass; });
  // With two broken rules the text reads 2 / kMazeRules, the total being the constant and not the
  // size of the list.
  if (broken == 0) return tr("迷路検査: すべての規則を満たしています");
  return tr("迷路検査: %1 / %2 の規則に違反").arg(broken).arg(kMazeRules);
}

void MazeCheckCommand::Execute() {
  TMDIChild* maze = main_.MazeWindowOrSay();
  if (!maze) return;
  // Running the command again on the same window skips the connections, so one press never
  // triggers two checks.
  if (maze != maze_) {
    // Has to come before maze_ changes, because it disconnects from the window maze_ still points
    // to.
    Forget();
    maze_ = maze;
    // Closed windows are deleted; what was checked goes with them.
    connect(maze, &QObject::destroyed, this, [this] {
      // With maze_ null, Forget skips its disconnect calls, which would otherwise reach into a
      // window that is being destroyed.
      maze_ = nullptr;
      Forget();
    });
    // After the window's own handler has toggled the wall and redrawn the maze plainly.
    connect(maze->Image1, &PictureView::pressed, this, &MazeCheckCommand::Recheck);
  }
  Recheck();
  Panel->show();
  Panel->raise();
}

void MazeCheckCommand::Recheck() {
  // Refresh can arrive with no window bound, and a closed window may still exist until it is
  // deleted.
  if (!maze_ || maze_->IsClosed()) return;
  const MazeSetup values = maze_->Setup();
  // The size and goals are read anew for each check, so changed settings take effect without
  // binding again.
  const std::vector<int> area = RuleGoalArea(values.MazeWidth, values.MazeHeight, values.Goal);
  check_ = CheckMaze(maze_->Document.Walls, values.MazeWidth, values.MazeHeight, area);

  // The plain redraw wipes the marks of the previous check; without it, faults already mended
  // would stay on the picture.
  maze_->DrawMaze();
  maze_->Paint([this](QImage& picture) { PaintRuleFaults(picture, *check_); });

  // The file's name: the panel is narrow.
  Panel->setWindowTitle(tr("迷路検査 - %1").arg(QFileInfo(maze_->windowTitle()).fileName()));
  Rules->clear();
  for (const RuleResult& result : check_->rules) {
    const int number = static_cast<int>(result.rule);
    QString line = QStringLiteral("%1 %2. %3")
                       .arg(result.pass ? QStringLiteral("✔") : QStringLiteral("✘"))
                       .arg(number)
                       .arg(RuleText(result.rule));
    if (!result.pass) line += QStringLiteral("\n    ") + FaultText(result);
    // Giving the list as parent appends the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(line, Rules);
    item->setForeground(result.pass ? kKeptColour : kBrokenColour);
    item->setData(Qt::UserRole, result.pass);
  }
  new QListWidgetItem(FiguresText(check_->figures), Rules);
  Summary->setText(SummaryText(*check_));
  Summary->show();
}

// Clears the result but leaves the panel visible if it was. Without the disconnects, presses in
// the old window would go on triggering checks of the new one.
void MazeCheckCommand::Forget() {
  if (maze_) {
    disconnect(maze_, nullptr, this, nullptr);
    disconnect(maze_->Image1, nullptr, this, nullptr);
  }
  maze_ = nullptr;
  check_.reset();
  Rules->clear();
  Summary->hide();
  Panel->setWindowTitle(tr("迷路検査"));
}

}  // namespace kelvaro
