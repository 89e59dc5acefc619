#include "toolkit/qt/popup_menu.h"

#include <QVariant>

#include "toolkit/layout_rules.h"
#include "toolkit/qt/qt_text.h"

namespace keyloom::toolkit::qt {

std::unique_ptr<QMenu> BuildPopupMenu(std::span<const MenuEntryLayout> entries) {
    auto menu = std::make_unique<QMenu>();
    for (const auto& entry : entries) {
        if (IsSeparator(entry)) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQString(MenuEntryText(entry.caption)));
        action->setData(ToQString(entry.name));
        action->setIconVisibleInMenu(false);
    }
    return menu;
}

std::optional<std::string> EntryName(const QAction* action) {
    if (action == nullptr) {
        return std::nullopt;
    }
    return action->data().toString().toStdString();
}

}  // namespace keyloom::toolkit::qt
