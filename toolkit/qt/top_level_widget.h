#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "toolkit/qt/event_link.h"

namespace keyloom::toolkit::qt {

// A window's outer widget. A close request is reported and refused: only destroying the
// NativeWindow closes it. A bordered one draws a one-pixel line around its client area.
class TopLevelWidget final : public QWidget {
  public:
    TopLevelWidget(std::shared_ptr<EventLink> link, bool bordered);

    // The width of the drawn border around the client area, in pixels.
    int Margin() const { return bordered_ ? 1 : 0; }

    // Called when the application's palette has changed: a new theme, or one set by the program.
    void OnPaletteChange(std::function<void()> changed) { paletteChanged_ = std::move(changed); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<EventLink> link_;
    bool bordered_;
    std::function<void()> paletteChanged_;
};

}  // namespace keyloom::toolkit::qt
