// The Run command and the window host of the exploration loop. The run controller advances the loop
// one cell per pacing wait from the event loop, so any command, timer tick or close can come
// between two cells. The host therefore reads the main window's fields afresh at every use and
// touches a window only after the loop has seen the running flag still set.
#include "ui/run_command.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <optional>

#include "run/exploration_run.h"
#include "run/first_goal_host.h"
#include "run/run_record.h"
#include "run/tracking_host.h"
#include "ui/fast_run_view.h"
#include "ui/main_windows.h"
#include "ui/platform_dialogs.h"
#include "ui/run_controller.h"
#include "ui/run_timeline.h"
#include "ui/stepwise_exploration.h"
#include "ui/urun.h"

namespace kelvaro {

// The texts keep the main window's translation context, where the translation has them.

namespace {

class WindowRunHost : public RunHost {
 public:
  explicit WindowRunHost(RunWindows& main) : main_(main) {}

  bool Running() override { return main_.RunFlags().Running != 0; }

  void ShowKnowledge(const TAdachForm& engine) override {
    if (TMDIChild* view = main_.MouseView()) {
      view->Document.Walls = engine.KnownWalls;
      view->Document.VisitedMarks = engine.Visited;
      view->DrawMaze();
    }
  }

  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    if (TMDIChild* view = main_.MouseView()) view->DrawRoute(route, cell, heading, 0);
  }

  void DrawMouse(int32_t cell, uint8_t heading) override {
    if (TMDIChild* view = main_.MouseView()) view->DrawMouse(cell, heading);
  }

  // Sets the whole timer ticks to wait; the controller takes the next step when they have passed.
  void Wait() override {
    const int32_t speed = std::clamp(main_.RunChoices().Speed, kMinSpeed, kMaxSpeed);
    main_.RunFlags().WaitTicks = kMaxSpeed - speed;
  }

  void ShowSteps(int32_t steps) override {
    main_.ShowStatus(QCoreApplication::translate("kelvaro::TMainForm", "%1歩").arg(steps));
  }

  uint8_t TrueWalls(int32_t cell) override {
    const TMDIChild* maze = main_.ExploredMaze();
    return maze ? maze->Document.Walls[cell] : 0;
  }

 private:
  RunWindows& main_;
};

// The end-of-run report in the display language, from the run's figures.
QString ReportCaption(const RunResult& result) {
  return result.outcome == RunResult::kComplete
             ? QCoreApplication::translate("kelvaro::TMainForm", "探索終了")
             : QCoreApplication::translate("kelvaro::TMainForm", "探索不能");
}

QString ReportText(const RunResult& result) {
  if (result.outcome != RunResult::kComplete)
    return QCoreApplication::translate("kelvaro::TMainForm", "探索歩数 %1歩").arg(result.steps);
  if (!result.hasRoute) return {};
  return QCoreApplication::translate("kelvaro::TMainForm", "探索歩数 %1歩\n\n最短経路 %2歩%3折")
      .arg(result.steps)
      .arg(result.routeLength)
      .arg(result.turns);
}

// `track`, `firstGoalSteps` and `trueWalls`: the cells the mouse stepped into, when it first stood
// on a goal cell and the maze it explored, for the contest times and sheet.
void ShowResult(RunWindows& main, const RunResult& result, std::span<const TrackStep> track,
                std::optional<int32_t> firstGoalSteps, const WallMap& trueWalls) {
  TAdachForm& engine = main.Engine();
  TMDIChild* maze = main.ExploredMaze();
  if (result.outcome == RunResult::kComplete && maze) {
    if (result.hasRoute)
      maze->DrawRoute(&engine.RouteBuf[result.routeIndex], kStartCell, kNorth, 1);
    if (main.RunChoices().ShowStepMap) {
      maze->Document.StepCounts = engine.StepMap;
      maze->DrawStepMap();
    }
  }
  // Shown before the report, which waits for the user.
  main.ShowRunTimes(maze, engine, track, firstGoalSteps, trueWalls);
  Dialogs().report(ReportCaption(result), ReportText(result));
}

// The timeline replays the run from its record; a run whose maze changed under it (a wall edited,
// another window made the one explored) would replay differently, so it gets none.
void AttachTimeline(RunWindows& main, TMDIChild* view, RunRecord record) {
  if (!view || view->IsClosed()) return;
  const std::string difference = ReplayDifference(record);
  if (!difference.empty()) {
    main.ShowStatus(QCoreApplication::translate(
        "kelvaro::TMainForm", "走行中に迷路が変わったため、この走行は再生できません"));
    return;
  }
  view->ShowTimeline(std::move(record));
}

// One built-in run under the controller: the exploration loop with the windows as its host,
// recorded on the way, one cell per step; at its end the result, the report and the timeline.
class BuiltInRun : public ControlledRun {
 public:
  BuiltInRun(RunWindows& main, TMDIChild& maze, TMDIChild& view)
      : main_(main), shownIn_(&view), windows_(main), host_(windows_) {
    TAdachForm& engine = main.Engine();
    engine.SetValues(maze.Setup());
    ResetEngineForRun(engine, main.RunChoices());
    main.RunFlags().Running = 1;
    main.RunFlags().WaitTicks = 0;
    record_.walls = maze.Document.Walls;
    record_.settings = main.RunChoices();
    firstGoal_.emplace(host_, engine.Goal);
    recorder_.emplace(engine, *firstGoal_, record_);
    loop_.emplace(engine, *recorder_);
  }

