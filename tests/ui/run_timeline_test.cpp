// The timeline of a mouse view window: after a run it shows the chosen step in the picture, its
// buttons and keys move one step or to the ends, the overlays switch on and off, scrubbing a
// 32x32 run never blocks the window, and records are saved and opened from the File menu.
#include "ui/run_timeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <random>

#include "fake_dialogs.h"
#include "picture/maze_picture.h"
#include "program_windows.h"
#include "run/run_record_file.h"
#include "support/random_maze.h"
#include "ui/languages.h"
#include "ui/program_forms.h"
#include "ui/run_record_commands.h"
#include "ui/urun.h"

using namespace kelvaro;

namespace {

// The helpers below compare pixels with these colours exactly, so a blended or slightly different
// shade does not count.
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

// A 16x16 maze with loops, its goal in the middle.
WallMap LoopMaze(int size) {
  // Seeding with the size gives the same maze each time a size is asked for, so a failing test can
  // be repeated.
  std::mt19937 rng(size);
  WallMap w = testing::PerfectMaze(rng, size, size);
  // The start cell is open to the north and walled to the east before any loops are cut.
  RemoveWall(w, kStartCell, kNorth);
  AddWall(w, kStartCell, kEast);
  // The draw starts at 1, so cell 0 never loses its east wall in the loop below.
  std::uniform_int_distribution<int> cell(1, CellIndex(size - 1, size - 1));
  for (int i = 0; i < size * 2; ++i) {
    const int c = cell(rng);
    // A draw in the last column or beyond the size is skipped, which keeps the outer east wall
    // whole. With size 16 there are 32 draws, so at most 32 walls go.
    if (CellX(c) < size - 1 && CellY(c) < size) RemoveWall(w, c, kEast);
  }
  return w;
}

// Looks for the mouse by its colour in the 17x17 square around the cell's centre. More than 20 of
// the 289 pixels must be yellow, so a few stray ones are not taken for the mouse.
bool MouseAt(const QImage& picture, int cell) {
  const QPoint c = CellCentre(CellX(cell), CellY(cell));
  int yellow = 0;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx)
      yellow += picture.pixelColor(c.x() + dx, c.y() + dy) == kYellow;
  return yellow > 20;
}

// A point of a cell's visited mark clear of the routes through its centre and of the labels.
bool Marked(const QImage& picture, int cell) {
  const QPoint c = CellCentre(CellX(cell), CellY(cell));
  return picture.pixelColor(c.x() - 4, c.y() - 4) == kGreen;
}

// Step 0 is the start, which has no cell line of its own; step n stands in cells[n - 1], so step 3
// reads cells[2]. The step must not exceed the number of recorded cells.
int CellOfStep(const RunRecord& record, int step) {
  return step == 0 ? kStartCell : record.cells[step - 1].cell;
}

}  // namespace

// Each test, and each row of a data-driven one, gets a fresh program from init() and loses it in
// cleanup(). Most begin with Run(), which drives a whole run through the menu and hands back the
// mouse view, then move its timeline and compare the picture with the record. The temporary folder
// alone is shared by all of them, so files written by one test are still there for the next.
class RunTimelineTest : public QObject {
  Q_OBJECT

 private slots:
  // Windows come and go between tests. By default the last one closed would ask the application to
  // quit while later tests still need its event loop.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init();
  void cleanup();
  void aRunGetsATimelineThatMovesThePictureToTheStep();
  void buttonsAndKeysStepAndJumpToTheEnds();
  void overlaysShowTheStepMapAndTheHeatMap();
  void scrubbingA32x32RunNeverBlocksTheWindow();
  void recordsAreSavedAndOpenedAgain();
  void aBadRecordIsRefusedNamingTheLine();
  void aDamagedRecordIsRefusedNamingTheRuleInEitherLanguage_data();
  void aDamagedRecordIsRefusedNamingTheRuleInEitherLanguage();

 private:
  // A maze window of the given walls and size, its goals in the middle, run under algorithm 0.
  TMDIChild* Run(const WallMap& walls, int size);
  // Waits until the timeline has drawn `step`.
  static void Show(RunTimeline* timeline, int step);

  QTemporaryDir dir_;
  // Declared before forms_ so that it is destroyed after it, the same order cleanup() keeps.
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<ProgramForms> forms_;
  TMainForm* main_ = nullptr;
};

void RunTimelineTest::init() {
  // A failed check here makes Qt Test skip the test function, so the tests can use main_ without
  // checking it.
  QVERIFY(OpenProgramWindows(dialogs_, forms_, main_, dir_.filePath("kelvaro.ini"), 1000));
}

