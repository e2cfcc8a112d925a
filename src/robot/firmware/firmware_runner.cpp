// kelvaro-firmware-runner: the process a robot's firmware runs in, so that whatever it does
// cannot reach Kelvaro. Started by FirmwareHost as `kelvaro-firmware-runner LINK_FD FIRMWARE.so
// HOST_PID`; it maps the shared link page, loads the firmware, and implements the robot HAL
// (exported from this executable, so the firmware's undefined HAL symbols bind here).
#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kelvaro/robot_hal.h"
#include "robot/firmware/firmware_link.h"

#if defined(__SANITIZE_ADDRESS__)
// A firmware's own leaks, or its exit(), are not the runner's fault: no leak report at exit.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

using kelvaro::robot::Actuators;
using kelvaro::robot::FirmwareLink;
using kelvaro::robot::LinkState;
using kelvaro::robot::SensorReadings;

FirmwareLink* page = nullptr;  // shared with Kelvaro
pid_t host = 0;
Actuators actuators;      // what the firmware has set since its last wait
SensorReadings readings;  // the last tick's, frozen until the next wait

// Waits for the turn; the runner ends itself when Kelvaro is gone, so nothing waits forever.
void AwaitFirmwareTurn() {
  const timespec second{1, 0};
  while (!kelvaro::robot::AwaitTurn(page->turn, kelvaro::robot::kFirmwareTurn, page->firmwareSleeps,
                                    &second))
    if (::getppid() != host) ::_exit(0);
}

void PassToHost() {
  kelvaro::robot::PassTurn(page->turn, kelvaro::robot::kHostTurn, page->hostSleeps);
}

// Notes the signal for Kelvaro (a sanitizer's exit would hide it), then dies of it.
void OnFatalSignal(int signal) {
  page->fatalSignal.store(signal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void CatchFatalSignals() {
  // Its own stack, so a firmware that overflows its stack is still told apart.
  static char altStack[64 * 1024];
  stack_t stack{};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
    ::sigaction(s, &action, nullptr);
}

void Fail(LinkState state, const char* message) {
  std::snprintf(page->message, sizeof page->message, "%s", message ? message : "");
  page->state.store(state);
  PassToHost();
  ::_exit(0);
}

}  // namespace

extern "C" {

void kelvaro_wait_tick(void) {
  page->actuators = actuators;
  PassToHost();
  AwaitFirmwareTurn();
  readings = page->readings;
}

uint32_t kelvaro_millis(void) { return static_cast<uint32_t>(readings.tick); }

void kelvaro_set_motors(double left_volts, double right_volts) {
  actuators.left_volts = std::isfinite(left_volts) ? left_volts : 0.0;
  actuators.right_volts = std::isfinite(right_volts) ? right_volts : 0.0;
}

int32_t kelvaro_encoder_left(void) { return readings.left_encoder; }
int32_t kelvaro_encoder_right(void) { return readings.right_encoder; }
double kelvaro_gyro_z(void) { return readings.gyro_z_dps; }
int kelvaro_ir_count(void) { return readings.ir_count; }

uint16_t kelvaro_ir_read(int index, int emitter_on) {
  if (index < 0 || index >= readings.ir_count || index >= kelvaro::robot::kMaxIrSensors) return 0;
  return emitter_on ? readings.ir_lit[index] : readings.ir_dark[index];
}

int kelvaro_maze_width(void) { return page->maze.width; }
int kelvaro_maze_height(void) { return page->maze.height; }
int kelvaro_goal_count(void) { return page->maze.goalCount; }

int kelvaro_goal_cell(int index, int* x, int* y) {
  if (index < 0 || index >= page->maze.goalCount || !x || !y) return 0;
  *x = kelvaro::CellX(page->maze.goals[index]);
  *y = kelvaro::CellY(page->maze.goals[index]);
  return 1;
}

uint32_t kelvaro_buttons(void) { return readings.buttons; }
int kelvaro_button(int index) {
  return index >= 0 && index < KELVARO_HAL_MAX_BUTTONS ? (readings.buttons >> index) & 1u : 0;
}

void kelvaro_set_leds(uint32_t mask) { actuators.leds = mask; }
void kelvaro_set_led(int index, int on) {
  if (index < 0 || index >= KELVARO_HAL_LEDS) return;
  const uint32_t bit = 1u << index;
  actuators.leds = on ? actuators.leds | bit : actuators.leds & ~bit;
}

}  // extern "C"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "kelvaro-firmware-runner is started by Kelvaro, not by hand\n");
    return 2;
  }
  const int fd = std::atoi(argv[1]);
  host = static_cast<pid_t>(std::atol(argv[3]));
  void* mapped = ::mmap(nullptr, sizeof(FirmwareLink), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) return 2;
  // Nothing else of Kelvaro's reaches the firmware: the page stays mapped, every other file goes.
  ::close_range(3, ~0u, 0);
  page = static_cast<FirmwareLink*>(mapped);
  // What the firmware prints goes to Kelvaro's log of it, a line at a time, never to its stdout.
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  CatchFatalSignals();

  void* firmware = ::dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (!firmware) Fail(LinkState::kNotLoaded, ::dlerror());
  void* entry = ::dlsym(firmware, "kelvaro_robot_main");
  if (!entry) Fail(LinkState::kNoEntryPoint, "kelvaro_robot_main");
  page->state.store(LinkState::kLoaded);
  PassToHost();

  AwaitFirmwareTurn();
  readings = page->readings;
  reinterpret_cast<void (*)()>(entry)();
  std::fflush(stdout);
  page->actuators = actuators;
  page->state.store(LinkState::kReturned);
  PassToHost();
  ::_exit(0);
}
