// Saving and opening run records from the File menu.
#include "ui/run_record_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include "mouse/record_file.h"
#include "run/run_record_file.h"
#include "ui/child_win.h"
#include "ui/error_text.h"
#include "ui/main_windows.h"
#include "ui/mouse_record_view.h"
#include "ui/picture_view.h"
#include "ui/platform_dialogs.h"
#include "ui/run_timeline.h"

namespace kelvaro {

// The texts keep the main window's translation context, where the translation has them.

namespace {

// Moves run records between files and the timelines of mouse view windows. Opening first tries the
// file as a run record, hands it to the mouse record reader if its kind says so, and creates a
// window only after the file has been read and, for a run record, its replay agrees. Saving goes
// the other way: it finds a window with a timeline and writes whichever kind of record that
// timeline carries. Failures to read or write end in a message box.
QList<FileFilter> RecordFilters() {
  return {{QCoreApplication::translate("kelvaro::TMainForm", "走行記録ファイル(*.jsonl)"),
           QStringLiteral("*.jsonl")},
          {QCoreApplication::translate("kelvaro::TMainForm", "すべてのファイル(*.*)"),
           QStringLiteral("*")}};
}

// Encodes the path as the file system expects; NewRecordView decodes it again for the window's
// name.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Named after the record file it replays.
TMDIChild* NewRecordView(MainWindows& main, const WallMap& walls, const std::string& path) {
  TMDIChild* view = main.CreateMouseView(QFile::decodeName(QByteArray::fromStdString(path)));
  view->Document.Walls = walls;
  return view;
}

TMDIChild* OpenMouseRecordFile(MainWindows& main, const std::string& path) {
  mouse::MouseRecordReadResult read = mouse::LoadMouseRecord(path);
  if (!read.record) {
    ShowMessage(&main.Frame(),
                QCoreApplication::translate("kelvaro::TMainForm", "走行記録を読めません: %1")
                    .arg(ErrorText(read.detail)));
    return nullptr;
  }
  // The walls are taken before the record is moved into its source below.
  TMDIChild* view = NewRecordView(main, read.record->walls, path);
  RunTimeline* timeline = view->ShowTimeline(
      std::make_unique<MouseRecordSource>(std::move(*read.record), *view, &main.Status()));
  // A wall edited in the view repaints it plainly; the chosen step comes back at once.
  QObject::connect(view->Image1, &PictureView::pressed, timeline,
                   [timeline] { timeline->ShowStep(); });
  timeline->ShowStep();
  return view;
}

}  // namespace

// The active window wins if it has a timeline; otherwise the mouse view is used, unless it is
// closed or has none. Null means there is nothing to save.
TMDIChild* WindowWithRecord(const MainWindows& main) {
  TMDIChild* active = main.ActiveChild();
  if (active && active->Timeline()) return active;
  TMDIChild* view = main.MouseView();
  if (view && !view->IsClosed() && view->Timeline()) return view;
  return nullptr;
}

void SaveRunRecordExecute(MainWindows& main) {
  TMDIChild* window = WindowWithRecord(main);
  if (!window) return;
  // Becomes null by itself if the window is deleted while the dialog's event loop runs, which the
  // raw pointer would not show.
  const QPointer<TMDIChild> source = window;
  const FileDialogRequest request{
      QCoreApplication::translate("kelvaro::TMainForm", "走行記録を保存"),
      RecordFilters(),
      0,
      QStringLiteral("."),
      QStringLiteral("run.jsonl"),
      QStringLiteral("jsonl")};
  const auto choice = Dialogs().saveFile(&main.Frame(), request);
  // The window may have gone while the dialog was up.
  if (!choice || !source || !source->Timeline()) return;
  // Fetched only after the dialog, since the timeline may have been replaced or removed meanwhile.
  const RunTimeline& timeline = *source->Timeline();
  const std::string path = LocalPath(choice->path);
  // A non-null MouseRecord() selects the mouse format; without one the timeline's run record is
  // written.
  const Result<void> saved = timeline.MouseRecord()
                                 ? mouse::SaveMouseRecord(path, *timeline.MouseRecord())
                                 : SaveRunRecord(path, timeline.Record());
  if (!saved)
    ShowMessage(&main.Frame(), ErrorText(saved.error()));  // names the file and what is wrong
}

void OpenRunRecordExecute(MainWindows& main) {
  const auto choice = Dialogs().openFile(
      &main.Frame(), {QCoreApplication::translate("kelvaro::TMainForm", "走行記録を開く"),
                      RecordFilters(),
                      0,
                      QStringLiteral("."),
                      {},
                      {}});
  if (choice) OpenRunRecordFile(main, choice->path);
}

TMDIChild* OpenRunRecordFile(MainWindows& main, const QString& path) {
  // Made absolute so that the name given to the window does not depend on the current directory.
  const std::string local = LocalPath(QFileInfo(path).absoluteFilePath());
  const RecordReadResult read = LoadRunRecord(local);
  // Must come before the general failure below: a mouse record also yields no run record here, and
  // would be reported as unreadable.
  if (!read.record && read.kind == "mouse") return OpenMouseRecordFile(main, local);
  if (!read.record) {
    ShowMessage(&main.Frame(),
                QCoreApplication::translate("kelvaro::TMainForm", "走行記録を読めません: %1")
                    .arg(ErrorText(read.detail)));
    return nullptr;
  }
  // An empty text means the replay agrees with the record. Checked before any window opens, so a
  // record that differs leaves nothing behind to close.
  const std::string difference = ReplayDifference(*read.record);
  if (!difference.empty()) {
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    ShowMessage(&main.Frame(),
                QCoreApplication::translate("kelvaro::TMainForm",
                                            "%1: この走行記録は再生すると一致しません (%2)")
                    .arg(path, QString::fromStdString(difference)));
    return nullptr;
  }
  TMDIChild* view = NewRecordView(main, read.record->walls, local);
  RunTimeline* timeline = view->ShowTimeline(*read.record);
  timeline->ShowStep();
  return view;
}

}  // namespace kelvaro
