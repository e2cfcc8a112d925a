/* Starts two processes that would live on, one in its group and one that leaves it, shows their
 * ids on the LEDs in ticks 0 and 1, then crashes in tick 3. */
#define _POSIX_C_SOURCE 200809L
#include <kelvaro/robot_hal.h>
#include <unistd.h>

static pid_t Linger(int leave_group) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (leave_group) setsid();
    for (;;) pause();
  }
  return pid;
}

void kelvaro_robot_main(void) {
  volatile int* nowhere = 0;
  kelvaro_set_leds((uint32_t)Linger(0));
  kelvaro_wait_tick();
  kelvaro_set_leds((uint32_t)Linger(1));
  while (kelvaro_millis() < 3) kelvaro_wait_tick();
  *nowhere = 1;
}
