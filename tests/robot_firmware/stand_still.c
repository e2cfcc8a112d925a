/* Stands still for a simulated minute, waiting tick after tick, then returns. */
#include <kelvaro/robot_hal.h>

void kelvaro_robot_main(void) {
  while (kelvaro_millis() < 60000) kelvaro_wait_tick();
}
