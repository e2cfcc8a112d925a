// ASCII-art drawings as contest maze collections keep them, north up, any size up to 32x32:
//
//   o---o---o---o      post lines: a post 'o' or '+' every fourth column, "---" (a wall) or three
//   |       | G |      spaces between; cell lines: '|' or ' ' at the post columns, and ' ', 'S' or
//   o   o---o   o      'G' in the middle of each cell (column 4x+2).
//   | S |       |
//   o---o---o---o      2H+1 lines of 4W+1 characters; this one is 3 wide and 2 high.
//
// Cell (x, y) sits on line 2(H-1-y)+1 (0-based), columns 4x..4x+4. The drawing goes to the
// south-west corner of the grid. It has one mark per edge, so every wall lands on both cells.
#include <algorithm>
#include <string_view>
#include <vector>

#include "maze/maze_settings.h"
#include "mazefile/maze_file_internal.h"

namespace kelvaro {
namespace mazefile_detail {
namespace {

constexpr size_t kMaxLines = 2 * kMaxMazeSize + 1;
constexpr size_t kMaxLineLength = 4 * kMaxMazeSize + 1;

bool IsPost(char c) { return c == 'o' || c == '+'; }

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A problem at line `row`, column `column` (0-based) of the drawing `name`, whose first line is
// line `first` of the file.
Error At(const std::string& name, ErrorCode code, size_t first, size_t row, size_t column = 0,
         std::string found = {}) {
  Error error = Failure(name, code);
  error.line = static_cast<int>(row + first);
  error.column = static_cast<int>(column + 1);
  error.value = std::move(found);
  return error;
}

// LF or CR LF; blank lines at either end do not count, `skipped` says how many led.
std::vector<std::string_view> SplitLines(std::span<const uint8_t> bytes, size_t& skipped) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string_view> lines;
  size_t firstDrawn = std::string_view::npos;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Past kMaxLines + 1 drawn lines the drawing is refused anyway; keep a huge input from
    // costing memory.
    if (!IsBlank(line)) {
      if (firstDrawn == std::string_view::npos) firstDrawn = lines.size() - 1;
      if (lines.size() - firstDrawn > kMaxLines + 1) break;
    }
    start = end + 1;
  }
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  skipped = 0;
  while (skipped < lines.size() && IsBlank(lines[skipped])) ++skipped;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(skipped));
  return lines;
}

// The first character of line `row` that has no place in a drawing.
Result<void> CheckLine(const std::string& name, std::string_view line, size_t row, size_t first) {
  for (size_t column = 0; column < line.size(); ++column) {
    const char c = line[column];
    const size_t place = column % 4;
    const auto refuse = [&](ErrorCode code) { return At(name, code, first, row, column, {c}); };
    if (row % 2 == 0) {
      if (place == 0) {
        if (!IsPost(c)) return refuse(ErrorCode::kArtExpectedPost);
      } else if (c != '-' && c != ' ') {
        return refuse(ErrorCode::kArtExpectedDash);
      } else if (place == 1) {
        const std::string_view edge = line.substr(column, 3);
        if (edge != "---" && edge != "   " &&
            edge.find_first_not_of("- ") == std::string_view::npos) {
          return At(name, ErrorCode::kArtBadWall, first, row, column, std::string(edge));
        }
      }
    } else if (place == 0) {
      if (c != '|' && c != ' ') return refuse(ErrorCode::kArtExpectedBar);
    } else if (place == 2) {
      if (c != ' ' && c != 'S' && c != 'G') return refuse(ErrorCode::kArtExpectedMark);
    } else if (c != ' ') {
      return refuse(ErrorCode::kArtExpectedSpace);
    }
  }
  return {};
}

// Enough lines, an odd number of them, and a first line of 4 per cell plus 1. `cut`: the read
// stopped before the end of the file.
Result<void> CheckSize(const std::string& name, const std::vector<std::string_view>& lines,
                       size_t first, bool cut) {
  const size_t count = lines.size();
  // A first line far too long is the problem even when the read stopped inside it.
  const size_t length = count > 0 ? lines[0].size() : 0;
  const auto wrongWidth = [&](ErrorCode code) {
    Error error = At(name, code, first, 0);
    error.size = static_cast<long long>(length);
    return error;
  };
  if (length > kMaxLineLength)
    return wrongWidth(cut && count == 1 ? ErrorCode::kArtTooWideCut : ErrorCode::kArtTooWide);
  if (count > kMaxLines) return At(name, ErrorCode::kArtTooTall, first, kMaxLines);
  if (count < 3) return At(name, ErrorCode::kArtTooShort, first, count);
  if (count % 2 == 0) return At(name, ErrorCode::kArtNoSouthBorder, first, count - 1);
  if (length < 5 || length % 4 != 1) return wrongWidth(ErrorCode::kArtBadWidth);
  return {};
}

