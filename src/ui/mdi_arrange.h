// Arrangements of the child windows that QMdiArea does not offer itself: tiling one above the
// other or side by side, minimising all, and lining up the minimised ones along the bottom.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace kelvaro {

// Windows one above the other, each as wide as the area.
void TileHorizontally(QMdiArea& area);
// Windows side by side, each as tall as the area.
void TileVertically(QMdiArea& area);
void MinimizeAll(QMdiArea& area);
// Minimised windows in rows from the bottom-left corner; the others stay where they are.
void ArrangeIcons(QMdiArea& area);
// `window` to the right of `other`, tops level: a run's mouse view beside the maze it explores.
void PlaceBeside(QMdiSubWindow& window, const QMdiSubWindow& other);

}  // namespace kelvaro
