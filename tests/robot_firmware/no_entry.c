/* A shared library with HAL calls but no kelvaro_robot_main. */
#include <kelvaro/robot_hal.h>

void robot_main(void) { kelvaro_wait_tick(); }