// Every line as long as the first and made of the right characters.
Result<void> CheckLines(const std::string& name, const std::vector<std::string_view>& lines,
                        size_t first) {
  const size_t length = lines[0].size();
  for (size_t row = 0; row < lines.size(); ++row) {
    if (lines[row].size() != length) {
      Error error = At(name, ErrorCode::kArtRagged, first, row);
      error.size = static_cast<long long>(lines[row].size());
      error.item = static_cast<int>(first);
      error.expected = static_cast<long long>(length);
      return error;
    }
    if (auto checked = CheckLine(name, lines[row], row, first); !checked) return checked;
  }
  return {};
}

// A wall all round: the first and last lines all dashes, the first and last columns all bars.
Result<void> CheckBorder(const std::string& name, const std::vector<std::string_view>& lines,
                         size_t first) {
  const size_t count = lines.size(), length = lines[0].size();
  for (const size_t row : {size_t{0}, count - 1}) {
    for (size_t column = 1; column < length; column += 4) {
      if (lines[row][column] != '-') return At(name, ErrorCode::kArtOpenBorder, first, row, column);
    }
  }
  for (size_t row = 1; row < count; row += 2) {
    for (const size_t column : {size_t{0}, length - 1}) {
      if (lines[row][column] != '|') return At(name, ErrorCode::kArtOpenBorder, first, row, column);
    }
  }
  return {};
}

// The walls and goals of a drawing that passed the checks.
LoadedMaze ReadCells(const std::vector<std::string_view>& lines) {
  const int width = static_cast<int>(lines[0].size() / 4);
  const int height = static_cast<int>(lines.size() / 2);
  LoadedMaze maze;
  maze.fileKind = kFileKindBinary;
  maze.form = MazeForm::kAsciiArt;
  maze.imported = true;
  maze.width = width;
  maze.height = height;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const size_t row = static_cast<size_t>(2 * (height - 1 - y) + 1);
      const size_t column = static_cast<size_t>(4 * x);
      uint8_t w = 0;
      if (lines[row - 1][column + 1] == '-') w |= kNorth;
      if (lines[row + 1][column + 1] == '-') w |= kSouth;
      if (lines[row][column] == '|') w |= kWest;
      if (lines[row][column + 4] == '|') w |= kEast;
      const int cell = CellIndex(x, y);
      maze.walls[cell] = w;
      if (lines[row][column + 2] == 'G') maze.goals.push_back(cell);
    }
  }
  // Cells were visited in index order, so the goals are already ascending.
  return maze;
}

}  // namespace

MazeReadResult ParseAsciiArt(std::span<const uint8_t> bytes, const std::string& name, bool cut) {
  size_t skipped = 0;
  const std::vector<std::string_view> lines = SplitLines(bytes, skipped);
  const size_t first = skipped + 1;
  if (auto checked = CheckSize(name, lines, first, cut); !checked) return checked.error();
  if (auto checked = CheckLines(name, lines, first); !checked) return checked.error();
  if (auto checked = CheckBorder(name, lines, first); !checked) return checked.error();
  return ReadCells(lines);
}

}  // namespace mazefile_detail

std::string EncodeAsciiArt(const WallMap& walls, int width, int height,
                           std::span<const int> goals) {
  width = std::clamp(width, kMinMazeSize, kMaxMazeSize);
  height = std::clamp(height, kMinMazeSize, kMaxMazeSize);
  const auto inside = [&](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; };
  const auto walled = [&](int x, int y, uint8_t side) {
    return inside(x, y) && IsWalled(walls[CellIndex(x, y)], side);
  };
  const auto isGoal = [&](int cell) {
    return std::find(goals.begin(), goals.end(), cell) != goals.end();
  };

  std::string out;
  out.reserve(static_cast<size_t>((2 * height + 1) * (4 * width + 2)));
  // The edge north of row y, for y = height-1 down to -1 (the south border).
  const auto postLine = [&](int y) {
    for (int x = 0; x < width; ++x) {
      const bool wall =
          y == height - 1 || y == -1 || walled(x, y, kNorth) || walled(x, y + 1, kSouth);
      out += wall ? "o---" : "o   ";
    }
    out += "o\n";
  };
  for (int y = height - 1; y >= 0; --y) {
    postLine(y);
    for (int x = 0; x < width; ++x) {
      const bool wall = x == 0 || walled(x - 1, y, kEast) || walled(x, y, kWest);
      const int cell = CellIndex(x, y);
      const char marker = isGoal(cell) ? 'G' : cell == kStartCell ? 'S' : ' ';
      out += wall ? '|' : ' ';
      out += ' ';
      out += marker;
      out += ' ';
    }
    out += "|\n";
  }
  postLine(-1);
  return out;
}

}  // namespace kelvaro
