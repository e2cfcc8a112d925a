// The cell-list form some simulators keep their mazes in: one line per cell, its coordinates and
// its four walls as 0 or 1, north first. y = 0 is the south row, where the start cell lies.
//
//   0 0 0 1 1 1      x y N E S W: cell (0, 0), walls east, south and west
//   0 1 0 0 0 1
//   ...
//
// It carries no goals. Every cell of the width x height rectangle (the largest x and y plus one)
// appears once, and a wall is recorded alike on both of its sides.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {

// The order of the four wall fields.
constexpr std::array<uint8_t, 4> kNumSides = {kNorth, kEast, kSouth, kWest};

namespace {

constexpr int kNumFields = 6;

// The whole-number fields of one line, or fewer than six when it is no cell line.
std::vector<int> Fields(std::string_view line) {
  std::vector<int> fields;
  size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p == line.size()) break;
    int value = 0;
    const auto [end, error] = std::from_chars(line.data() + p, line.data() + line.size(), value);
    if (error != std::errc() || value < 0 || fields.size() == kNumFields) return {};
    if (end != line.data() + line.size() && *end != ' ' && *end != '\t') return {};
    fields.push_back(value);
    p = static_cast<size_t>(end - line.data());
  }
  if (fields.size() != kNumFields) return {};
  return fields;
}

std::vector<std::string_view> Lines(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // Blank lines at the end are no cells.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
    lines.pop_back();
  return lines;
}

Error LineError(const std::string& name, ErrorCode code, size_t index, std::string_view line) {
  Error error = Failure(name, code);
  error.line = static_cast<int>(index + 1);
  error.value = std::string(line.substr(0, 40));
  return error;
}

char SideLetter(uint8_t side) {
  return side == kNorth ? 'N' : side == kEast ? 'E' : side == kSouth ? 'S' : 'W';
}

}  // namespace

bool LooksLikeNum(std::span<const uint8_t> bytes) {
  const std::vector<std::string_view> lines =
      Lines(bytes.first(std::min<size_t>(bytes.size(), 64)));
  return !lines.empty() && Fields(lines[0]).size() == kNumFields;
}

MazeReadResult ParseNum(std::span<const uint8_t> bytes, const std::string& name) {
  const std::vector<std::string_view> lines = Lines(bytes);
  std::array<int, kCells> lineOf;
  lineOf.fill(-1);
  LoadedMaze maze;
  maze.fileKind = kFileKindBinary;
  maze.form = MazeForm::kNum;
  maze.imported = true;
  int width = 0, height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<int> f = Fields(lines[i]);
    if (f.empty()) return LineError(name, ErrorCode::kNumBadLine, i, lines[i]);
    if (f[0] >= kColumns || f[1] >= kColumns) {
      Error error = LineError(name, ErrorCode::kNumOutsideGrid, i, lines[i]);
      error.x = f[0];
      error.y = f[1];
      return error;
    }
    const int cell = CellIndex(f[0], f[1]);
    if (lineOf[cell] >= 0) {
      Error error = LineError(name, ErrorCode::kNumDuplicateCell, i, lines[i]);
      error.x = f[0];
      error.y = f[1];
      error.item = lineOf[cell] + 1;
      return error;
    }
    lineOf[cell] = static_cast<int>(i);
    for (int k = 0; k < 4; ++k) {
      const int value = f[2 + k];
      if (value > 1) {
        Error error = LineError(name, ErrorCode::kNumNotZeroOne, i, lines[i]);
        error.item = 3 + k;
        error.size = value;
        return error;
      }
      if (value == 1) maze.walls[cell] |= kNumSides[k];
    }
    width = std::max(width, f[0] + 1);
    height = std::max(height, f[1] + 1);
  }
  if (lines.empty()) return Failure(name, ErrorCode::kBlankText);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (lineOf[CellIndex(x, y)] >= 0) continue;
      Error error = Failure(name, ErrorCode::kNumMissingCell);
      error.x = x;
      error.y = y;
      error.width = width;
      error.height = height;
      return error;
    }
  }
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int cell = CellIndex(x, y);
      // Each shared side once, from the cell to its south or west.
      for (uint8_t side : {kNorth, kEast}) {
        const int n = NeighbourInGrid(cell, side);
        if ((side == kNorth ? y + 1 >= height : x + 1 >= width) || n < 0) continue;
        if (IsWalled(maze.walls[cell], side & 0x0F) ==
            IsWalled(maze.walls[n], Rotate(side, kReverse) & 0x0F))
          continue;
        const size_t later = static_cast<size_t>(std::max(lineOf[cell], lineOf[n]));
        Error error = LineError(name, ErrorCode::kNumWallsDisagree, later, lines[later]);
        error.x = x;
        error.y = y;
        error.key = std::string(1, SideLetter(side));
        error.item = std::min(lineOf[cell], lineOf[n]) + 1;
        return error;
      }
    }
  }
  maze.width = width;
  maze.height = height;
  return maze;
}

}  // namespace mazefile_detail

std::string EncodeNum(const WallMap& walls, int width, int height) {
  width = std::clamp(width, kMinMazeSize, kMaxMazeSize);
  height = std::clamp(height, kMinMazeSize, kMaxMazeSize);
  // A side counts when either cell records it, in either nibble, so both lines agree; the border
  // is closed, as the boundary walls close it in every run.
  const auto wall = [&](int x, int y, uint8_t side) {
    const int cell = CellIndex(x, y);
    const bool edge = (side == kNorth && y == height - 1) || (side == kSouth && y == 0) ||
                      (side == kEast && x == width - 1) || (side == kWest && x == 0);
    if (edge) return true;
    const int n = NeighbourInGrid(cell, side);
    const uint8_t w = walls[cell] | walls[cell] >> 4, v = walls[n] | walls[n] >> 4;
    return (w & side & 0x0F) != 0 || (v & Rotate(side, kReverse) & 0x0F) != 0;
  };
  std::string out;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      out += std::to_string(x) + ' ' + std::to_string(y);
      for (uint8_t side : mazefile_detail::kNumSides) out += wall(x, y, side) ? " 1" : " 0";
      out += '\n';
    }
  }
  return out;
}

}  // namespace kelvaro
