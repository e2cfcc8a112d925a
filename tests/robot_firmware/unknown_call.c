/* Calls a function the HAL does not have, so it cannot be loaded. */
#include <kelvaro/robot_hal.h>

void kelvaro_fly(void);

void kelvaro_robot_main(void) {
  kelvaro_fly();
  kelvaro_wait_tick();
}
