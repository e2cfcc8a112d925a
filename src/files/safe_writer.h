// The one way the program replaces a user's file: written beside it under a hidden name and
// renamed over it only once everything is written, so a failure never leaves half a file. Part of
// src/files, the bottom of the core, which every reader and writer of files goes through.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "maze/error.h"

namespace kelvaro {

// A file being written. Open() refuses what cannot be written before anything is (a missing
// folder, a read-only file, a link to nothing); the bytes then go to a temporary file beside the
// target, which Commit() renames over it. Dropped without Commit(), the temporary file is removed
// and the target is untouched. Devices and pipes are written in place, never replaced, and so is a
// writable file in a folder that takes no new files. SIGINT or SIGTERM while a temporary file
// exists removes it.
class SafeWriter {
 public:
  static Result<SafeWriter> Open(const std::string& path);

  SafeWriter(SafeWriter&& other) noexcept;
  SafeWriter& operator=(SafeWriter&& other) noexcept;
  ~SafeWriter();

  // Writes on; after the first failure nothing more is written and Commit() returns it.
  Result<void> Write(std::span<const uint8_t> bytes);
  Result<void> Write(std::string_view text);
  // Makes the bytes durable and puts them in place of the target.
  Result<void> Commit();

  const std::string& Path() const { return path_; }

 private:
  SafeWriter() = default;
  void Abandon();
  struct State;
  static Result<void> OpenInPlace(const std::string& path, State& s);

  std::string path_;
  std::unique_ptr<State> state_;
};

// Open, Write and Commit in one call.
Result<void> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

// What would stop a SafeWriter before it writes anything (a missing folder, a read-only file, a
// name that ends in '/'), so that a long job can refuse its output before it starts.
Result<void> CheckOutputPath(const std::string& path);

}  // namespace kelvaro
