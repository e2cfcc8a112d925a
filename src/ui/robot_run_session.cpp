// The robot run's thread and its pacing.
#include "ui/robot_run_session.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvaro {

namespace {

// Paces a firmware loop on a second thread from a frame timer on the window's thread. Each frame
// raises allowed_; the loop blocks in MayTakeTick until taken_ is below it, and onTick then queues
// the record in fresh_. Collect moves the queued records and text to the window's side and emits
// the signals there. Everything both threads touch is guarded by lock_, and wake_ is notified
// after allowed_ rises or stop_ is set.
constexpr int kFrameMs = 20;
constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
// A frame late by more than this (a modal box, a busy machine) does not bring a burst of ticks.
constexpr double kLongestFrameMs = 250;

}  // namespace

RobotRunSession::RobotRunSession(robot::RobotMaze maze, robot::RobotDescription robot,
                                 std::string firmware, robot::RobotRunOptions options,
                                 QObject* parent)
    : QObject(parent),
      maze_(std::move(maze)),
      robot_(std::move(robot)),
      firmware_(std::move(firmware)),
      options_(std::move(options)),
      frames_(new QTimer(this)) {
  frames_->setInterval(kFrameMs);
  connect(frames_, &QTimer::timeout, this, &RobotRunSession::Frame);
}

RobotRunSession::~RobotRunSession() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock, so the loop cannot miss the wake-up between testing its condition and
    // going to sleep. The join must follow, as the thread uses this object's members.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RobotRunSession::Begin() {
  if (thread_.joinable()) return;
  options_.onTick = [this](const robot::TraceRecord& trace, const robot::Actuators& drive) {
    std::lock_guard<std::mutex> hold(lock_);
    taken_ = trace.tick;
    fresh_.push_back({trace, drive});
  };
  options_.stop = [this] { return !MayTakeTick(); };
  options_.output = [this](std::string_view text) {
    std::lock_guard<std::mutex> hold(lock_);
    output_.append(text);
  };
  thread_ = std::thread([this] {
    // Runs without the lock, because the callbacks above take it themselves and the mutex is not
    // recursive.
    auto ran = robot::RunRobot(maze_, robot_, firmware_, options_);
    std::lock_guard<std::mutex> hold(lock_);
    outcome_ = std::move(ran);
    done_ = true;
  });
  sinceFrame_.start();
  frames_->start();
}

bool RobotRunSession::MayTakeTick() {
  std::unique_lock<std::mutex> hold(lock_);
  waiting_ = true;
  // This is where the loop is held back: the stop callback does not return until a tick is granted
  // or the run is told to stop.
  wake_.wait(hold, [this] { return stop_ || taken_ < allowed_; });
  waiting_ = false;
  return !stop_;
}

void RobotRunSession::Allow(std::int64_t tick) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Only ever raises the limit; lowering it is left to SetSpeed and SetPaused.
    if (tick <= allowed_) return;
    allowed_ = tick;
  }
  wake_.notify_all();
}

void RobotRunSession::SetSpeed(double timesRealTime) {
  speed_ = timesRealTime;
  owed_ = 0;
  if (!paused_ && speed_ != kFastest) {
    // From the fastest speed down: no more than the new pace from here on.
    std::lock_guard<std::mutex> hold(lock_);
    // With taken_ at 500 and no limit before, a waiting loop is held at 500, while a busy one gets
    // 501, since it may already have passed the gate.
    allowed_ = std::min(allowed_, taken_ + (waiting_ ? 0 : 1));
  }
}

void RobotRunSession::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  owed_ = 0;
  sinceFrame_.restart();
  if (paused) {
    // A tick the loop has already begun is taken; none after it.
    std::lock_guard<std::mutex> hold(lock_);
    allowed_ = std::min(allowed_, taken_ + (waiting_ ? 0 : 1));
  }
}

void RobotRunSession::StepTicks(std::int64_t ticks) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Counts from the limit when the loop is behind it, so quick steps add up: two steps of 10
    // from tick 100 allow 120.
    allowed_ = std::max(allowed_, taken_) + ticks;
  }
  wake_.notify_all();
}

void RobotRunSession::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
}

bool RobotRunSession::Settled() const {
  std::lock_guard<std::mutex> hold(lock_);
  return done_ ? fresh_.empty() : taken_ >= allowed_ && waiting_ && fresh_.empty();
}

void RobotRunSession::Frame() {
  const double elapsed =
      std::min<double>(static_cast<double>(sinceFrame_.restart()), kLongestFrameMs);
  if (!paused_) {
    if (speed_ == kFastest) {
      Allow(kUnlimited);
    } else {
      // Milliseconds times speed gives ticks. At a speed of 0.5, a 21 ms frame owes 10.5: ten are
      // allowed now and 0.5 is carried over.
      owed_ += elapsed * speed_;
      const double whole = std::floor(owed_);
      owed_ -= whole;
      std::int64_t taken = 0;
      {
        std::lock_guard<std::mutex> hold(lock_);
        taken = taken_;
      }
      // A firmware slower than the pace is not owed the ticks it could not take.
      if (whole > 0) Allow(taken + static_cast<std::int64_t>(whole));
    }
  }
  // Also done while paused, so that stepped ticks and late output still reach the window.
  Collect();
}

void RobotRunSession::Collect() {
  std::vector<robot::RobotRecordTick> fresh;
  std::string output;
  bool done = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Swapped out together with the done flag, so once done is seen the last ticks are in hand and
    // go out before finished(). The signals wait until the lock is released, as a slot may call
    // back into methods that take it.
    fresh.swap(fresh_);
    output.swap(output_);
    done = done_;
    if (done && !finished_) result_ = std::move(*outcome_);
  }
  if (!output.empty()) emit printed(QString::fromStdString(output));
  if (!fresh.empty()) {
    ticks_.insert(ticks_.end(), fresh.begin(), fresh.end());
    emit advanced();
  }
  if (done && !finished_) {
    frames_->stop();
    if (thread_.joinable()) thread_.join();
    // Set before the signal, so a slot already sees Finished() as true and Result() filled.
    finished_ = true;
    emit finished();
  }
}

}  // namespace kelvaro
