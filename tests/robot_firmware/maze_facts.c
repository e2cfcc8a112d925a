/* Tells back the maze facts through its LEDs, one fact per tick: width | height << 8 |
 * goal count << 16 first, then for goal index -1..count: found | x << 8 | y << 16 (x and y
 * start at 255, so an index out of range must leave them alone). Plain C99. */
#include <kelvaro/robot_hal.h>

void kelvaro_robot_main(void) {
  int i;
  kelvaro_set_leds((uint32_t)kelvaro_maze_width() | (uint32_t)kelvaro_maze_height() << 8 |
                   (uint32_t)kelvaro_goal_count() << 16);
  kelvaro_wait_tick();
  for (i = -1; i <= kelvaro_goal_count(); ++i) {
    int x = 255, y = 255;
    const int found = kelvaro_goal_cell(i, &x, &y);
    kelvaro_set_leds((uint32_t)found | (uint32_t)x << 8 | (uint32_t)y << 16);
    kelvaro_wait_tick();
  }
  if (kelvaro_goal_cell(0, 0, 0) != 0) kelvaro_set_leds(0xFFFFFFFFu);
  kelvaro_wait_tick();
}
