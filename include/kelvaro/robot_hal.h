/* Kelvaro's robot HAL: everything a robot's own control code (its firmware) may touch in the
 * simulator. A firmware is a shared library that defines kelvaro_robot_main and calls only these
 * functions to reach the robot; Kelvaro runs it in a process of its own, one 1 ms tick of the
 * simulated world per kelvaro_wait_tick call. Plain C99, usable from C++ and any language with a
 * C ABI. Build one with:
 *
 *   gcc -std=c99 -O2 -shared -fPIC -o my_robot.so my_robot.c
 *
 * Between two kelvaro_wait_tick calls no simulated time passes: every reading keeps the value it
 * had at the end of the last tick, and what the firmware sets (motors, LEDs) takes effect only at
 * the next wait and then holds until set again. */
#ifndef KELVARO_ROBOT_HAL_H
#define KELVARO_ROBOT_HAL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KELVARO_HAL_VERSION 2     /* 2: the maze facts */
#define KELVARO_HAL_MAX_IR 8      /* IR sensors a robot may have */
#define KELVARO_HAL_MAX_BUTTONS 4 /* buttons a robot may have */
#define KELVARO_HAL_LEDS 32       /* LEDs 0..31 */

/* The firmware's one entry point, called once after loading. Returning from it ends the run. */
void kelvaro_robot_main(void);

/* Waits for the next 1 ms tick: applies what was set since the last wait, lets the world run one
 * tick, and returns with that tick's readings. */
void kelvaro_wait_tick(void);

/* Milliseconds since the run began: the number of ticks waited. */
uint32_t kelvaro_millis(void);

/* Motor voltages, forward positive. Clamped by the world to its supply voltage; a value that is
 * not finite counts as 0. */
void kelvaro_set_motors(double left_volts, double right_volts);

/* Encoder counts since the run began, forward positive; they wrap as int32_t does. */
int32_t kelvaro_encoder_left(void);
int32_t kelvaro_encoder_right(void);

/* Yaw rate in degrees per second, counter-clockwise positive, with the gyro's bias and noise. */
double kelvaro_gyro_z(void);

/* IR sensors: how many the robot has (0..KELVARO_HAL_MAX_IR), and the ADC counts (0..65535) of
 * sensor `index` read this tick with its emitter on (emitter_on != 0: reflection and ambient) or
 * off (ambient only). An index outside 0..count-1 reads 0. */
int kelvaro_ir_count(void);
uint16_t kelvaro_ir_read(int index, int emitter_on);

/* Buttons: bit i set while button i is pressed; kelvaro_button reads one (0 outside range). */
uint32_t kelvaro_buttons(void);
int kelvaro_button(int index);

/* The maze as the contest announces it before the run, the same every tick: its size in cells and
 * its goal cells, x east and y north from the start cell (0, 0) in the south-west corner.
 * kelvaro_goal_cell puts goal `index` (0..count-1) into *x and *y and returns 1; outside that
 * range it returns 0 and leaves them alone. Since HAL version 2. */
int kelvaro_maze_width(void);
int kelvaro_maze_height(void);
int kelvaro_goal_count(void);
int kelvaro_goal_cell(int index, int* x, int* y);

/* LEDs: bit i lights LED i. kelvaro_set_led changes one and ignores an index outside 0..31. */
void kelvaro_set_leds(uint32_t mask);
void kelvaro_set_led(int index, int on);

#ifdef __cplusplus
}
#endif

#endif /* KELVARO_ROBOT_HAL_H */
