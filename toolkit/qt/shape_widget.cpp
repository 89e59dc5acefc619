#include "toolkit/qt/shape_widget.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include "toolkit/layout_rules.h"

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

// On Windows a text box is a window of its own that paints all of its rectangle, border
// included, so no part of a shape behind it shows. Qt draws a text box's border lighter at a
// fractional scale and leaves its corners to what lies below, so the shape is not painted under
// the text boxes stacked over it. A button shows what lies below at its corners on Windows too.
QRegion ShapeWidget::UnderNoTextBox() const {
    QRegion region(rect());
    const QObjectList& siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<ShapeWidget*>(this)) + 1; i < siblings.size();
         ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        const bool textBox = qobject_cast<const QLineEdit*>(sibling) != nullptr ||
                             qobject_cast<const QAbstractScrollArea*>(sibling) != nullptr;
        if (textBox && !sibling->isHidden()) {
            region -= sibling->geometry().translated(-pos());
        }
    }
    return region;
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRegion(UnderNoTextBox());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(outline_);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
    const qreal radius = ShapeCornerRadius(width(), height());
    // Half a pixel in, so that the one-pixel outline covers whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace keyloom::toolkit::qt
