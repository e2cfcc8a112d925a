// The real modal boxes behind PlatformDialogs.
#include "ui/platform_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <algorithm>

namespace kelvaro {

namespace {

// With the details hidden, Qt gives back the chosen filter as the user saw it, the description
// alone; other versions give the whole filter.
int FilterIndex(const QList<FileFilter>& filters, const QString& selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const FileFilter& f = filters[i];
    if (selected == f.description + " (" + f.pattern + ")" || selected.trimmed() == f.description)
      return static_cast<int>(i);
  }
  return -1;
}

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
                    FilterIndex(request.filters, dialog.selectedNameFilter())};
}

QString MainText(const char* source) {
  return QCoreApplication::translate("kelvaro::TMainForm", source);
}

}  // namespace

int ReportWidth(const QWidget& box, const QString& caption, const QString& text) {
  // The title in a type up to half as large again as the box's, beside the title bar's buttons.
  constexpr int kTitleBarButtons = 150;
  const QFontMetrics metrics(box.font());
  int width = metrics.horizontalAdvance(caption) * 3 / 2 + kTitleBarButtons;
  // And each line whole: a contest sheet's run would wrap its score onto a line of its own.
  constexpr int kMargins = 60;
  for (const QString& line : text.split('\n'))
    width = std::max(width, metrics.horizontalAdvance(line) + kMargins);
  return width;
}

QList<FileFilter> MazeOpenFilters() {
  return {
      {MainText(QT_TRANSLATE_NOOP("kelvaro::TMainForm", "迷路ファイル（読めるすべての形式）")),
       QStringLiteral("*.maz *.MAZ *.txt *.TXT")},
      {MainText(QT_TRANSLATE_NOOP("kelvaro::TMainForm", "迷路データファイル(*.maz)")),
       QStringLiteral("*.maz *.MAZ")},
      {MainText(QT_TRANSLATE_NOOP("kelvaro::TMainForm", "迷路の図(*.txt)")),
       QStringLiteral("*.txt *.TXT")},
      {MainText(QT_TRANSLATE_NOOP("kelvaro::TMainForm", "すべてのファイル(*.*)")),
       QStringLiteral("*")},
  };
}

PlatformDialogs& Dialogs() {
  static PlatformDialogs dialogs{
      [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
      },
      [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
      },
      [](QWidget* parent, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(parent, title, text, buttons);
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
        // A short report would make a box too narrow for its own title bar.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
          grid->addItem(new QSpacerItem(ReportWidth(box, caption, text), 0), grid->rowCount(), 0, 1,
                        grid->columnCount());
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

QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons) {
  return Dialogs().question(parent, QStringLiteral("Kelvaro"), text, buttons);
}

void ShowNote(QWidget* parent, const QString& text) {
  Dialogs().information(parent, QStringLiteral("Kelvaro"), text);
}

}  // namespace kelvaro
