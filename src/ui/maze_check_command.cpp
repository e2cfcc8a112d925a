// The maze check command, its panel and its status.
#include "ui/maze_check_command.h"

#include <QDockWidget>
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

const QColor kKeptColour(0, 128, 0);
const QColor kBrokenColour(200, 0, 0);

// What is at fault in a broken rule, counted by kind.
QString FaultText(const RuleResult& result) {
  QStringList parts;
  if (result.rule == MazeRule::kNoWallFollower) {
    for (const Hand hand : result.hands)
      parts << (hand == Hand::kLeft ? MazeCheckCommand::tr("左手法でゴールに着く")
                                    : MazeCheckCommand::tr("右手法でゴールに着く"));
    return parts.join(MazeCheckCommand::tr("、"));
  }
  if (!result.cells.empty()) parts << MazeCheckCommand::tr("区画 %1").arg(result.cells.size());
  if (!result.walls.empty()) parts << MazeCheckCommand::tr("壁 %1").arg(result.walls.size());
  if (!result.posts.empty()) parts << MazeCheckCommand::tr("柱 %1").arg(result.posts.size());
  return parts.join(MazeCheckCommand::tr("、"));
}

QString FiguresText(const MazeFigures& figures) {
  const QString rest = MazeCheckCommand::tr("行き止まり %1、最長の直線 %2 区画")
                           .arg(figures.deadEnds)
                           .arg(figures.longestStraight);
  if (figures.shortestRoute < 0)
    return MazeCheckCommand::tr("ゴールに到達できません") + MazeCheckCommand::tr("、") + rest;
  return MazeCheckCommand::tr("最短経路 %1 区画 (%2 通り)")
             .arg(figures.shortestRoute)
             .arg(figures.shortestRoutes) +
         MazeCheckCommand::tr("、") + rest;
}

}  // namespace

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
  if (broken == 0) return tr("迷路検査: すべての規則を満たしています");
  return tr("迷路検査: %1 / %2 の規則に違反").arg(broken).arg(kMazeRules);
}

void MazeCheckCommand::Execute() {
  TMDIChild* maze = main_.MazeWindowOrSay();
  if (!maze) return;
  if (maze != maze_) {
    Forget();
    maze_ = maze;
    // Closed windows are deleted; what was checked goes with them.
    connect(maze, &QObject::destroyed, this, [this] {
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
  if (!maze_ || maze_->IsClosed()) return;
  const MazeValues values = main_.Engine().Values();
  const std::vector<int> goals(values.Goal.begin(), values.Goal.end());
  const std::vector<int> area = RuleGoalArea(values.MazeWidth, values.MazeHeight, goals);
  check_ = CheckMaze(maze_->Document.Walls, values.MazeWidth, values.MazeHeight, area);

  maze_->DrawMaze();
  maze_->Paint([this](QImage& picture) { PaintRuleFaults(picture, *check_); });

  Panel->setWindowTitle(tr("迷路検査 - %1").arg(maze_->windowTitle()));
  Rules->clear();
  for (const RuleResult& result : check_->rules) {
    const int number = static_cast<int>(result.rule);
    QString line = QStringLiteral("%1 %2. %3")
                       .arg(result.pass ? QStringLiteral("✔") : QStringLiteral("✘"))
                       .arg(number)
                       .arg(RuleText(result.rule));
    if (!result.pass) line += QStringLiteral("\n    ") + FaultText(result);
    auto* item = new QListWidgetItem(line, Rules);
    item->setForeground(result.pass ? kKeptColour : kBrokenColour);
    item->setData(Qt::UserRole, result.pass);
  }
  new QListWidgetItem(FiguresText(check_->figures), Rules);
  Summary->setText(SummaryText(*check_));
  Summary->show();
}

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
