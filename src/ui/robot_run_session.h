// One run of a robot's firmware in the desktop program. The lockstep loop (RunRobot) runs on a
// thread of its own, because waiting for a firmware that hangs takes up to its watchdog's time and
// the event loop must never wait that long; the loop asks before every tick whether it may take
// it, so the window paces it: at a multiple of real time, as fast as it goes, or one tick and ten
// ticks at a time while paused. The window takes the new ticks' records on its frame timer.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "maze/error.h"
#include "robot/firmware/robot_record.h"
#include "robot/firmware/robot_run.h"

class QTimer;

namespace kelvaro {

class RobotRunSession : public QObject {
  Q_OBJECT

 public:
  // Speeds as multiples of real time; kFastest takes ticks as fast as the firmware gives them.
  static constexpr double kFastest = 0.0;

  RobotRunSession(robot::RobotMaze maze, robot::RobotDescription robot, std::string firmware,
                  robot::RobotRunOptions options, QObject* parent = nullptr);
  // Stops the firmware and waits for the loop's thread.
  ~RobotRunSession() override;

  // Starts the loop; tick 0 is there at once, the next ones as the pacing allows.
  void Begin();
  void SetSpeed(double timesRealTime);
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // While paused: lets the loop take `ticks` more ticks.
  void StepTicks(std::int64_t ticks);
  // Ends the firmware at the next tick; the run then ends as stopped.
  void Stop();

  // The ticks recorded so far, tick 0 first.
  const std::vector<robot::RobotRecordTick>& Ticks() const { return ticks_; }
  // Hands the ticks over once the run is over (the timeline keeps them).
  std::vector<robot::RobotRecordTick> TakeTicks() { return std::move(ticks_); }
  // True once every tick allowed has been taken (and recorded here) or the run is over.
  bool Settled() const;
  bool Finished() const { return finished_; }
  // Once finished: the facts, or why the firmware could not be started.
  const std::variant<robot::RobotRunFacts, Error>& Result() const { return result_; }
  const robot::RobotMaze& Maze() const { return maze_; }

 signals:
  // New ticks were recorded.
  void advanced();
  // What the firmware printed since the last time, as it came.
  void printed(const QString& text);
  // The loop is over; Result() says how.
  void finished();

 private:
  void Frame();
  void Allow(std::int64_t tick);
  bool MayTakeTick();  // on the loop's thread
  void Collect();

  robot::RobotMaze maze_;
  robot::RobotDescription robot_;
  std::string firmware_;
  robot::RobotRunOptions options_;
  QTimer* frames_;
  QElapsedTimer sinceFrame_;
  double speed_ = 1.0;
  double owed_ = 0.0;  // a fraction of a tick carried to the next frame
  bool paused_ = false;
  bool finished_ = false;
  std::vector<robot::RobotRecordTick> ticks_;
  std::variant<robot::RobotRunFacts, Error> result_;

  // Shared with the loop's thread.
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::int64_t allowed_ = 0;  // the last tick the loop may take
  std::int64_t taken_ = 0;    // the last tick it took
  bool waiting_ = false;      // the loop waits to be allowed its next tick
  bool stop_ = false;
  bool done_ = false;
  std::vector<robot::RobotRecordTick> fresh_;
  std::string output_;  // printed, not yet taken
  std::optional<std::variant<robot::RobotRunFacts, Error>> outcome_;
  std::thread thread_;
};

}  // namespace kelvaro
