// Run records of both kinds, as JSON Lines in any arrangement: a record or an error saying what is
// wrong; a record read writes back as the same record, and replays to its last step.
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "mouse/record_file.h"
#include "run/run_record_file.h"
#include "run/run_replay.h"

using namespace kelvaro;

namespace {

void Explore(const std::string& text) {
  std::istringstream in(text);
  const RecordReadResult r = ReadRunRecord(in);
  if (!r.record) {
    fuzz::Check(!r.error.empty(), "an exploration record's error says what is wrong");
    return;
  }
  std::ostringstream out;
  WriteRunRecord(out, *r.record);
  std::istringstream back(out.str());
  const RecordReadResult again = ReadRunRecord(back);
  fuzz::Check(again.record && *again.record == *r.record, "exploration record round trip");
  if (!ReplayDifference(*r.record).empty()) return;
  RunReplayer replayer(*r.record);
  replayer.At(replayer.LastStep());
}

void Mouse(const std::string& text) {
  std::istringstream in(text);
  const mouse::MouseRecordReadResult r = mouse::ReadMouseRecord(in);
  if (!r.record) {
    fuzz::Check(!r.error.empty(), "a mouse record's error says what is wrong");
    return;
  }
  std::ostringstream out;
  mouse::WriteMouseRecord(out, *r.record);
  std::istringstream back(out.str());
  const mouse::MouseRecordReadResult again = mouse::ReadMouseRecord(back);
  fuzz::Check(again.record && *again.record == *r.record, "mouse record round trip");
  const mouse::RecordReplayer replayer(*r.record);
  fuzz::Check(replayer.At(replayer.LastStep()).pose == r.record->end.pose, "mouse record replays");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Explore(text);
  Mouse(text);
  return 0;
}
