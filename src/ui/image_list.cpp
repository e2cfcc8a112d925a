// The pictures of the image list, each painted on a transparent 16 by 16 pixmap.
#include "ui/image_list.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace kelvaro {

namespace {

// QColor is plain data and may be built before the application object exists. The pixmaps may not,
// so they are made in Paint when an icon is asked for.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kShade(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kBrown(128, 64, 0);
const QColor kSilver(192, 192, 192);

// Each picture gets a fresh painter, so a pen, brush or antialiasing hint set by one drawing
// function does not carry over to the next picture. QPixmap needs a running QGuiApplication, so no
// icon may be made before there is one.
QIcon Paint(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(16, 16);
  // A new pixmap's contents are undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  draw(painter);
  // The painter lets go of the pixmap before the icon takes its copy.
  painter.end();
  return QIcon(pixmap);
}

// A page with its top-right corner folded, outlined in ink.
void Page(QPainter& p, int left, int top, int width, int height) {
  const int fold = 3;
  // The polygon closes itself. For BlankPage, left 3, top 1, width 10, height 14, the cut corner
  // runs from (10,1) to (13,4) and the far corner is (13,15), still inside the 16 pixels.
  const QPolygon outline({QPoint(left, top), QPoint(left + width - fold, top),
                          QPoint(left + width, top + fold), QPoint(left + width, top + height),
                          QPoint(left, top + height)});
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPolygon(outline);
  // The flap's two inner edges: with the same numbers, down from (10,1) to (10,4), then right to
  // (13,4).
  p.drawLine(left + width - fold, top, left + width - fold, top + fold);
  p.drawLine(left + width - fold, top + fold, left + width, top + fold);
}

// Rows are two pixels apart and both ends are drawn: left 3, top 4, width 4, count 3 gives rows 4,
// 6 and 8 from x 3 to 7. The grey pen stays set afterwards, so a caller that outlines something
// next must set its own.
void TextLines(QPainter& p, int left, int top, int width, int count) {
  p.setPen(kShade);
  for (int i = 0; i < count; ++i) p.drawLine(left, top + 2 * i, left + width, top + 2 * i);
}

// A small window: a title bar over a white client area.
void MiniWindow(QPainter& p, int left, int top, int width, int height) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(left, top, width, height);
  // drawRect's outline reaches left + width, while fillRect stops one short of it. With left 1 and
  // width 14 the borders are at x 1 and 15 and the bar fills 2 to 14.
  p.fillRect(left + 1, top + 1, width - 1, 2, kNavy);
}

void Scissors(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(QPointF(5, 1), QPointF(10, 10));
  p.drawLine(QPointF(11, 1), QPointF(6, 10));
  p.setPen(QPen(kNavy, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
  p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
}

void TwoPages(QPainter& p) {
  Page(p, 1, 1, 8, 10);
  TextLines(p, 3, 4, 4, 3);
  Page(p, 6, 5, 8, 10);
  TextLines(p, 8, 8, 4, 3);
}

void Clipboard(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kBrown);
  p.drawRect(2, 2, 11, 13);
  p.fillRect(4, 4, 8, 10, kPaper);
  TextLines(p, 5, 6, 5, 4);
  // TextLines left the grey pen set. The clip is drawn last so that it lies over the board's top
  // edge.
  p.setPen(kInk);
  p.setBrush(kSilver);
  p.drawRect(5, 0, 5, 3);
}

void BlankPage(QPainter& p) { Page(p, 3, 1, 10, 14); }

void OpenFolder(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kOlive);
  p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 7),
                          QPoint(4, 7), QPoint(1, 13)}));
  p.setBrush(kYellow);
  p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(4, 7), QPoint(15, 7), QPoint(12, 13)}));
}

