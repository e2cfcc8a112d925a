// Route code and the one reader of it. A route is a string of one-byte elements, runs of cells
// straight on and turns, each marked with whether it lies over visited cells:
//
//   run  element: 1 v nnnnnn    (v: every cell the run enters is visited; n: cells straight on)
//   turn element: 0 v 00 L B R 0 (v: the turn cell is visited; L left, B about-turn, R right)
//
// A route reference points at the route's first element; the others follow at lower addresses
// down to a 0 byte, which ends the route and is not an element. Everything that follows, draws,
// counts or checks a route reads it through RouteCode, so all of them agree on every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "maze/grid.h"

namespace kelvaro {

inline constexpr uint8_t kRunBit = 0x80;
inline constexpr uint8_t kVisitedBit = 0x40;
inline constexpr uint8_t kRunLengthMask = 0x3F;
inline constexpr uint8_t kTurnRightBit = 0x02;
inline constexpr uint8_t kTurnBackBit = 0x04;
inline constexpr uint8_t kTurnLeftBit = 0x08;

// One element. A byte without the run bit and without any turn bit (the tracer never writes one)
// is neither a move nor a turn: it leaves the position and the heading as they are.
struct RouteElement {
  uint8_t code = 0;

  constexpr bool IsRun() const { return (code & kRunBit) != 0; }
  // Cells moved straight on; 0 for a turn.
  constexpr int RunLength() const { return IsRun() ? code & kRunLengthMask : 0; }
  constexpr bool Visited() const { return (code & kVisitedBit) != 0; }
  // The turn in the mouse's own frame (kRight, kLeft or kBack), 0 for none. A byte with more than
  // one turn bit turns as the mouse's Turn reads it: right before left before about-turn.
  constexpr uint8_t Turn() const {
    if (IsRun()) return 0;
    if (code & kTurnRightBit) return kRight;
    if (code & kTurnLeftBit) return kLeft;
    if (code & kTurnBackBit) return kBack;
    return 0;
  }
  constexpr bool IsTurn() const { return Turn() != 0; }
  // The absolute heading after this element, starting from `heading`.
  constexpr uint8_t HeadingAfter(uint8_t heading) const {
    switch (Turn()) {
      case kRight:
        return Rotate(heading, kTurnRight);
      case kLeft:
        return Rotate(heading, kTurnLeft);
      case kBack:
        return Rotate(heading, kReverse);
      default:
        return heading;
    }
  }
};

// The elements of one route, as a range: `for (RouteElement e : RouteCode(ref))`.
class RouteCode {
 public:
  class Iterator {
   public:
    using value_type = RouteElement;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    RouteElement operator*() const { return RouteElement{*at_}; }
    Iterator& operator++() {
      at_ += step_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    bool operator==(std::default_sentinel_t) const { return at_ == stop_ || *at_ == 0; }
    // Whether the element after this one is a run: a wall ahead then still blocks the way.
    bool NextIsRun() const {
      Iterator next = *this;
      ++next;
      return next != std::default_sentinel && (*next).IsRun();
    }

   private:
    friend class RouteCode;
    Iterator(const uint8_t* at, const uint8_t* stop, int step)
        : at_(at), stop_(stop), step_(step) {}
    const uint8_t* at_ = nullptr;
    const uint8_t* stop_ = nullptr;  // one past the last byte of a bounded route, else none
    int step_ = -1;
  };

  // The route at a route reference: read towards lower addresses up to the 0 terminator.
  explicit RouteCode(const uint8_t* first) : begin_(first, nullptr, -1) {}
  // A route stored in reading order (as a run's result keeps it), up to its end or a 0 byte.
  static RouteCode InReadingOrder(std::span<const uint8_t> code) {
    return RouteCode(Iterator(code.data(), code.data() + code.size(), 1));
  }

  Iterator begin() const { return begin_; }
  std::default_sentinel_t end() const { return {}; }

 private:
  explicit RouteCode(Iterator begin) : begin_(begin) {}
  Iterator begin_;
};

// Length in cells (the sum of the runs) and number of turns of a route.
struct RouteCount {
  int32_t length = 0;
  int32_t turns = 0;
};

inline RouteCount CountRoute(const RouteCode& route) {
  RouteCount count;
  for (const RouteElement e : route) {
    count.length += e.RunLength();
    count.turns += e.IsTurn() ? 1 : 0;
  }
  return count;
}

}  // namespace kelvaro
