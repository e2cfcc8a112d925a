// The program's picture and the mouse's track, kept from the interpreter's effects.
#include "mouse/mouse_marks.h"

#include <type_traits>

namespace kelvaro::mouse {

// Keeps the picture and the track as effects arrive. Apply sends each effect to its branch: marks
// edit walls, colours or texts by cell, while moves go through MoveTo one half step at a time.
// MoveTo extends the last run of the path, so that run must hold at least one point, which the
// constructor and each reset see to.
MouseMarks::MouseMarks() {
  path_.push_back({kStartCentre});
  Visit(kStartCentre);
}

void MouseMarks::Visit(HalfPoint point) {
  if (IsCentre(point)) visited_[CellIndex(CellXOf(point), CellYOf(point))] = kMapSet;
}

void MouseMarks::MoveTo(HalfPoint point) {
  std::vector<HalfPoint>& run = path_.back();
  // A repeated point is dropped before anything is counted, so standing still adds no entry.
  if (run.back() == point) return;
  // Points along one straight line need only its ends.
  if (run.size() >= 2) {
    // The middle point goes only if the cross product is zero (same line) and the dot product is
    // positive (same direction). From (1,1) and (1,2) to (1,3) leaves (1,1) and (1,3); going back
    // to (1,1) keeps (1,2) as the turning point.
    const HalfPoint a = run[run.size() - 2], b = run.back();
    if ((b.u - a.u) * (point.v - b.v) == (b.v - a.v) * (point.u - b.u) &&
        (b.u - a.u) * (point.u - b.u) + (b.v - a.v) * (point.v - b.v) > 0)
      run.pop_back();
  }
  run.push_back(point);
  Visit(point);
  if (IsCentre(point)) ++entries_[CellIndex(CellXOf(point), CellYOf(point))];
}

void MouseMarks::Apply(const Effect& effect) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MoveEffect>) {
          // Every cell passed counts as visited, not only the one the move ends in.
          for (int64_t i = 1; i <= e.halfSteps; ++i)
            MoveTo(Advanced(e.from.at, e.from.heading, static_cast<int>(i)));
        } else if constexpr (std::is_same_v<E, ResetEffect>) {
          // The start cell was marked visited at construction and that is never cleared, so only
          // the path needs a new run; this is not counted as an entry.
          path_.push_back({kStartCentre});
        } else if constexpr (std::is_same_v<E, MarkEffect>) {
          const int cell = CellIndex(e.x, e.y);
          switch (e.kind) {
            case MarkEffect::kSetWall:
              AddWall(walls_, cell, e.side);
              break;
            case MarkEffect::kClearWall:
              RemoveWall(walls_, cell, e.side);
              break;
            case MarkEffect::kSetColor:
              colours_[cell] = e.colour;
              break;
            case MarkEffect::kClearColor:
              colours_[cell] = 0;
              break;
            case MarkEffect::kClearAllColor:
              colours_.fill(0);
              break;
            case MarkEffect::kSetText:
              texts_[cell] = e.text;
              break;
            case MarkEffect::kClearText:
              texts_[cell].clear();
              break;
            case MarkEffect::kClearAllText:
              for (std::string& t : texts_) t.clear();
              break;
          }
        }
      },
      effect);
}

}  // namespace kelvaro::mouse
