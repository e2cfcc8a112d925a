// The Run command and the window host of the exploration loop. Everything happens on the GUI
// thread: the loop keeps the program alive by handling pending events after every cell, so any
// command, timer tick or close can run in the middle of it. The host therefore reads the main
// window's fields afresh at every use and touches a window only after the loop has seen the
// running flag still set.
#include "ui/run_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <algorithm>

#include "run/exploration_run.h"
#include "run/run_record.h"
#include "run/tracking_host.h"
#include "ui/fast_run_view.h"
#include "ui/main_form.h"
#include "ui/platform_dialogs.h"
#include "ui/run_timeline.h"
#include "ui/urun.h"

namespace kelvaro {

namespace {

class WindowRunHost : public RunHost {
 public:
  explicit WindowRunHost(TMainForm& main) : main_(main) {}

  bool Running() override { return main_.State.Running != 0; }

  void ShowKnowledge(const TAdachForm& engine) override {
    if (TMDIChild* view = main_.MouseWindow) {
      view->Document.Walls = engine.KnownWalls;
      view->Document.VisitedMarks = engine.Visited;
      view->DrawMaze();
    }
  }

  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    if (TMDIChild* view = main_.MouseWindow) view->DrawRoute(route, cell, heading, 0);
  }

  void DrawMouse(int32_t cell, uint8_t heading) override {
    if (TMDIChild* view = main_.MouseWindow) view->DrawMouse(cell, heading);
  }

  // Waits whole timer ticks; sleeping until the next event keeps the processor idle meanwhile.
  void Wait() override {
    const int32_t speed = std::clamp(main_.Settings.Speed, kMinSpeed, kMaxSpeed);
    if (speed == kMaxSpeed) {
      QCoreApplication::processEvents();
      return;
    }
    main_.State.WaitTicks = kMaxSpeed - speed;
    while (main_.State.WaitTicks != 0)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  void ShowSteps(int32_t steps) override {
    main_.StatusBar->showMessage(TMainForm::tr("%1歩").arg(steps));
  }

  uint8_t TrueWalls(int32_t cell) override {
    const TMDIChild* maze = main_.ActiveMaze;
    return maze ? maze->Document.Walls[cell] : 0;
  }

 private:
  TMainForm& main_;
};

// The end-of-run report in the display language, from the run's figures.
QString ReportCaption(const RunResult& result) {
  return result.outcome == RunResult::kComplete ? TMainForm::tr("探索終了")
                                                : TMainForm::tr("探索不能");
}

QString ReportText(const RunResult& result) {
  if (result.outcome != RunResult::kComplete)
    return TMainForm::tr("探索歩数 %1歩").arg(result.steps);
  if (!result.hasRoute) return {};
  return TMainForm::tr("探索歩数 %1歩\n\n最短経路 %2歩%3折")
      .arg(result.steps)
      .arg(result.routeLength)
      .arg(result.turns);
}

// `track` and `trueWalls`: the cells the mouse stepped into and the maze it explored, for the
// contest times.
void ShowResult(TMainForm& main, const RunResult& result, std::span<const TrackStep> track,
                const WallMap& trueWalls) {
  TAdachForm& engine = main.AdachForm();
  TMDIChild* maze = main.ActiveMaze;
  if (result.outcome == RunResult::kComplete && maze) {
    if (result.hasRoute)
      maze->DrawRoute(&engine.RouteBuf[result.routeIndex], kStartCell, kNorth, 1);
    if (main.Settings.ShowStepMap) {
      maze->Document.StepCounts = engine.StepMap;
      maze->DrawStepMap();
    }
  }
  // Shown before the report, which waits for the user.
  main.RunTimes->RunEnded(maze, engine, track, trueWalls);
  Dialogs().report(ReportCaption(result), ReportText(result));
}

// The timeline replays the run from its record; a run whose maze changed under it (a wall edited,
// another window made the one explored) would replay differently, so it gets none.
void AttachTimeline(TMainForm& main, TMDIChild* view, RunRecord record) {
  if (!view || view->IsClosed()) return;
  const std::string difference = ReplayDifference(record);
  if (!difference.empty()) {
    main.StatusBar->showMessage(
        TMainForm::tr("走行中に迷路が変わったため、この走行は再生できません"));
    return;
  }
  view->ShowTimeline(std::move(record));
}

}  // namespace

void ExecuteRun(TMainForm& main) {
  // Chosen before the old mouse view closes, which may be the active window and belong to it.
  const QPointer<TMDIChild> chosen = main.MazeWindowOrSay();
  if (!chosen) return;
  if (Dialogs().execDialog(main.FRun()) != QDialog::Accepted) return;

  if (main.MouseWindow && main.Children().contains(main.MouseWindow.data())) {
    // The mouse's knowledge of the last run gives way to the next without a question.
    main.MouseWindow->Modified = false;
    main.MouseWindow->close();
    QCoreApplication::processEvents();
  }

  if (!chosen || !chosen->IsMaze()) return;
  main.ActiveMaze = chosen.data();
  TMDIChild* maze = chosen;
  maze->DrawMaze();

  TMDIChild* view = main.CreateMDIChild();
  view->IsMouseView = true;
  view->ViewOf = maze;
  main.MouseWindow = view;
  const QRect at = maze->geometry();
  view->move(at.left() + at.width(), at.top());
  view->setWindowTitle(MouseViewTitle());
  view->SetRunOn(maze->windowTitle());

  TAdachForm& engine = main.AdachForm();
  ResetEngineForRun(engine, main.Settings);
  main.State.Running = 1;

  // Recorded on the way, for the timeline and for saving.
  RunRecord record;
  record.walls = maze->Document.Walls;
  record.settings = main.Settings;
  const QPointer<TMDIChild> shownIn = view;
  WindowRunHost windows(main);
  TrackingHost host(windows);
  RunResult result;
  {
    RunRecorder recorder(engine, host, record);
    result = RunExploration(engine, recorder);
  }
  if (result.outcome == RunResult::kAborted) return;
  record.end = EndOfRun(result);

  ShowResult(main, result, host.Track(), record.walls);
  main.State.Running = 0;
  AttachTimeline(main, shownIn, std::move(record));
}

}  // namespace kelvaro
