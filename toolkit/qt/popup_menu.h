#pragma once

#include <QAction>
#include <QMenu>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/layout.h"

namespace keyloom::toolkit::qt {

// A parentless popup menu of the entries, "-" a separator: plain captions, with no access
// keys, shortcuts or icons. Each entry's action carries the entry's name.
std::unique_ptr<QMenu> BuildPopupMenu(std::span<const MenuEntryLayout> entries);

// The name of the entry that an action of such a menu stands for; nothing for no action.
std::optional<std::string> EntryName(const QAction* action);

}  // namespace keyloom::toolkit::qt
