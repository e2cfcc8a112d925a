// Saving and opening run records from the File menu.
#include "ui/run_record_commands.h"

#include <QFile>
#include <QFileInfo>

#include "run/run_record_file.h"
#include "ui/error_text.h"
#include "ui/main_form.h"
#include "ui/platform_dialogs.h"
#include "ui/run_timeline.h"

namespace kelvaro {

namespace {

QList<FileFilter> RecordFilters() {
  return {{TMainForm::tr("走行記録ファイル(*.jsonl)"), QStringLiteral("*.jsonl")},
          {TMainForm::tr("すべてのファイル(*.*)"), QStringLiteral("*")}};
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TMDIChild* WindowWithRecord(const TMainForm& main) {
  TMDIChild* active = main.ActiveChild();
  if (active && active->Timeline() && active->Timeline()->BuiltInRecord()) return active;
  TMDIChild* view = main.MouseWindow;
  if (view && !view->IsClosed() && view->Timeline() && view->Timeline()->BuiltInRecord())
    return view;
  return nullptr;
}

void SaveRunRecordExecute(TMainForm& main) {
  TMDIChild* window = WindowWithRecord(main);
  if (!window) return;
  const QPointer<TMDIChild> source = window;
  const FileDialogRequest request{
      TMainForm::tr("走行記録を保存"), RecordFilters(),        0, QStringLiteral("."),
      QStringLiteral("run.jsonl"),     QStringLiteral("jsonl")};
  const auto choice = Dialogs().saveFile(&main, request);
  // The window may have gone while the dialog was up.
  if (!choice || !source || !source->Timeline() || !source->Timeline()->BuiltInRecord()) return;
  if (auto saved = SaveRunRecord(LocalPath(choice->path), source->Timeline()->Record()); !saved)
    ShowMessage(&main, ErrorText(saved.error()));  // names the file and what is wrong
}

void OpenRunRecordExecute(TMainForm& main) {
  const auto choice = Dialogs().openFile(
      &main, {TMainForm::tr("走行記録を開く"), RecordFilters(), 0, QStringLiteral("."), {}, {}});
  if (choice) OpenRunRecordFile(main, choice->path);
}

TMDIChild* OpenRunRecordFile(TMainForm& main, const QString& path) {
  const RecordReadResult read = LoadRunRecord(LocalPath(QFileInfo(path).absoluteFilePath()));
  if (!read.record) {
    ShowMessage(&main,
                TMainForm::tr("走行記録を読めません: %1").arg(QString::fromStdString(read.error)));
    return nullptr;
  }
  const std::string difference = ReplayDifference(*read.record);
  if (!difference.empty()) {
    ShowMessage(&main, TMainForm::tr("%1: この走行記録は再生すると一致しません (%2)")
                           .arg(path, QString::fromStdString(difference)));
    return nullptr;
  }
  TMDIChild* view = main.CreateMDIChild();
  view->setWindowTitle(MouseViewTitle());
  view->Document.Walls = read.record->walls;
  RunTimeline* timeline = view->ShowTimeline(*read.record);
  timeline->ShowStep();
  return view;
}

}  // namespace kelvaro