void RunTimelineTest::cleanup() {
  // The forms go first, so the fake dialogs still exist while the windows are torn down.
  forms_.reset();
  dialogs_.reset();
  // Deleting a translator uninstalls it.
  qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

TMDIChild* RunTimelineTest::Run(const WallMap& walls, int size) {
  // Size 16 puts the goal at (7,7), size 32 at (15,15). The settings are in place before the maze
  // window is made.
  SetGoalAndSize(*forms_, size / 2 - 1, size / 2 - 1, size);
  NewMazeWindow(*main_, walls);
  RunSettings settings;
  settings.SearchAlgorithm = 0;
  settings.Speed = kMaxSpeed;
  // The answer is laid ready before the action is triggered, since the run asks for its settings
  // inside that call.
  AnswerRunDialog(*dialogs_, settings);
  Control(*main_, "Run")->trigger();
  return Windows(*main_).MouseView();
}

void RunTimelineTest::Show(RunTimeline* timeline, int step) {
  // A failed QVERIFY returns only from this helper. The test is marked as failed, but its caller
  // carries on.
  QVERIFY(ShowTimelineStep(*timeline, step));
}

void RunTimelineTest::aRunGetsATimelineThatMovesThePictureToTheStep() {
  TMDIChild* view = Run(LoopMaze(16), 16);
  QVERIFY(view);
  QCOMPARE(view->windowTitle(), MouseViewTitle());
  RunTimeline* timeline = view->Timeline();
  QVERIFY(timeline);
  const RunRecord& record = timeline->Record();
  QCOMPARE(dialogs_->reports.size(), 1);
  // The step count the user is told must be the one in the record's end line, which is also the
  // timeline's last step.
  QVERIFY(
      dialogs_->reports[0][1].startsWith(QStringLiteral("探索歩数 %1歩").arg(record.end.steps)));
  QCOMPARE(timeline->LastStep(), record.end.steps);
  QCOMPARE(timeline->Step(), timeline->LastStep());

  // For each cell, the step at which the mouse first came in, or -1 if it never did. A cell
  // recorded at steps 5 and 9 keeps 5, and coming back to the start leaves its 0.
  std::vector<int> firstEntered(kCells, -1);
  firstEntered[kStartCell] = 0;
  for (const RecordedCell& c : record.cells)
    if (firstEntered[c.cell] < 0) firstEntered[c.cell] = c.step;
  const int last = timeline->LastStep();
  // Both ends, their neighbours and two points between: with 100 steps these are 0, 1, 25, 50, 99
  // and 100. The timeline stands at the end beforehand, so the first move must take marks away and
  // the later ones must bring them back.
  for (const int step : {0, 1, last / 4, last / 2, last - 1, last}) {
    Show(timeline, step);
    const QImage& picture = view->Picture();
    QVERIFY2(MouseAt(picture, CellOfStep(record, step)), qPrintable(QString::number(step)));
    for (int c = 0; c < kCells; ++c) {
      if (firstEntered[c] > step) QVERIFY2(!Marked(picture, c), qPrintable(QString::number(c)));
      // The cell under the mouse is left out, since the mouse may cover the pixel that Marked()
      // reads.
      if (firstEntered[c] >= 0 && firstEntered[c] <= step && !MouseAt(picture, c))
        QVERIFY2(Marked(picture, c), qPrintable(QString::number(c)));
    }
  }
}

void RunTimelineTest::buttonsAndKeysStepAndJumpToTheEnds() {
  TMDIChild* view = Run(LoopMaze(16), 16);
  RunTimeline* timeline = view->Timeline();
  QVERIFY(timeline);
  const int last = timeline->LastStep();
  QSignalSpy shown(timeline, &RunTimeline::stepShown);
  auto expectShown = [&](int step) {
    // wait() counts only signals that arrive while it waits. This works because the drawing comes
    // from the event loop after the click or key has returned; a signal sent inside the click
    // would be missed here.
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.last().at(0).toInt(), step);
    QCOMPARE(timeline->Step(), step);
    QVERIFY(MouseAt(view->Picture(), CellOfStep(timeline->Record(), step)));
  };
  timeline->FirstButton->click();
  expectShown(0);
  timeline->BackButton->click();  // nothing before the first step
  QCOMPARE(timeline->Step(), 0);
  timeline->ForwardButton->click();
  expectShown(1);
  timeline->LastButton->click();
  expectShown(last);

  // The keys below go to whichever widget has the focus, as a user's would, so the view must be
  // the active window and hold the focus first.
  Control<QMdiArea>(*main_, "ClientArea")->setActiveSubWindow(view);
  view->widget()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  expectShown(last - 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  expectShown(0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  expectShown(1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  expectShown(last);
}

void RunTimelineTest::overlaysShowTheStepMapAndTheHeatMap() {
  TMDIChild* view = Run(LoopMaze(16), 16);
  RunTimeline* timeline = view->Timeline();
  QVERIFY(timeline);
  const int step = timeline->LastStep() / 2;
  Show(timeline, step);
  // A copy, not a reference: it keeps this picture while the view draws new ones.
  const QImage plain = view->Picture();
  auto whitePixels = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == kWhite;
    return n;
  };

  // The step numbers of every reached cell: far more white than the labels and the route.
  timeline->StepMapBox->setChecked(true);
  Show(timeline, step);
  QVERIFY(whitePixels(view->Picture()) > 3 * whitePixels(plain));
  timeline->StepMapBox->setChecked(false);
  Show(timeline, step);
  // Equality of the whole picture shows that switching the overlay off leaves nothing behind.
  QCOMPARE(view->Picture(), plain);

  // The heat map tints the cells entered by then, clear of walls and marks, and no others.
  timeline->HeatMapBox->setChecked(true);
  Show(timeline, step);
  std::vector<int> entries(kCells, 0);
  // Counts entries from step 1 on, so the start cell is expected to be tinted only if the mouse
  // has come back to it by this step.
  for (int s = 1; s <= step; ++s) ++entries[timeline->Record().cells[s - 1].cell];
  for (int c = 0; c < kCells; ++c) {
    if (MouseAt(view->Picture(), c)) continue;
    // Picture rows run downwards and maze rows upwards, hence the subtraction: it gives the top
    // edge of the cell, and the small offsets move the probe inside it.
    const QColor tint =
        view->Picture().pixelColor(GridPos(CellX(c)) + 7, 722 - GridPos(CellY(c) + 1) + 6);
    // One comparison checks both directions: an entered cell without tint fails, and so does a
    // tinted cell that was not entered. A visited mark's green has no red in it and cannot pass
    // for tint.
    QVERIFY2((tint.red() > 100) == (entries[c] > 0), qPrintable(QString::number(c)));
  }
}

void RunTimelineTest::scrubbingA32x32RunNeverBlocksTheWindow() {
  TMDIChild* view = Run(LoopMaze(32), 32);
  RunTimeline* timeline = view->Timeline();
  QVERIFY(timeline);
  // Guarantees enough rounds: 301 steps, the fewest allowed, give 15.
  QVERIFY(timeline->LastStep() > 300);
  QSignalSpy shown(timeline, &RunTimeline::stepShown);
  // A drag sends many slider moves between two turns of the event loop; each turn draws once,
  // the step the slider has reached, so the window never falls behind the hand.
  int rounds = 0;
  for (int from = timeline->LastStep(); from > 20; from -= 20, ++rounds) {
    // From 301 the slider runs down to 282, which is from - 19, and the next round starts at 281.
    for (int s = from; s > from - 20; --s) timeline->Slider->setValue(s);
    QCoreApplication::processEvents();
    // One more signal per round, neither none nor twenty. There is no waiting here, so the drawing
    // has to finish within the single processEvents() call above.
    QCOMPARE(shown.size(), rounds + 1);
    QCOMPARE(shown.last().at(0).toInt(), from - 19);
  }
  QVERIFY(MouseAt(view->Picture(), CellOfStep(timeline->Record(), timeline->Step())));
}

void RunTimelineTest::recordsAreSavedAndOpenedAgain() {
  TMDIChild* view = Run(LoopMaze(16), 16);
  QVERIFY(view && view->Timeline());
  // Copied so that the later comparisons do not depend on the view's own record.
  const RunRecord record = view->Timeline()->Record();
  const QString path = dir_.filePath("run.jsonl");
  dialogs_->saveAnswers << FileChoice{path, 0};
  SaveRunRecordExecute(*main_);
  QCOMPARE(dialogs_->messages, QStringList());
  // Read back directly, without the window, so a fault in saving shows up before the menu's
  // opening is tried.
  const RecordReadResult read = LoadRunRecord(path.toStdString());
  QVERIFY2(read.record, read.error.c_str());
  QVERIFY(*read.record == record);

  // Opened again, on a program whose maze settings differ: the record brings its own.
  SetGoalAndSize(*forms_, 1, 1, 4);
  TMDIChild* opened = OpenRecordFromMenu(*main_, *dialogs_, path);
  QVERIFY2(opened, qPrintable(dialogs_->messages.join('\n')));
  QVERIFY(opened->Timeline());
  QVERIFY(opened->Timeline()->Record() == record);
  QSignalSpy shown(opened->Timeline(), &RunTimeline::stepShown);
  // Opening a record also draws from the event loop, so a spy attached after the window exists
  // still catches the first drawing.
  QVERIFY(shown.wait(5000));
  Show(opened->Timeline(), record.end.steps / 2);
  Show(view->Timeline(), record.end.steps / 2);
  // At the same step the opened record must give the same pixels as the run itself, which shows
  // that the file holds everything the picture needs.
  QCOMPARE(opened->Picture(), view->Picture());
}

void RunTimelineTest::aBadRecordIsRefusedNamingTheLine() {
  TMDIChild* view = Run(LoopMaze(16), 16);
  const QString path = dir_.filePath("cut.jsonl");
  QVERIFY(SaveRunRecord(path.toStdString(), view->Timeline()->Record()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  // Cuts just after the line break before the end line. With 100 bytes and that break at index 79,
  // 20 bytes go and 80 stay, so the last remaining line is still complete.
  bytes.chop(bytes.size() - bytes.lastIndexOf("\n{\"type\":\"end\"") - 1);  // the end line lost
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  // Each remaining line ends in a line break, so this count is also the number of the last line,
  // the one the message must name.
  const int lines = bytes.count('\n');
  const int windows = Windows(*main_).Children().size();
  QVERIFY(!OpenRunRecordFile(*main_, path));
  QCOMPARE(Windows(*main_).Children().size(), windows);
  QCOMPARE(dialogs_->messages.size(), 1);
  QVERIFY2(dialogs_->messages[0].contains(QStringLiteral("%1: %2 行目: ").arg(path).arg(lines)),
           qPrintable(dialogs_->messages[0]));
}

// Records damaged by hand, of both kinds, each breaking one rule of its lines: the desktop program
// names the rule in the display language, never in the command line's English.
void RunTimelineTest::aDamagedRecordIsRefusedNamingTheRuleInEitherLanguage_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("japanese");
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("commandLine");  // the rule as the command line words it
  // Two hex digits for each wall byte, all zero, and then the end of the header object, so both
  // headers below can finish with it.
  const QByteArray walls = "\"walls\":\"" + QByteArray(2 * kCells, '0') + "\"}\n";
  const QByteArray explore =
      "{\"type\":\"header\",\"format\":\"kelvaro-run-record\",\"version\":1,\"run\":\"explore\","
      "\"width\":16,\"height\":16,\"goals\":[119,120,135,136],\"algorithm\":0,\"turn_cost\":1,"
      "\"speed\":8,\"show_step_map\":0," +
      walls;
  const QByteArray mouse =
      "{\"type\":\"header\",\"format\":\"kelvaro-run-record\",\"version\":1,\"run\":\"mouse\","
      "\"width\":16,\"height\":16,\"goals\":[119],\"program\":[\"./m\"],\"max_moves\":10,"
      "\"max_commands\":10,\"stop_on_crash\":false," +
      walls;
  // The text is taken by value, so each row edits its own copy and the base header stays whole for
  // the others.
  const auto edited = [](QByteArray text, const char* from, const char* to) {
    return text.replace(from, to);
  };
  QTest::newRow("kind") << edited(explore, "\"explore\"", "\"maze\"")
                        << "1 行目: 種類 maze の走行の記録です。ここでは再生できません"
                        << "line 1: this records a run of kind maze, which cannot be replayed here"
                        << "cannot be replayed here";
  QTest::newRow("goal count")
      << edited(explore, "[119,120,135,136]", "[]")
      << "1 行目: キー goals にはゴールの区画を 1〜1024 個並べなければなりません"
      << "line 1: the key goals must list 1 to 1024 goal cells"
      << "list of 1 to 1024 cell indices";
  // Drops two digits, which is one byte, leaving 1023 of 1024.
  QTest::newRow("wall count")
      << edited(explore, "\"walls\":\"00", "\"walls\":\"")
      << "1 行目: キー walls の壁のバイトが 1023 個です。1024 個でなければなりません"
      << "line 1: the key walls holds 1023 wall bytes, not 1024"
      << "it holds 1023";
  QTest::newRow("plan order")
      << explore + "{\"type\":\"plan\",\"plan\":2}\n"
      << "2 行目: キー plan の値 2 が順番どおりではありません（1 のはずです）"
      << "line 2: the key plan is 2 where 1 was due"
      << "plan 2 where plan 1 was due";
  QTest::newRow("direction code")
      << explore + "{\"type\":\"cell\",\"step\":1,\"cell\":1,\"heading\":5,\"walls\":0}\n"
      << "2 行目: キー heading の値 5 は 17, 34, 68, 136 のどれでもありません"
      << "line 2: the key heading: 5 is none of 17, 34, 68, 136"
      << "(a direction code)";
  // The heading 17 is a valid code here, so the refusal has to come from the walls value.
  QTest::newRow("sensed walls")
      << explore + "{\"type\":\"cell\",\"step\":1,\"cell\":1,\"heading\":17,\"walls\":68}\n"
      << "2 行目: 感知した壁 68 に前 17・右 34・左 136 以外のものがあります"
      << "line 2: the sensed walls 68 hold more than front 17, right 34 and left 136"
      << "may hold only front 17";
  // No cell line comes before the end, so 3 steps contradict the 0 counted, while plans agrees at
  // 0.
  QTest::newRow("end counts")
      << explore + "{\"type\":\"end\",\"outcome\":\"complete\",\"steps\":3,\"plans\":0}\n"
      << "2 行目: 終わりの行の steps は 3 ですが、それまでの行では 0 です"
      << "line 2: the end counts 3 steps, the lines above 0"
      << "the record has 0";
  QTest::newRow("line type") << explore + "{\"type\":\"lap\"}\n"
                             << "2 行目: キー type の値 lap は plan, cell, end のどれでもありません"
                             << "line 2: the key type: lap is none of plan, cell, end"
                             << "unknown line type";
  QTest::newRow("program words") << edited(mouse, "[\"./m\"]", "[5]")
                                 << "1 行目: キー program の値は語の並びでなければなりません"
                                 << "line 1: the key program must be a list of words"
                                 << "must be a list of words";
  QTest::newRow("corner post")
      << mouse +
             "{\"type\":\"command\",\"line\":1,\"processed\":true,\"invalid\":false,"
             "\"command\":\"reset\",\"effect\":\"reset\",\"from\":[2,2],\"heading\":\"N\"}\n"
      << "2 行目: キー from の点 [2,2] は柱の位置で、マウスが立つところではありません"
      << "line 2: the key from: [2,2] is a corner post, where no mouse stands"
      << "is a corner post";
  // The expected texts stop before the list of allowed outcomes, which is enough because the test
  // looks for them inside the message.
  QTest::newRow("outcome") << mouse + "{\"type\":\"end\",\"outcome\":\"flew\"}\n"
                           << "2 行目: キー outcome の値 flew は "
                           << "line 2: the key outcome: flew is none of exited, "
                           << "names no way a run ends";
}

void RunTimelineTest::aDamagedRecordIsRefusedNamingTheRuleInEitherLanguage() {
  QFETCH(QByteArray, text);
  QFETCH(QString, japanese);
  QFETCH(QString, english);
  QFETCH(QString, commandLine);
  const QString path = dir_.filePath("damaged.jsonl");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  file.close();
  const int windows = Windows(*main_).Children().size();
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    // Only Japanese may go without a translation to install. If English failed to install, the
    // second pass would be testing the wrong language.
    QVERIFY(InstallTranslations(language) || language == Language::kJapanese);
    // Emptied for each language, so that the count of one below belongs to this pass alone.
    dialogs_->messages.clear();
    QVERIFY(!OpenRunRecordFile(*main_, path));
    QCOMPARE(Windows(*main_).Children().size(), windows);
    QCOMPARE(dialogs_->messages.size(), 1);
    const QString& message = dialogs_->messages[0];
    const bool inJapanese = language == Language::kJapanese;
    QVERIFY2(message.contains(path + ": " + (inJapanese ? japanese : english)),
             qPrintable(message));
    if (inJapanese) {
      // Checked for Japanese only, because the English message may share words with the command
      // line: both say "cannot be replayed here".
      QVERIFY2(!message.contains(commandLine), qPrintable(message));
    } else {
      // Kana and kanji lie at 0x3000 and above, so a single untranslated character fails the
      // English pass. The file's path is part of the message and is checked along with it.
      for (const QChar c : message) QVERIFY2(c.unicode() < 0x3000, qPrintable(message));
    }
  }
}

// Supplies a main() with a QApplication, which the windows need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(RunTimelineTest)
#include "run_timeline_test.moc"
