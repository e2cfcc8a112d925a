/* Runs three ticks, then writes through a null pointer. */
#include <kelvaro/robot_hal.h>

void kelvaro_robot_main(void) {
  volatile int* nowhere = 0;
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  *nowhere = 1;
}
