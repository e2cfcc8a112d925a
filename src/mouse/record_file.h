// A mouse program's run record as a JSON Lines file, in the frame explore's records use: writing,
// and reading with an error that names the line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "maze/error.h"
#include "mouse/run_record.h"

namespace kelvaro::mouse {

// Bumped whenever a line's meaning changes; readers refuse any other version.
inline constexpr int kMouseRecordVersion = 1;

struct MouseRecordReadResult {
  std::optional<RunRecord> record;
  int line = 0;       // the line the error is on; 0 when it concerns the file as a whole
  std::string error;  // "line 7: ..." (from a stream) or "FILE:7: ..." (from a file)
};

void WriteMouseRecord(std::ostream& out, const RunRecord& record);
MouseRecordReadResult ReadMouseRecord(std::istream& in);

// Written as maze files are (WriteFileSafely).
Result<void> SaveMouseRecord(const std::string& path, const RunRecord& record);
MouseRecordReadResult LoadMouseRecord(const std::string& path);

}  // namespace kelvaro::mouse
