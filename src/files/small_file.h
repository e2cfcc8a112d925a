// The one reader of small files: maze files, settings files, motion profiles. Only a regular file
// is read (a pipe would block, /dev/zero never ends), and only up to a size cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maze/error.h"

namespace kelvaro {

struct SmallFileOptions {
  std::size_t limit = std::size_t{1} << 20;  // the most bytes read
  // A longer file is refused (kFileTooLarge, expected: the limit), or its beginning is read.
  enum class Larger { kRefuse, kCut } larger = Larger::kRefuse;
  // A folder is refused as kIsFolder; false: as kNotRegularFile, like any other special file.
  bool nameFolders = true;
};

struct SmallFile {
  std::vector<uint8_t> bytes;
  bool cut = false;  // the bytes are the beginning of a longer file (Larger::kCut)
};

// The file's bytes, or an error with its path: kNoFileName, kNoSuchFile, kIsFolder,
// kNotRegularFile, kCannotOpen, kCannotRead (systemError), kFileTooLarge.
Result<SmallFile> ReadSmallFile(const std::string& path, const SmallFileOptions& options = {});

}  // namespace kelvaro
