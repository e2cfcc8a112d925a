// The forms convert and generate write, by name, and the encoding and safe writing of one maze.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maze/grid.h"

namespace kelvaro::cli {

enum class OutputForm { kBinary, kText, kArt, kBinary16, kNum };

// "binary", "text", "art", "binary16" or "num"; throws UsageError for anything else (a Parser).
OutputForm ParseOutputForm(const std::string& name);

// A ".txt" name gets a drawing, as contest collections keep them, a ".num" name the cell list;
// any other the binary form.
OutputForm FormForPath(const std::string& path);

// The file bytes of `walls` in `form`. A drawing covers width x height with S and the goals.
// Throws UsageError naming `outPath` when the 16x16 form cannot hold the maze.
std::vector<uint8_t> EncodeMaze(OutputForm form, const WallMap& walls, int width, int height,
                                std::span<const int> goals, const std::string& outPath);

// The output name that means standard output.
inline constexpr char kStandardOutput[] = "-";

// Writes through WriteFileSafely, or to standard output for "-"; throws std::runtime_error with
// the reason when that fails.
void WriteMaze(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kelvaro::cli
