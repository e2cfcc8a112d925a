/* Drives ahead at 2 V for 2 s, prints how far each wheel turned, stops the motors and returns:
   up a straight corridor it passes a few cells and reaches the wall at its end. */
#include <kelvaro/robot_hal.h>
#include <stdio.h>

void kelvaro_robot_main(void) {
  kelvaro_set_motors(2.0, 2.0);
  while (kelvaro_millis() < 2000) kelvaro_wait_tick();
  printf("encoders %ld %ld\n", (long)kelvaro_encoder_left(), (long)kelvaro_encoder_right());
  kelvaro_set_motors(0.0, 0.0);
  kelvaro_wait_tick();
}
