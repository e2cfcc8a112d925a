// The real file dialogs behind the program's boxes, driven as a user would: the file type chosen
// in the dialog is the one reported back.
#include "ui/platform_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kelvaro;

class PlatformDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void chosenFileTypeIsReported_data();
  void chosenFileTypeIsReported();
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

QTEST_MAIN(PlatformDialogsTest)
#include "platform_dialogs_test.moc"
