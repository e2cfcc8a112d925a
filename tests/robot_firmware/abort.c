/* Runs three ticks, then aborts. */
#include <kelvaro/robot_hal.h>
#include <stdlib.h>

void kelvaro_robot_main(void) {
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  abort();
}
