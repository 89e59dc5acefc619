#include "toolkit/qt/copy_requests.h"

#include <QMenu>
#include <QShortcut>

#include "toolkit/qt/window_place.h"

namespace keyloom::toolkit::qt {

void OfferCopyInContextMenu(QLabel& label, const std::shared_ptr<EventLink>& link,
                            std::string control) {
    label.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&label, &QWidget::customContextMenuRequested, &label,
                     [&label, link, control = std::move(control)](const QPoint& point) {
                         QMenu menu(&label);
                         QAction* copy = menu.addAction(QStringLiteral("Copy"));
                         // Nothing shown, nothing to copy.
                         copy->setEnabled(!label.text().isEmpty());
                         if (menu.exec(ScreenPoint(label, point)) == copy) {
                             link->CopyRequested(control);
                         }
                     });
}

void OfferCopyOnKeys(QWidget& window, const std::shared_ptr<EventLink>& link, std::string control) {
    auto* shortcut = new QShortcut(QKeySequence::Copy, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [link, control = std::move(control)] { link->CopyRequested(control); });
}

}  // namespace keyloom::toolkit::qt