  bool Advance() override {
    if (!loop_) return false;
    // A step cuts short whatever is left of the wait before it.
    main_.RunFlags().WaitTicks = 0;
    if (loop_->Advance()) return true;
    const RunResult result = loop_->Result();
    // Unhooked from the engine before the result is shown, as the record is complete.
    loop_.reset();
    recorder_.reset();
    if (result.outcome == RunResult::kAborted) return false;
    record_.end = EndOfRun(result);
    ShowResult(main_, result, host_.Track(), firstGoal_->FirstGoalSteps(), record_.walls);
    main_.RunFlags().Running = 0;
    AttachTimeline(main_, shownIn_, std::move(record_));
    return false;
  }

  std::optional<int> TicksToNextStep() const override { return main_.RunFlags().WaitTicks; }
  bool EndRequested() const override { return main_.RunFlags().Running == 0; }
  void RequestEnd() override { main_.RunFlags().Running = 0; }

 private:
  RunWindows& main_;
  const QPointer<TMDIChild> shownIn_;
  RunRecord record_;
  WindowRunHost windows_;
  TrackingHost host_;
  std::optional<FirstGoalHost> firstGoal_;  // over host_, made once the engine is reset
  std::optional<RunRecorder> recorder_;
  std::optional<StepwiseExploration> loop_;
};

}  // namespace

void ExecuteRun(MainWindows& main) {
  // One run at a time: the command is disabled meanwhile, and a call that slips through does
  // nothing.
  if (!main.Runs().Idle()) return;
  // Chosen before the old mouse view closes, which may be the active window and belong to it.
  const QPointer<TMDIChild> chosen = main.MazeWindowOrSay();
  if (!chosen) return;
  if (Dialogs().execDialog(main.RunDialog()) != QDialog::Accepted) return;

  if (TMDIChild* old = main.MouseView(); old && main.Children().contains(old)) {
    // The mouse's knowledge of the last run gives way to the next without a question.
    old->Modified = false;
    old->close();
    QCoreApplication::processEvents();
  }

  if (!chosen || !chosen->IsMaze() || !main.Runs().Idle()) return;
  main.SetExploredMaze(chosen.data());
  TMDIChild* maze = chosen;
  maze->DrawMaze();
  TMDIChild* view = main.OpenMouseViewBeside(*maze);

  main.Runs().Start(std::make_unique<BuiltInRun>(main, *maze, *view));
  // The command returns once the run has reported, as a modal box does; the run itself goes on
  // from the event loop.
  main.Runs().WaitUntilIdle();
}

}  // namespace kelvaro
