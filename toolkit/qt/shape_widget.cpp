#include "toolkit/qt/shape_widget.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace keyloom::toolkit::qt {

ShapeWidget::ShapeWidget(QWidget& parent) : QWidget(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::SetColours(std::optional<QColor> fill, QColor outline) {
    fill_ = fill;
    outline_ = outline;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(outline_);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
    // The classic rounded rectangle's corners grow with its shorter side.
    const qreal radius = std::min(width(), height()) / 6.0;
    // Half a pixel in, so that the one-pixel outline covers whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace keyloom::toolkit::qt
