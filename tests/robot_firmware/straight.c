/* Drives straight ahead at 1 V for 1.5 s, then stops the motors and returns. */
#include <kelvaro/robot_hal.h>

void kelvaro_robot_main(void) {
  kelvaro_set_motors(1.0, 1.0);
  while (kelvaro_millis() < 1500) kelvaro_wait_tick();
  kelvaro_set_motors(0.0, 0.0);
  kelvaro_wait_tick();
}
