// The exploration loop handed back and forth between the caller and a stack of its own.
#include "ui/stepwise_exploration.h"

namespace kelvaro {

// The host the loop sees: each call is made on the caller's thread by the host the caller gave.
class StepwiseExploration::LoopHost : public RunHost {
 public:
  explicit LoopHost(StepwiseExploration& owner) : owner_(owner), host_(owner.host_) {}

  bool Running() override {
    bool running = false;  // what an abandoned loop reads
    owner_.Hand([&] { running = host_.Running(); });
    return running;
  }
  void ShowKnowledge(const TAdachForm& engine) override {
    owner_.Hand([&] { host_.ShowKnowledge(engine); });
  }
  void Planned(const TAdachForm& engine, const PlanResult& plan) override {
    owner_.Hand([&] { host_.Planned(engine, plan); });
  }
  void DrawRoute(const uint8_t* route, int32_t cell, uint8_t heading) override {
    owner_.Hand([&] { host_.DrawRoute(route, cell, heading); });
  }
  void DrawMouse(int32_t cell, uint8_t heading) override {
    owner_.Hand([&] { host_.DrawMouse(cell, heading); });
  }
  // The host's own wait is where the caller sets the pace; the loop then waits for its turn.
  void Wait() override {
    owner_.Hand([&] { host_.Wait(); });
    owner_.Pause();
  }
  void ShowSteps(int32_t steps) override {
    owner_.Hand([&] { host_.ShowSteps(steps); });
  }
  uint8_t TrueWalls(int32_t cell) override {
    uint8_t walls = 0;
    owner_.Hand([&] { walls = host_.TrueWalls(cell); });
    return walls;
  }

 private:
  StepwiseExploration& owner_;
  RunHost& host_;
};

StepwiseExploration::StepwiseExploration(TAdachForm& engine, RunHost& host)
    : engine_(engine),
      host_(host),
      previousAim_(engine.DrawAimedRoute),
      callerThread_(std::this_thread::get_id()) {
  engine_.DrawAimedRoute = [this](const uint8_t* route, int32_t cell, uint8_t heading,
                                  int32_t highlight) {
    if (!previousAim_) return;
    // The caller may plan with the same engine between steps; that call is its own already.
    if (std::this_thread::get_id() == callerThread_) {
      previousAim_(route, cell, heading, highlight);
      return;
    }
    Hand([&] { previousAim_(route, cell, heading, highlight); });
  };
  loop_ = std::thread([this] {
    {
      std::unique_lock lock(mutex_);
      turnChanged_.wait(lock, [this] { return loopsTurn_; });
    }
    LoopHost host(*this);
    RunResult result = RunExploration(engine_, host);
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
    ended_ = true;
    loopsTurn_ = false;
    turnChanged_.notify_all();
  });
}

StepwiseExploration::~StepwiseExploration() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  while (Advance()) {
  }
  engine_.DrawAimedRoute = previousAim_;
}

void StepwiseExploration::Hand(const std::function<void()>& call) {
  std::unique_lock lock(mutex_);
  if (abandoned_) return;
  call_ = &call;
  loopsTurn_ = false;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return loopsTurn_; });
}

void StepwiseExploration::Pause() {
  std::unique_lock lock(mutex_);
  if (abandoned_) return;
  paused_ = true;
  loopsTurn_ = false;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return loopsTurn_; });
}

bool StepwiseExploration::Advance() {
  std::unique_lock lock(mutex_);
  if (ended_) {
    if (loop_.joinable()) loop_.join();
    return false;
  }
  loopsTurn_ = true;
  turnChanged_.notify_all();
  for (;;) {
    turnChanged_.wait(lock, [this] { return !loopsTurn_; });
    if (call_) {
      const std::function<void()>& call = *call_;
      call_ = nullptr;
      // The loop waits for the turn meanwhile, so the call may take as long as it likes.
      lock.unlock();
      call();
      lock.lock();
      loopsTurn_ = true;
      turnChanged_.notify_all();
      continue;
    }
    if (paused_) {
      paused_ = false;
      return true;
    }
    if (ended_) {
      lock.unlock();
      loop_.join();
      return false;
    }
  }
}

}  // namespace kelvaro
