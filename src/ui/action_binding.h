// Actions and the menu items and tool buttons bound to them. An item with a caption or hint of its
// own is a separate action that forwards to the bound one and follows its enabled state.
#pragma once

#include <QString>

class QAction;
class QObject;

namespace kelvaro {

// A hint "short|long": the short part is the tooltip, the long part goes to the status bar. A hint
// without "|" serves as both.
void SetHint(QAction& action, const QString& hint);

// An item bound to `action` with its own caption and hint (either empty: the action's). Only a menu
// item takes the shortcut: two live actions with the same keys would make both ambiguous.
QAction* BoundItem(QAction& action, const QString& caption, const QString& hint, bool withShortcut,
                   QObject* parent);

}  // namespace kelvaro