void FloppyDisk(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kNavy);
  p.drawPolygon(
      QPolygon({QPoint(1, 1), QPoint(14, 1), QPoint(14, 14), QPoint(2, 14), QPoint(1, 13)}));
  p.fillRect(4, 2, 8, 5, kPaper);    // label
  p.fillRect(4, 10, 8, 4, kSilver);  // shutter
  p.fillRect(9, 11, 2, 2, kNavy);    // its window
}

void Magnifier(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
  p.setPen(QPen(kBrown, 3, Qt::SolidLine, Qt::RoundCap));
  // The handle starts at the rim: 6.5 plus 4.5 times 0.707 is about 9.7 along the diagonal.
  p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

// A program's window with the maze window's mouse marker in it: the mouse program command.
void ProgramMouse(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(Qt::black);
  p.drawRect(0, 1, 15, 14);
  p.fillRect(1, 2, 14, 2, kNavy);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kYellow, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPointF marker[] = {{11, 13}, {11, 9}, {8, 5.5}, {5, 9}, {5, 13}};
  p.drawPolygon(marker, 5);
}

// A two-wheeled robot seen from above, its sensors' beams ahead: the robot run command.
void TwoWheeledRobot(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // The beams come first, so that the body drawn later covers their lower ends.
  p.setPen(QPen(QColor(220, 30, 30), 1));
  p.drawLine(QPointF(6, 5), QPointF(3, 0.5));
  p.drawLine(QPointF(10, 5), QPointF(13, 0.5));
  p.setPen(kInk);
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(3.5, 4.5, 9, 10), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The wheels just touch the body, which spans x 3.5 to 12.5.
  p.drawRect(QRectF(1, 8, 2.5, 5));
  p.drawRect(QRectF(12.5, 8, 2.5, 5));
}

void TileHorizontal(QPainter& p) {
  // An outline of height 6 takes seven rows, so the windows fill rows 1 to 7 and 8 to 14 without
  // overlapping.
  MiniWindow(p, 1, 1, 14, 6);
  MiniWindow(p, 1, 8, 14, 6);
}

void TileVertical(QPainter& p) {
  MiniWindow(p, 1, 1, 6, 14);
  MiniWindow(p, 8, 1, 6, 14);
}

void Cascade(QPainter& p) {
  // Drawn from back to front, each window covering part of the one before.
  MiniWindow(p, 1, 1, 9, 8);
  MiniWindow(p, 3, 4, 9, 8);
  MiniWindow(p, 5, 7, 9, 8);
}

void SmallMaze(QPainter& p) {
  const QColor wall(255, 0, 0);
  p.fillRect(0, 0, 16, 16, kInk);
  p.fillRect(0, 0, 16, 2, wall);
  p.fillRect(0, 14, 16, 2, wall);
  p.fillRect(0, 0, 2, 16, wall);
  p.fillRect(14, 0, 2, 16, wall);
  p.fillRect(5, 5, 2, 9, wall);
  p.fillRect(9, 2, 2, 8, wall);
}

}  // namespace

QIcon ProgramIcon() { return Paint(SmallMaze); }

QIcon MouseProgramIcon() { return Paint(ProgramMouse); }

QIcon RobotRunIcon() { return Paint(TwoWheeledRobot); }

QList<QIcon> MakeImageList1() {
  // The list gets its full length first, because assigning through an index does not make it grow.
  QList<QIcon> images(kImageCount);
  images[kImageScissors] = Paint(Scissors);
  images[kImageTwoPages] = Paint(TwoPages);
  images[kImageClipboard] = Paint(Clipboard);
  images[kImageBlankPage] = Paint(BlankPage);
  images[kImageOpenFolder] = Paint(OpenFolder);
  images[kImageFloppyDisk] = Paint(FloppyDisk);
  images[kImageMagnifier] = Paint(Magnifier);
  images[kImageTileHorizontal] = Paint(TileHorizontal);
  images[kImageTileVertical] = Paint(TileVertical);
  images[kImageCascade] = Paint(Cascade);
  return images;
}

}  // namespace kelvaro
