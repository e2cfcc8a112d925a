/* Runs three ticks, says so on stdout, then returns from its entry point. */
#include <kelvaro/robot_hal.h>
#include <stdio.h>

void kelvaro_robot_main(void) {
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  printf("returning after %u ticks\n", (unsigned)kelvaro_millis());
}
