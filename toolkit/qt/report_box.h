#pragma once

#include <QPlainTextEdit>

namespace keyloom::toolkit::qt {

// A multi-line text box that the user can scroll, select and copy but not change. Read-only
// alone refuses key presses, yet Qt still takes an input method's pre-edit and committed text
// into a box whose text can be selected with the mouse; this box turns input methods away, so
// that IBus or fcitx cannot type into it either. What it copies is plain text alone: Qt would
// offer HTML, Markdown and ODF as well, which an editor pastes as a formatted table.
class ReportBox : public QPlainTextEdit {
  public:
    explicit ReportBox(QWidget* parent);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace keyloom::toolkit::qt
