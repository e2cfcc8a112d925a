/* Aborts while it is being loaded, in a constructor. */
#include <kelvaro/robot_hal.h>
#include <stdlib.h>

__attribute__((constructor)) static void Refuse(void) { abort(); }

void kelvaro_robot_main(void) { kelvaro_wait_tick(); }
