#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/qt/event_link.h"

namespace keyloom::toolkit::qt {

// A window's outer widget. A close request is reported and refused: only destroying the
// NativeWindow closes it. A bordered one draws a one-pixel line around its client area.
class TopLevelWidget final : public QWidget {
  public:
    TopLevelWidget(std::shared_ptr<EventLink> link, bool bordered);

    // The width of the drawn border around the client area, in pixels.
    int Margin() const { return bordered_ ? 1 : 0; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<EventLink> link_;
    bool bordered_;
};

}  // namespace keyloom::toolkit::qt
