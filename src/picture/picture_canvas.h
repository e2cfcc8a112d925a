// The maze picture as Qt holds it: a 725 by 725 image at 96 dots per inch, the typeface of its
// labels and numbers, and the geometry's positions as Qt points.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>

#include "picture/picture_geometry.h"

namespace kelvaro {

constexpr QPoint ToQPoint(PicturePoint p) { return {p.x, p.y}; }

// Picture positions of a cell (column x, row y).
constexpr QPoint CellCentre(int x, int y) { return ToQPoint(CellCentrePoint(x, y)); }
constexpr QPoint CellCentre(int cell) { return CellCentre(CellX(cell), CellY(cell)); }
constexpr QPoint LabelCorner(int x, int y) { return ToQPoint(LabelCornerPoint(x, y)); }
constexpr QPoint StepNumberCorner(int x, int y) { return ToQPoint(StepNumberCornerPoint(x, y)); }

// A new window's picture: white, at 96 dots per inch so that 12 points are 16 pixels.
QImage NewMazePicture();

// The labels' and step numbers' typeface: 12 points, no smoothing so every pixel is pure white.
QFont LabelFont();

}  // namespace kelvaro
