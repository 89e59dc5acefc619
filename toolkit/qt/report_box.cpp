#include "toolkit/qt/report_box.h"

#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace keyloom::toolkit::qt {

ReportBox::ReportBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Asked when the box takes the focus, this answer keeps the platform's input method switched
// off while the report has the focus.
QVariant ReportBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QPlainTextEdit::inputMethodQuery(query);
}

void ReportBox::inputMethodEvent(QInputMethodEvent* event) {
    event->ignore();
}

// The text of Qt's own plain copy, with its lines ended as Qt ends them there.
QMimeData* ReportBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}

}  // namespace keyloom::toolkit::qt
