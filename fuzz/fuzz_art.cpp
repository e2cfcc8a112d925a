// ASCII-art drawings: posts, walls, markers, line ends and sizes of every kind.
#include <algorithm>
#include <functional>
#include <vector>

#include "fuzz_check.h"

using namespace kelvaro;

// Turns the fuzz bytes into a drawing, parses it and, if a maze comes back, checks its form, size
// and goals before encoding it and parsing the result again, which must give the same maze. A
// failed check aborts; a rejected input ends after CheckResult.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  // A drawing starts with a post.
  if (size == 0 || (data[0] != 'o' && data[0] != '+')) bytes.push_back('o');
  bytes.insert(bytes.end(), data, data + size);
  const MazeReadResult r = ParseMaze(bytes, fuzz::kName);
  fuzz::CheckResult(r);
  if (!r) return 0;
  const LoadedMaze& m = *r;
  fuzz::Check(m.form == MazeForm::kAsciiArt && m.imported, "read as a drawing");
  fuzz::Check(
      m.width && m.height && *m.width >= 1 && *m.width <= 32 && *m.height >= 1 && *m.height <= 32,
      "size 1..32");
  // Dereferencing relies on the check above, which aborts if either size is absent.
  const int width = *m.width;
  const int height = *m.height;
  const auto inMaze = [&](int g) { return g >= 0 && CellX(g) < width && CellY(g) < height; };
  // greater_equal finds the first neighbours that do not rise, so duplicates fail too: 3, 7, 7
  // stops at 7 >= 7. No goals passes.
  const bool ascending =
      std::adjacent_find(m.goals.begin(), m.goals.end(), std::greater_equal<>()) == m.goals.end();
  fuzz::Check(ascending && std::all_of(m.goals.begin(), m.goals.end(), inMaze),
              "goals: distinct cells of the maze, ascending");
  const std::string art = EncodeAsciiArt(m.walls, *m.width, *m.height, m.goals);
  const MazeReadResult again =
      ParseMaze(std::span(reinterpret_cast<const uint8_t*>(art.data()), art.size()), fuzz::kName);
  fuzz::Check(again && again->walls == m.walls && again->goals == m.goals &&
                  again->width == m.width && again->height == m.height,
              "drawing round trip");
  return 0;
}
