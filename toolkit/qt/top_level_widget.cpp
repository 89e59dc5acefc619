#include "toolkit/qt/top_level_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <utility>

namespace keyloom::toolkit::qt {

TopLevelWidget::TopLevelWidget(std::shared_ptr<EventLink> link, bool bordered)
    : link_(std::move(link)), bordered_(bordered) {
    // Qt tells the application of a new palette, and top-level widgets not always.
    QCoreApplication::instance()->installEventFilter(this);
}

bool TopLevelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange && paletteChanged_) {
        paletteChanged_();
    }
    return false;
}

void TopLevelWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    link_->CloseBoxPressed();
}

void TopLevelWidget::paintEvent(QPaintEvent*) {
    if (!bordered_) {
        return;
    }
    QPainter painter(this);
    // The classic window-frame colour.
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace keyloom::toolkit::qt
