// Motion profile files: TOML that names a preset and overrides any value of the motion model.
//
//   preset = "half-size"          # or "classic"; absent: chosen by the maze's size
//   name = "my mouse"
//   cell_mm = 90
//   start_speed_mm_s = 420
//   [along]     acceleration_mm_s2 = 4200   top_speed_mm_s = 1500
//   [diagonal]  acceleration_mm_s2 = 3600   top_speed_mm_s = 1200
//   [turn_ms]   f45 = 257  f90 = 375  f135 = 465  f180 = 563  fv90 = 388  fs90 = 287
//   [search]    speed_mm_s = 300  turn90_ms = 237  about_turn_ms = 3000  start_from_rest_ms = 3000
//
// Every key is optional. Numbers must be finite and in range: cell_mm 10..1000, speeds 1..50000
// mm/s, accelerations 1..1000000 mm/s², times 1..60000 ms; then no time the model computes can
// overflow. Unknown keys are refused so a misspelt key never goes unnoticed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "maze/error.h"
#include "motion/motion_profile.h"

namespace kelvaro::motion {

class ProfileFile {
 public:
  struct Result;
  // A profile file longer than this is no profile, and is not read.
  static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;
  // Reads and checks a file (a regular one only); the error names the file, the line and the key.
  static Result Read(const std::string& path);
  // Parses text that came from `name` (for messages).
  static Result Parse(const std::string& text, const std::string& name);

  // The preset the file names, else the one for the maze size, with the file's values on top.
  MotionProfile Apply(int width, int height) const;

 private:
  std::optional<std::string> preset_;
  std::optional<std::string> name_;
  std::vector<std::pair<int, double>> values_;  // index into the key table, value in model units
};

struct ProfileFile::Result {
  std::optional<ProfileFile> file;
  std::string error;  // English, as the command line words it
  // The same as a value: a kProfile... code, or the reading error (kIsFolder, kCannotRead...).
  Error detail;
};

}  // namespace kelvaro::motion
