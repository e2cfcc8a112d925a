// The real file dialogs behind the program's boxes, driven as a user would: the file type chosen
// in the dialog is the one reported back.
#include "ui/platform_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kelvaro;

class PlatformDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void chosenFileTypeIsReported_data();
  void chosenFileTypeIsReported();
  void openDialogShowsEveryMazeFormFirst();
  void reportBoxIsWideEnoughForItsTitle();
  void reportBoxShowsEachLineWhole();
};

void PlatformDialogsTest::chosenFileTypeIsReported_data() {
  QTest::addColumn<int>("preset");
  QTest::addColumn<int>("chosen");
  QTest::newRow("binary preset, text chosen") << 0 << 1;
  QTest::newRow("text preset, binary chosen") << 1 << 0;
  QTest::newRow("all files chosen") << 0 << 2;
  QTest::newRow("preset kept") << 1 << 1;
}

void PlatformDialogsTest::chosenFileTypeIsReported() {
  QFETCH(int, preset);
  QFETCH(int, chosen);
  QTemporaryDir dir;
  // Descriptions that carry brackets of their own, as the program's do.
  const FileDialogRequest request{
      "Save", {{"Maze (binary)", "*.maz"}, {"Maze (text)", "*.maz"}, {"All files (*.*)", "*"}},
      preset, dir.path(),
      "maze", "maz"};
  QString shownType;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(types);
    shownType = types->currentText();
    types->setCurrentIndex(chosen);
    emit types->activated(chosen);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("maze");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const auto choice = Dialogs().saveFile(nullptr, request);
  QVERIFY(choice);
  QCOMPARE(shownType, request.filters[preset].description);
  QCOMPARE(choice->filterIndex, chosen);
  QCOMPARE(QFileInfo(choice->path).fileName(), QStringLiteral("maze.maz"));
}

// The open dialog, as it opens, lists the drawings beside the .maz files and nothing else.
void PlatformDialogsTest::openDialogShowsEveryMazeFormFirst() {
  QTemporaryDir dir;
  for (const char* name : {"a.maz", "b.txt", "C.MAZ", "notes.md"}) {
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QStringList shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* list = dialog->findChild<QListView*>("listView");
    QVERIFY(list);
    const auto rows = [&] { return list->model()->rowCount(list->rootIndex()); };
    QTRY_VERIFY_WITH_TIMEOUT(rows() >= 3, 5000);
    QTest::qWait(100);  // any file a later filter pass would drop
    for (int r = 0; r < rows(); ++r)
      shown << list->model()->index(r, 0, list->rootIndex()).data().toString();
    dialog->reject();
  });
  const auto choice =
      Dialogs().openFile(nullptr, {"Open", MazeOpenFilters(), 0, dir.path(), {}, {}});
  QVERIFY(!choice);
  shown.sort(Qt::CaseInsensitive);
  QCOMPARE(shown, QStringList({"a.maz", "b.txt", "C.MAZ"}));
}

// A report with no text (a run that found no route) still shows its whole title.
void PlatformDialogsTest::reportBoxIsWideEnoughForItsTitle() {
  const QString caption = QStringLiteral("探索終了");
  int width = 0, needed = 0;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      width = box->width();
      needed = QFontMetrics(box->font()).horizontalAdvance(caption) + 150;
      box->accept();
    }
  });
  Dialogs().report(caption, QString());
  QVERIFY(needed > 0);
  QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

// A contest sheet's run line is long: the box widens so that no line wraps.
void PlatformDialogsTest::reportBoxShowsEachLineWhole() {
  const QString line = QStringLiteral(
      "走行 1 探索　開始 0.574 s　時間 23.718 s　ゴール 到達　タッチ 0　スコア 23.718");
  int shown = 0, needed = 0;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      if (label) {
        shown = label->width();
        needed = QFontMetrics(label->font()).horizontalAdvance(line);
      }
      box->accept();
    }
  });
  Dialogs().report(QStringLiteral("ロボット走行終了"), QStringLiteral("結果\n\n") + line);
  QVERIFY(needed > 0);
  QVERIFY2(shown >= needed, qPrintable(QStringLiteral("%1 < %2").arg(shown).arg(needed)));
}

QTEST_MAIN(PlatformDialogsTest)
#include "platform_dialogs_test.moc"
