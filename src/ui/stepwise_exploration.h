// The exploration loop of src/run, taken one pacing wait at a time so that the event loop can drive
// it from timer ticks. The loop keeps its place on a stack of its own (a second thread), but never
// runs alongside the caller: Advance hands it the turn and takes it back at the next wait, and
// every call the loop makes on its host (and on the engine's aimed-route hook) is made on the
// caller's thread, so the windows are only ever touched from the GUI thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/adach.h"
#include "run/exploration_run.h"

namespace kelvaro {

class StepwiseExploration {
 public:
  // `engine` has been reset for the run; `host` is called on the thread that calls Advance.
  StepwiseExploration(TAdachForm& engine, RunHost& host);
  // A loop that has not ended sees its running flag drop and ends without another host call.
  ~StepwiseExploration();
  StepwiseExploration(const StepwiseExploration&) = delete;
  StepwiseExploration& operator=(const StepwiseExploration&) = delete;

  // Runs the loop up to its next pacing wait, or to its end: false once it has ended.
  bool Advance();
  bool Ended() const { return ended_; }
  // The loop's result, once it has ended.
  const RunResult& Result() const { return result_; }

 private:
  class LoopHost;
  using AimHook = std::function<void(const uint8_t*, int32_t, uint8_t, int32_t)>;

  // From the loop's thread: runs `call` on the caller's and waits for it; nothing once abandoned.
  void Hand(const std::function<void()>& call);
  // From the loop's thread: gives the turn back until the next Advance.
  void Pause();

  TAdachForm& engine_;
  RunHost& host_;
  AimHook previousAim_;
  std::thread::id callerThread_;

  std::mutex mutex_;
  std::condition_variable turnChanged_;
  bool loopsTurn_ = false;
  const std::function<void()>* call_ = nullptr;  // waiting to be made on the caller's thread
  bool paused_ = false;
  bool abandoned_ = false;
  bool ended_ = false;
  RunResult result_;
  std::thread loop_;
};

}  // namespace kelvaro
