/* Runs three ticks, then ends its process with code 7. */
#include <kelvaro/robot_hal.h>
#include <stdlib.h>

void kelvaro_robot_main(void) {
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  exit(7);
}
