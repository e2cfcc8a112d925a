// A mouse program's run record as a JSON Lines file, in the frame explore's records use: writing,
// and reading with an error that names the line.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "files/record_lines.h"
#include "maze/error.h"
#include "mouse/run_record.h"

namespace kelvaro::mouse {

// Bumped whenever a line's meaning changes; readers refuse any other version.
inline constexpr int kMouseRecordVersion = 1;

struct MouseRecordReadResult {
  std::optional<MouseRunRecord> record;
  int line = 0;       // the line the error is on; 0 when it concerns the file as a whole
  std::string error;  // "line 7: ..." (from a stream) or "FILE:7: ..." (from a file)
  Error detail;       // the same as a value, naming the file, the line and the field
};

void WriteMouseRecord(std::ostream& out, const MouseRunRecord& record);

// Writes a record line by line while the run goes on, so that nothing of it stays in memory: the
// header from `record` (maze, program, limits) at once, then the lines as they come, then the
// end. Once `limitBytes` are written it is Full(): a command line is still written (the end's
// figures count it), a log line no longer; the run is to be ended then.
class MouseRecordWriter : public RecordSink {
 public:
  using Output = std::function<void(std::string_view)>;
  MouseRecordWriter(Output out, const MouseRunRecord& record,
                    int64_t limitBytes = record::kMaxRecordBytes);
  void Take(RecordEvent event) override;
  void Take(RecordLog log) override;
  void End(const RecordEnd& end);
  bool Full() const { return full_; }
  int64_t Bytes() const { return bytes_; }

 private:
  void Put(std::string line);

  Output out_;
  int64_t limit_;
  int64_t bytes_ = 0;
  bool full_ = false;
};
// Refuses a line or a record past `limits` (by default the most any record holds) at once.
MouseRecordReadResult ReadMouseRecord(std::istream& in, const record::ReadLimits& limits = {});

// Written as maze files are (WriteFileSafely).
Result<void> SaveMouseRecord(const std::string& path, const MouseRunRecord& record);
MouseRecordReadResult LoadMouseRecord(const std::string& path);

}  // namespace kelvaro::mouse
