// The modal boxes of the desktop program: error messages, the open and save dialogs, and the
// showing of a dialog. They go through replaceable functions so tests never wait on a person.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace kelvaro {

struct FileFilter {
  QString description;  // shown to the user as it stands
  QString pattern;      // what the dialog matches
};

// The open dialog's types for a maze: first one that takes every form the program reads (the
// binary and text .maz, the 16x16 contest binaries, the drawings in .txt), then each on its own.
QList<FileFilter> MazeOpenFilters();

// The least width of an end-of-run report box, whose title and every line of `text` must show
// whole.
int ReportWidth(const QWidget& box, const QString& caption, const QString& text);

struct FileDialogRequest {
  QString caption;
  QList<FileFilter> filters;
  int filterIndex = 0;
  QString directory;
  QString fileName;       // preset name
  QString defaultSuffix;  // added to a name typed without one (save only)
};

struct FileChoice {
  QString path;
  int filterIndex = 0;
};

struct PlatformDialogs {
  std::function<void(QWidget* parent, const QString& title, const QString& text)> message;
  // A note that is no error.
  std::function<void(QWidget* parent, const QString& title, const QString& text)> information;
  // A question answered with one of `buttons`, the button pressed; `buttons`' escape is the
  // answer when the box is closed.
  std::function<QMessageBox::StandardButton(QWidget* parent, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons)>
      question;
  std::function<std::optional<FileChoice>(QWidget* parent, const FileDialogRequest&)> openFile;
  // Asks before replacing an existing file.
  std::function<std::optional<FileChoice>(QWidget* parent, const FileDialogRequest&)> saveFile;
  // Shows a dialog modally and returns its result.
  std::function<int(QDialog& dialog)> execDialog;
  // The end-of-run report: no owner window, OK only, no icon; returns once dismissed, while the
  // rest of the program stays usable.
  std::function<void(const QString& caption, const QString& text)> report;
};

// The program's boxes; starts with the real Qt ones.
PlatformDialogs& Dialogs();

// An error box titled with the application's title.
void ShowMessage(QWidget* parent, const QString& text);
// A note box titled with the application's title.
void ShowNote(QWidget* parent, const QString& text);
// A question box titled with the application's title.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons);

}  // namespace kelvaro
