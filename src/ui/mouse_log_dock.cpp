// The mouse program log dock.
#include "ui/mouse_log_dock.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelvaro {

namespace {
// A program that logs without end must not fill the memory.
constexpr int kMaxLogLines = 20000;
const QColor kNoteColour(0, 80, 170);
}  // namespace

// Builds the toolbar and the text view, and connects only copying, clearing and the pause label.
// Stop and Reset get no handler here. It ends in the state without a run.
MouseLogDock::MouseLogDock(QWidget* parent) : QDockWidget(tr("マウスプログラムのログ"), parent) {
  setObjectName(QStringLiteral("MouseLogDock"));
  auto* body = new QWidget(this);
  Controls = new QToolBar(body);
  Controls->setToolButtonStyle(Qt::ToolButtonTextOnly);
  PauseAction = Controls->addAction(tr("一時停止"));
  PauseAction->setCheckable(true);
  PauseAction->setToolTip(tr("一時停止|マウスプログラムの走行を一時停止・再開する"));
  StopAction = Controls->addAction(tr("停止"));
  StopAction->setToolTip(tr("マウスプログラムを終わらせる"));
  ResetAction = Controls->addAction(tr("リセット"));
  ResetAction->setToolTip(tr("wasReset が ackReset まで true を返す"));
  Controls->addSeparator();
  CopyAction = Controls->addAction(tr("すべてコピー"));
  ClearAction = Controls->addAction(tr("消去"));

  Text = new QPlainTextEdit(body);
  Text->setReadOnly(true);
  // Comes after setReadOnly, which sets these flags itself and would replace them.
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Past the limit the document drops its oldest lines from the top.
  Text->setMaximumBlockCount(kMaxLogLines);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Controls);
  layout->addWidget(Text);
  setWidget(body);

  connect(PauseAction, &QAction::toggled, this,
          [this](bool paused) { PauseAction->setText(paused ? tr("再開") : tr("一時停止")); });
  connect(CopyAction, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(Text->toPlainText()); });
  connect(ClearAction, &QAction::triggered, Text, &QPlainTextEdit::clear);
  SetRunning(false);
}

void MouseLogDock::Append(const QString& text, bool ownNote) {
  QScrollBar* bar = Text->verticalScrollBar();
  // Read before the text goes in, because the insertion can raise the maximum and the view would
  // then no longer seem to be at the end.
  const bool atEnd = bar->value() == bar->maximum();
  // A cursor of its own, so that appending does not replace what the user has selected.
  QTextCursor cursor(Text->document());
  cursor.movePosition(QTextCursor::End);
  // An empty document already holds one block; a further one would leave a blank first line.
  if (!Text->document()->isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  if (ownNote) {
    format.setForeground(kNoteColour);
    format.setFontWeight(QFont::Bold);
  }
  // The format is passed for plain lines too, so they do not take on the bold of a note before
  // them.
  cursor.insertText(text, format);
  // Follows the end unless the user has scrolled back to read.
  if (atEnd) bar->setValue(bar->maximum());
}

void MouseLogDock::SetRunning(bool running) {
  for (QAction* a : {PauseAction, StopAction, ResetAction}) a->setEnabled(running);
  if (!running) {
    // Unchecking would emit toggled, which listeners could take for a resume. The blocker also
    // silences the label's own handler, hence the explicit text below.
    const QSignalBlocker quiet(PauseAction);
    PauseAction->setChecked(false);
    PauseAction->setText(tr("一時停止"));
  }
}

}  // namespace kelvaro
