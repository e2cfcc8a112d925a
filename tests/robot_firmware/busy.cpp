// Runs three ticks, then computes forever without waiting; C++, so the HAL is checked from it too.
#include <kelvaro/robot_hal.h>

#include <atomic>

extern "C" void kelvaro_robot_main() {
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  std::atomic<unsigned> spin{0};
  for (;;) spin.fetch_add(1, std::memory_order_relaxed);
}
