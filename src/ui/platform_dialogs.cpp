// The real modal boxes behind PlatformDialogs.
#include "ui/platform_dialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace kelvaro {

namespace {

// Each filter is given as "description (pattern)" and the details are hidden, so the user sees
// the descriptions exactly while the dialog still matches the patterns.
std::optional<FileChoice> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                        QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, request.caption, request.directory);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const FileFilter& f : request.filters) filters << f.description + " (" + f.pattern + ")";
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 0 && request.filterIndex < filters.size())
    dialog.selectNameFilter(filters[request.filterIndex]);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileChoice{dialog.selectedFiles().first(),
                    static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace

PlatformDialogs& Dialogs() {
  static PlatformDialogs dialogs{
      [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
      },
      [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
      },
      [](QWidget* parent, const FileDialogRequest& request) {
        return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
      },
      [](QWidget* parent, const FileDialogRequest& request) {
        return RunFileDialog(parent, request, QFileDialog::AcceptSave);
      },
      [](QDialog& dialog) { return dialog.exec(); },
      [](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
        box.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        loop.exec();
      },
  };
  return dialogs;
}

void ShowMessage(QWidget* parent, const QString& text) {
  Dialogs().message(parent, QStringLiteral("Kelvaro"), text);
}

void ShowNote(QWidget* parent, const QString& text) {
  Dialogs().information(parent, QStringLiteral("Kelvaro"), text);
}

}  // namespace kelvaro
