// Run records as JSON Lines files: writing, and reading with an error that names the line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "files/record_lines.h"
#include "maze/error.h"
#include "run/run_record.h"

namespace kelvaro {

struct RecordReadResult {
  std::optional<RunRecord> record;
  int line = 0;       // the line the error is on; 0 when it concerns the file as a whole
  std::string error;  // "line 7: ..." (from a stream) or "FILE:7: ..." (from a file)
  Error detail;       // the same as a value, naming the file, the line and the field
  std::string kind;   // the kind of run the header names ("explore", "mouse"), when it was read
};

void WriteRunRecord(std::ostream& out, const RunRecord& record);

// The end-of-run report in the desktop program's words, as a record's end line keeps it whatever
// language a front end shows, so that records of the same run stay the same bytes: the steps, and
// the shortest route's length and turns when there is one; empty for a run that was stopped.
std::string EndReport(const RecordedEnd& end);
// Refuses a line or a record past `limits` (by default the most any record holds) at once.
RecordReadResult ReadRunRecord(std::istream& in, const record::ReadLimits& limits = {});

// Written as maze files are (WriteFileSafely), so a failed write never leaves half a record in
// place of the old one.
Result<void> SaveRunRecord(const std::string& path, const RunRecord& record);
RecordReadResult LoadRunRecord(const std::string& path);

}  // namespace kelvaro
