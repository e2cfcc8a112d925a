/* Tells back what it reads through what it sets, so the host's tests can check the HAL end to end.
 * Slot (tick % 4) 0-2: the motors carry the left encoder and the gyro; in slot 3 they are left
 * alone (they must hold). The LEDs carry, by slot: the clock; the buttons, the IR count and each
 * button read alone (with LED 0 switched off and 31 on); one IR sensor's lit and dark counts,
 * sensor -1..8 in turn; the right encoder. With button 3 held, slot 0 sets motors that are not
 * finite. Plain C99. */
#include <kelvaro/robot_hal.h>
#include <math.h>

void kelvaro_robot_main(void) {
  for (;;) {
    const uint32_t t = kelvaro_millis();
    const unsigned slot = t % 4;
    if (slot == 0 && kelvaro_button(3))
      kelvaro_set_motors(NAN, -INFINITY);
    else if (slot != 3)
      kelvaro_set_motors((double)kelvaro_encoder_left(), kelvaro_gyro_z());
    if (slot == 0) {
      kelvaro_set_leds(t);
    } else if (slot == 1) {
      uint32_t each = 0;
      int i;
      for (i = -1; i <= KELVARO_HAL_MAX_BUTTONS; ++i)
        each |= (uint32_t)kelvaro_button(i) << (i + 1);
      kelvaro_set_leds(kelvaro_buttons() | (uint32_t)kelvaro_ir_count() << 8 | each << 16);
      kelvaro_set_led(0, 0);
      kelvaro_set_led(31, 1);
      kelvaro_set_led(32, 1);
      kelvaro_set_led(-1, 1);
    } else if (slot == 2) {
      const int sensor = (int)((t / 4) % 10) - 1;
      kelvaro_set_leds(kelvaro_ir_read(sensor, 1) | (uint32_t)kelvaro_ir_read(sensor, 0) << 16);
    } else {
      kelvaro_set_leds((uint32_t)kelvaro_encoder_right());
    }
    kelvaro_wait_tick();
  }
}
