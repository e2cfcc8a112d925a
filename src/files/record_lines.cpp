// The JSON Lines frame of run records and the readers of their fields.
#include "files/record_lines.h"

#include <istream>
#include <span>
#include <sstream>

#include "files/safe_writer.h"
#include "files/utf8.h"

namespace kelvaro::record {

// Each byte becomes two lowercase digits, high half first: 0xA7 gives "a7". Bytes() takes only
// lowercase, so both must change together.
std::string Hex(const uint8_t* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string s(2 * size, '0');
  for (size_t i = 0; i < size; ++i) {
    s[2 * i] = digits[bytes[i] >> 4];
    s[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
  return s;
}

std::string Hex(const std::vector<uint8_t>& bytes) { return Hex(bytes.data(), bytes.size()); }

// The reference points into `line`, so `line` must outlive it. A key that holds null counts as
// present; the typed readers below then refuse it by its type.
const json& Field(const json& line, const char* name) {
  const auto it = line.find(name);
  if (it == line.end())
    throw LineError(std::string("'") + name + "' is missing", ErrorCode::kRecordKeyMissing, name);
  return *it;
}

// Both bounds are inclusive. A number written with a fraction, such as 3.0, is refused even when
// it is whole.
int64_t Int64(const json& line, const char* name, int64_t lo, int64_t hi) {
  const json& v = Field(line, name);
  // The unsigned test must come before the signed reads: 18446744073709551615 converted to int64_t
  // is -1, which would pass wherever `lo` is -1 or less.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX) ||
      v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
    LineError error(std::string("'") + name + "' must be an integer " + std::to_string(lo) + ".." +
                        std::to_string(hi) + ", not " + v.dump(),
                    ErrorCode::kRecordNotInteger, name);
    // For this error `size` and `expected` carry the lower and upper bound, not a count found and
    // a count due.
    error.detail.value = v.dump();
    error.detail.size = lo;
    error.detail.expected = hi;
    throw error;
  }
  return v.get<int64_t>();
}

// The cast is lossless only while the caller keeps `lo` and `hi` within the range of int32_t,
// since nothing else limits the value here.
int32_t Int(const json& line, const char* name, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(Int64(line, name, lo, hi));
}

bool Bool(const json& line, const char* name) {
  const json& v = Field(line, name);
  if (!v.is_boolean())
    throw LineError(std::string("'") + name + "' must be true or false",
                    ErrorCode::kRecordNotBoolean, name);
  return v.get<bool>();
}

std::string Text(const json& line, const char* name) {
  const json& v = Field(line, name);
  if (!v.is_string())
    throw LineError(std::string("'") + name + "' must be a string", ErrorCode::kRecordNotString,
                    name);
  return v.get<std::string>();
}

// An empty string gives an empty vector.
std::vector<uint8_t> Bytes(const json& line, const char* name) {
  const std::string s = Text(line, name);
  // Checked before the halving below, which would otherwise drop the last digit unnoticed.
  if (s.size() % 2)
    throw LineError(std::string("'") + name + "' has an odd number of hex digits",
                    ErrorCode::kRecordHexOdd, name);
  std::vector<uint8_t> bytes(s.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    int value = 0;
    for (char c : s.substr(2 * i, 2)) {
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0)
        throw LineError(std::string("'") + name + "' holds a character that is no hex digit",
                        ErrorCode::kRecordHexDigit, name);
      // The first digit ends up as the high half: "3f" goes 0 * 16 + 3 = 3, then 3 * 16 + 15 = 63.
      value = value * 16 + d;
    }
    bytes[i] = static_cast<uint8_t>(value);
  }
  return bytes;
}

json Header(const char* run, int version) {
  return {{"type", "header"}, {"format", kFormat}, {"version", version}, {"run", run}};
}

std::string Dump(const json& line) {
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool IsUtf8Text(const std::string& text) { return IsUtf8(text); }

int CheckVersion(const json& header, int readable) {
  const json& version = Field(header, "version");
  if (!version.is_number_integer()) {
    throw LineError("'version' must be an integer", Rule(ErrorCode::kRecordNotInteger, "version",
                                                         version.dump(), "", readable, readable));
  }
  const int64_t v = version.get<int64_t>();
  if (v != readable) {
    LineError error("record version " + std::to_string(v) + " is " +
                        (v < readable ? "older" : "newer") + " than this program reads (version " +
                        std::to_string(readable) + ")",
                    ErrorCode::kRecordVersion, "version");
    error.detail.size = v;
    error.detail.expected = readable;
    throw error;
  }
  // Only a value equal to `readable` gets here, so it fits an int.
  return static_cast<int>(v);
}

namespace {

// A last line without its LF still counts as kLine; kEnd means that no byte was left to return.
enum class LineRead { kLine, kEnd, kTooLong };

// One line without its LF into `text`, taking no more than `most` bytes of it.
LineRead NextLine(std::streambuf& in, std::string& text, size_t most, int64_t& taken) {
  text.clear();
  for (int c = in.sbumpc();; c = in.sbumpc()) {
    // sbumpc gives bytes as non-negative values, so a 0xFF byte in the text is not taken for the
    // end.
    if (c == std::char_traits<char>::eof()) return text.empty() ? LineRead::kEnd : LineRead::kLine;
    // Counts the LF too, so `taken` is the bytes consumed from the stream, not the text kept.
    ++taken;
    if (c == '\n') return LineRead::kLine;
    // Tested after the LF, so a line of exactly `most` bytes passes and the next byte refuses it.
    // A CR counts as one of those bytes.
    if (text.size() == most) return LineRead::kTooLong;
    text.push_back(static_cast<char>(c));
  }
}

}  // namespace

FrameResult ReadLines(std::istream& in, const std::function<void(const json&)>& header,
                      const std::function<bool(const json&)>& body, const ReadLimits& limits) {
  FrameResult result;
  std::string text;
  int number = 0;
  bool ended = false, started = false;
  auto fail = [&](int line, const std::string& message, Error detail) {
    result.line = line;
    result.error = (line ? "line " + std::to_string(line) + ": " : std::string()) + message;
    result.detail = std::move(detail);
    result.detail.line = line;
    return result;
  };
  const auto problem = [](ErrorCode code, long long size = 0) {
    Error e;
    e.code = code;
    e.size = size;
    return e;
  };
  int64_t taken = 0;
  std::streambuf* buffer = in.rdbuf();
  for (LineRead read;
       buffer && (read = NextLine(*buffer, text, limits.lineBytes, taken)) != LineRead::kEnd;) {
    // Blank lines are counted as well, so the number matches what an editor shows.
    ++number;
    if (read == LineRead::kTooLong)
      return fail(number,
                  "longer than " + std::to_string(limits.lineBytes) +
                      " bytes, more than any record line holds",
                  problem(ErrorCode::kRecordLineTooLong, static_cast<long long>(limits.lineBytes)));
    if (taken > limits.recordBytes)
      return fail(number,
                  "the record passes " + std::to_string(limits.recordBytes) +
                      " bytes here, more than any record holds",
                  problem(ErrorCode::kRecordTooLarge, limits.recordBytes));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Skipped before the `ended` test, so blank lines may follow the end line.
    if (text.empty()) continue;
    if (ended)
      return fail(number, "nothing may follow the end line", problem(ErrorCode::kRecordAfterEnd));
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    const json line = json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object())
      return fail(number, "not a JSON object (the record is corrupt or was cut short)",
                  problem(ErrorCode::kRecordNotJson));
    try {
      if (!started) {
        // Each contains() must precede its lookup, because [] on a const object requires the key
        // to exist.
        if (!line.contains("type") || line["type"] != "header" || !line.contains("format") ||
            line["format"] != kFormat) {
          throw LineError("this is not a Kelvaro run record (its first line has no header)",
                          ErrorCode::kRecordNoHeader);
        }
        // Set before the callback, so the kind is known even when `header` refuses the version.
        if (line.contains("run") && line["run"].is_string()) result.kind = line["run"];
        header(line);
        started = true;
        continue;
      }
      ended = body(line);
    } catch (const LineError& e) {
      return fail(number, e.what(), e.detail);
    }
  }
  // A file of blank lines only also ends here.
  if (!started) return fail(0, "the record is empty", problem(ErrorCode::kRecordEmpty));
  if (!ended) {
    return fail(number, "the record stops here without its end line (it was cut short)",
                problem(ErrorCode::kRecordCutShort));
  }
  result.ok = true;
  return result;
}

std::string FileError(const std::string& path, int line, const std::string& error) {
  const std::string prefix = line ? "line " + std::to_string(line) + ": " : std::string();
  return path + ":" + (line ? std::to_string(line) + ": " : std::string(" ")) +
         error.substr(prefix.size());
}

// The whole text is built in memory first, so if `write` throws, the file at `path` has not been
// touched.
Result<void> SaveLines(const std::string& path, const std::function<void(std::ostream&)>& write) {
  std::ostringstream out;
  write(out);
  const std::string text = std::move(out).str();
  return WriteFileSafely(path,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kelvaro::record
