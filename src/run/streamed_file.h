// A file written while it grows and put in place only when it is whole, for a run record too long
// to be kept in memory. It goes as WriteFileSafely goes: into a hidden temporary file beside the
// target (named as that writer names its own), renamed over the target at the end, removed when
// the end never comes; a device or a pipe is written straight through.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "maze/error.h"

namespace kelvaro {

class StreamedFile {
 public:
  static Result<std::unique_ptr<StreamedFile>> Open(const std::string& path);
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  std::ostream& out() { return out_; }
  // Flushes, syncs and renames the temporary file over the target.
  Result<void> Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();

 private:
  StreamedFile() = default;

  std::string path_;    // as given, for errors
  std::string target_;  // the file itself, past any link
  std::string temp_;    // empty when writing straight through
  std::ofstream out_;
  bool done_ = false;
};

}  // namespace kelvaro
