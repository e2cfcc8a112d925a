// The status bar's message outlives the hints: a menu item or tool button that puts its hint in
// the status bar while the pointer is over it gives the message back (a run's step count, a text
// maze's title) when the pointer leaves, instead of leaving the bar empty.
#pragma once

#include <QObject>
#include <QString>

class QStatusBar;

namespace kelvaro {

class StatusKeeper : public QObject {
  Q_OBJECT

 public:
  // Takes over the hints sent to `window`, whose status bar is `bar`.
  StatusKeeper(QObject& window, QStatusBar& bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QString& text);

  QStatusBar& bar_;
  QString kept_;
  bool showingHint_ = false;
  bool settingHint_ = false;
};

}  // namespace kelvaro
