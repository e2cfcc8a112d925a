// The run hash: every field of every record, in a fixed order and width.
#include "robot/trace.h"

#include <bit>
#include <initializer_list>

namespace kelvaro::robot {

// Takes the low byte first by shifting, so the hash doesn't depend on the machine's byte order.
void TraceHash::Mix(std::uint64_t word) {
  for (int i = 0; i < 8; ++i) {
    hash_ ^= (word >> (8 * i)) & 0xFF;
    hash_ *= 0x100000001B3ULL;
  }
}

void TraceHash::Add(const TraceRecord& r) {
  Mix(static_cast<std::uint64_t>(r.tick));
  for (double v : {r.x_mm, r.y_mm, r.heading_rad, r.left_wheel_rad_s, r.right_wheel_rad_s})
    Mix(std::bit_cast<std::uint64_t>(v));
  Mix(r.contact ? 1 : 0);
  const SensorReadings& s = r.sensors;
  Mix(static_cast<std::uint64_t>(s.tick));
  // Going through 32 bits stops sign extension: -1 enters as 0xFFFFFFFF.
  Mix(static_cast<std::uint32_t>(s.left_encoder));
  Mix(static_cast<std::uint32_t>(s.right_encoder));
  Mix(std::bit_cast<std::uint64_t>(s.gyro_z_dps));
  Mix(static_cast<std::uint64_t>(s.ir_count));
  // All slots enter, even beyond ir_count, keeping the width fixed; lit 3 and dark 5 pack as
  // 0x30005.
  for (int i = 0; i < kMaxIrSensors; ++i) Mix((std::uint64_t{s.ir_lit[i]} << 16) | s.ir_dark[i]);
  Mix(s.buttons);
}

}  // namespace kelvaro::robot
