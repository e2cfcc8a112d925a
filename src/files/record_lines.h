// What every run record file shares, whatever ran: JSON Lines with a header line naming the format,
// its version and the kind of run, one object per line, nothing after the end line; and the field
// readers that say what is wrong with a line.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "maze/error.h"

namespace kelvaro::record {

// Keys keep the order written, so a line reads type first.
using json = nlohmann::ordered_json;

inline constexpr char kFormat[] = "kelvaro-run-record";

// The facts of a broken rule of a record line: the field to blame, what stands there, what it
// should have been (the choices, or what a replay gives), and numbers found and due.
inline Error Rule(ErrorCode code, std::string key, std::string value = {}, std::string wanted = {},
                  long long size = 0, long long expected = 0) {
  Error e;
  e.code = code;
  e.key = std::move(key);
  e.value = std::move(value);
  e.wanted = std::move(wanted);
  e.size = size;
  e.expected = expected;
  return e;
}

// A refusal of one line; the reader adds the line number. `what` is the command line's wording,
// `detail` the same as a value the desktop program words.
struct LineError : std::runtime_error {
  LineError(const std::string& what, ErrorCode code, const std::string& key = "")
      : std::runtime_error(what) {
    detail.code = code;
    detail.key = key;
  }
  LineError(const std::string& what, Error facts)
      : std::runtime_error(what), detail(std::move(facts)) {}
  Error detail;
};

std::string Hex(const uint8_t* bytes, size_t size);
std::string Hex(const std::vector<uint8_t>& bytes);

const json& Field(const json& line, const char* name);
int64_t Int64(const json& line, const char* name, int64_t lo, int64_t hi);
int32_t Int(const json& line, const char* name, int64_t lo, int64_t hi);
bool Bool(const json& line, const char* name);
std::string Text(const json& line, const char* name);
std::vector<uint8_t> Bytes(const json& line, const char* name);

// The header's first keys: type, format, version, run.
json Header(const char* run, int version);
// True when `text` is UTF-8 throughout, as JSON strings are.
bool IsUtf8Text(const std::string& text);
// One line as written; text that is not UTF-8 (a program's log, say) is kept with U+FFFD in place
// of the bytes that are not, rather than refused.
std::string Dump(const json& line);

// The most a record line and a whole record may hold. No line written comes near the line limit (a
// mouse program's command line is at most 64 KiB, a log line is cut there); the record limit is
// the largest `mouse --max-record-bytes` with room for the line that passes it and the end line.
inline constexpr size_t kMaxLineBytes = size_t{16} << 20;
inline constexpr int64_t kMaxRecordBytes = int64_t{256} << 20;
struct ReadLimits {
  size_t lineBytes = kMaxLineBytes;
  int64_t recordBytes = kMaxRecordBytes + 2 * static_cast<int64_t>(kMaxLineBytes);
};

// Reads the lines of a record: the header goes to `header` once its format is checked (it checks
// the version and kind itself), every later line to `body`, which answers true at the end line.
// Empty lines are skipped. On failure `line` is where (0: the file as a whole) and `error` says
// "line N: why". A line or a record past `limits` is refused as soon as it passes them, before
// it is held whole.
struct FrameResult {
  bool ok = false;
  int line = 0;
  std::string error;
  Error detail;      // the same as a value, with its line
  std::string kind;  // the header's run kind, when the header could be read that far
};
FrameResult ReadLines(std::istream& in, const std::function<void(const json&)>& header,
                      const std::function<bool(const json&)>& body, const ReadLimits& limits = {});

// The header's version as this program reads it, or a LineError saying older or newer.
int CheckVersion(const json& header, int readable);

// "PATH:N: why" (or "PATH: why") from an error a stream reader gave as "line N: why".
std::string FileError(const std::string& path, int line, const std::string& error);

// A record written by `write`, saved as maze files are (WriteFileSafely), so a failed write never
// leaves half a record in place of the old one.
Result<void> SaveLines(const std::string& path, const std::function<void(std::ostream&)>& write);

// A record file read by the stream reader `read`; its error then names the file.
template <class ReadResult>
ReadResult LoadLines(const std::string& path,
                     ReadResult (*read)(std::istream&, const ReadLimits&)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReadResult r;
    r.error = path + ": cannot open the file";
    r.detail.code = ErrorCode::kRecordCannotOpen;
    r.detail.path = path;
    return r;
  }
  ReadResult r = read(in, ReadLimits{});
  if (!r.record) {
    r.error = FileError(path, r.line, r.error);
    r.detail.path = path;
  }
  return r;
}

}  // namespace kelvaro::record
