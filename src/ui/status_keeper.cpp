// Hints over the status bar's message.
#include "ui/status_keeper.h"

#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace kelvaro {

StatusKeeper::StatusKeeper(QObject& window, QStatusBar& bar) : QObject(&window), bar_(bar) {
  window.installEventFilter(this);
  // Any message the program shows itself is the one to come back to; a new one ends a hint.
  connect(&bar, &QStatusBar::messageChanged, this, [this](const QString& text) {
    if (settingHint_) return;
    kept_ = text;
    showingHint_ = false;
  });
}

void StatusKeeper::Show(const QString& text) {
  settingHint_ = true;
  bar_.showMessage(text);
  settingHint_ = false;
}

bool StatusKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::StatusTip) return QObject::eventFilter(watched, event);
  const QString hint = static_cast<QStatusTipEvent*>(event)->tip();
  if (!hint.isEmpty()) {
    Show(hint);
    showingHint_ = true;
  } else if (showingHint_) {
    showingHint_ = false;
    Show(kept_);
  }
  return true;
}

}  // namespace kelvaro
