// The test firmwares built beside the tests (tests/robot_firmware), by name.
#pragma once

#include <string>

namespace kelvaro::testing {

inline std::string TestFirmware(const std::string& name) {
  return std::string(KELVARO_TEST_FIRMWARE_DIR) + "/" + name + ".so";
}

}  // namespace kelvaro::testing
