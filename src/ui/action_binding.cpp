// Hints and bound items.
#include "ui/action_binding.h"

#include <QAction>

namespace kelvaro {

// Splits hints and builds forwarding items: BoundItem copies what the action shows, then ties the
// two together, enabled state flowing to the item and triggers back to the action.
void SetHint(QAction& action, const QString& hint) {
  // Cuts at the first bar: "a|b|c" gives "a" and "b|c".
  const qsizetype bar = hint.indexOf('|');
  action.setToolTip(bar < 0 ? hint : hint.left(bar));
  action.setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QAction* BoundItem(QAction& action, const QString& caption, const QString& hint, bool withShortcut,
                   QObject* parent) {
  auto* item = new QAction(action.icon(), caption.isEmpty() ? action.text() : caption, parent);
  if (hint.isEmpty()) {
    item->setToolTip(action.toolTip());
    item->setStatusTip(action.statusTip());
  } else {
    SetHint(*item, hint);
  }
  if (withShortcut) item->setShortcut(action.shortcut());
  item->setEnabled(action.isEnabled());
  // With item as context, the connection ends when the item is deleted.
  QObject::connect(&action, &QAction::changed, item,
                   [item, &action] { item->setEnabled(action.isEnabled()); });
  QObject::connect(item, &QAction::triggered, &action, [&action] { action.trigger(); });
  return item;
}

}  // namespace kelvaro
