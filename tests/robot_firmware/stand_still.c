/* Stands still for ten simulated minutes, waiting tick after tick, then returns. */
#include <kelvaro/robot_hal.h>

void kelvaro_robot_main(void) {
  while (kelvaro_millis() < 600000) kelvaro_wait_tick();
}
