// Route tracing: walks the heading map of the last flood back from where it stopped to where it
// started, writing the route code backwards into RouteBuf and marking the unvisited cells entered.
//
//   RouteBuf: [0]=0 terminator, [1]=last element ... [i]=first element (the returned index)
//   run  element: 1 v nnnnnn   (v: every cell entered is visited; n: cells straight on)
//   turn element: 0 v 00 L B R 0 (v: the turn cell is visited; one of left/back/right)
#include "engine/adach.h"

namespace kelvaro {

int32_t TAdachForm::TraceRoute(int32_t startCell, int32_t endCell) {
  FillBytes(RouteCells, 0);
  RouteUnvisited = 0;
  RouteBuf[0] = 0;
  int32_t out = 0;
  int runLength = 0;
  uint8_t v = 0xFF;

  auto write = [&](uint8_t byte) { RouteBuf[++out] = byte; };

  int cursor = endCell;
  uint8_t h = HeadingMap[endCell];
  for (;;) {
    v &= Visited[cursor] & kVisitedBit;
    if (cursor == startCell) break;
    if (Visited[cursor] == 0) {
      RouteCells[cursor] = kMapSet;
      ++RouteUnvisited;
    }
    ++runLength;
    cursor += MoveDelta(Rotate(h, kReverse));
    const uint8_t h2 = HeadingMap[cursor];
    const uint8_t cursorVisited = Visited[cursor] & kVisitedBit;
    if (h2 == h) {
      if (cursorVisited == v) continue;
      write(static_cast<uint8_t>(kRunBit | v | runLength));
      runLength = 0;
      v = cursorVisited;
      continue;
    }
    write(static_cast<uint8_t>(kRunBit | v | runLength));
    uint8_t turn = cursorVisited;
    if (Rotate(h, kTurnRight) == h2) {
      turn |= kTurnLeftBit;
    } else if (Rotate(h, kReverse) == h2) {
      turn |= kTurnBackBit;
    } else if (Rotate(h, kTurnLeft) == h2) {
      turn |= kTurnRightBit;
    }
    write(turn);
    h = h2;
    runLength = 0;
    v = 0xFF;
  }
  if (runLength > 0) write(static_cast<uint8_t>(kRunBit | v | runLength));
  return out;
}

}  // namespace kelvaro
