// The main window's image list: 18 pictures of 16 by 16 pixels, drawn here rather than loaded, at
// the indices the actions use. Indices without a picture hold an empty icon.
#pragma once

#include <QIcon>
#include <QList>

namespace kelvaro {

inline constexpr int kImageCount = 18;

// What the used indices show.
enum ImageIndex {
  kImageScissors = 0,
  kImageTwoPages = 1,
  kImageClipboard = 2,
  kImageBlankPage = 6,
  kImageOpenFolder = 7,
  kImageFloppyDisk = 8,
  kImageMagnifier = 12,
  kImageTileHorizontal = 15,
  kImageTileVertical = 16,
  kImageCascade = 17,
};

QList<QIcon> MakeImageList1();

// The program's own icon, for its windows' title bars: a small maze.
QIcon ProgramIcon();

// The mouse program command's own picture, beside the list.
QIcon MouseProgramIcon();
// The robot run command.
QIcon RobotRunIcon();

}  // namespace kelvaro
