#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>
#include <string>

#include "toolkit/qt/event_link.h"

namespace keyloom::toolkit::qt {

// Gives a label whose caption may be copied a context menu with "Copy", which asks for the copy.
void OfferCopyInContextMenu(QLabel& label, const std::shared_ptr<EventLink>& link,
                            std::string control);

// Ctrl+C (the platform's copy keys) in the window asks to copy the label, except where the
// focused control copies for itself, as a text box does.
void OfferCopyOnKeys(QWidget& window, const std::shared_ptr<EventLink>& link, std::string control);

}  // namespace keyloom::toolkit::qt
