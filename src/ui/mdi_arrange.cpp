// Child window arrangements for the window menu.
#include "ui/mdi_arrange.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kelvaro {

namespace {

// The windows a tile places: visible and not minimised, in the area's creation order.
QList<QMdiSubWindow*> Tileable(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isHidden() && !w->isMinimized()) windows << w;
  }
  return windows;
}

void Tile(QMdiArea& area, bool stacked) {
  const QList<QMdiSubWindow*> windows = Tileable(area);
  if (windows.isEmpty()) return;
  const QRect space = area.viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* w = windows[i];
    // A maximised window is restored first so that it can take the size of its tile.
    if (w->isMaximized()) w->showNormal();
    // Integer bounds so the windows meet without gaps and fill the area exactly.
    if (stacked) {
      // Each bound is computed from the whole height, so rounding never adds up: three windows in
      // 100 pixels get the bounds 0, 33, 66 and 100.
      const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
      w->setGeometry(0, top, space.width(), bottom - top);
    } else {
      const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
      w->setGeometry(left, 0, right - left, space.height());
    }
  }
}

}  // namespace

void TileHorizontally(QMdiArea& area) { Tile(area, true); }

void TileVertically(QMdiArea& area) { Tile(area, false); }

void MinimizeAll(QMdiArea& area) {
  for (QMdiSubWindow* w : area.subWindowList()) w->showMinimized();
}

void ArrangeIcons(QMdiArea& area) {
  const QRect space = area.viewport()->rect();
  // `left` is the next free column and `bottom` the lower edge of the row being filled.
  int left = 0, bottom = space.height();
  for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized()) continue;
    const QSize size = w->size();
    // In an area 400 wide, a third icon of width 160 would end at 480 and starts a new row. The
    // test on `left` keeps an icon wider than the area from leaving an empty row below it.
    if (left > 0 && left + size.width() > space.width()) {
      left = 0;
      bottom -= size.height();
    }
    w->move(left, bottom - size.height());
    left += size.width();
  }
}

void PlaceBeside(QMdiSubWindow& window, const QMdiSubWindow& other) {
  const QRect at = other.geometry();
  // Left plus width is the first column past `other`; QRect::right() is one less and would overlap
  // it.
  window.move(at.left() + at.width(), at.top());
}

}  // namespace kelvaro
