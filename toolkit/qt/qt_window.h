#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/layout.h"
#include "toolkit/qt/event_link.h"
#include "toolkit/qt/top_level_widget.h"

namespace keyloom::toolkit::qt {

// A window of top-level widgets built from its layout, which must outlive it. Its widgets may
// outlive it a little: destroyed inside one of its own events, it hides at once and its widgets
// go when the event loop next runs, since Qt is still using them up the stack.
class QtWindow final : public NativeWindow {
  public:
    QtWindow(const WindowLayout& layout, WindowEvents& events, BackendState& backend);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void Show() override;
    void Raise() override;
    std::u16string Text(std::string_view control) const override;
    void SetText(std::string_view control, std::u16string_view text) override;
    std::optional<std::string> PopupMenu(Twips x, Twips y) override;

  private:
    struct Control {
        const ControlLayout* layout;
        QWidget* widget;
    };

    void BuildControls();
    void ApplyColours();
    void BuildTimer(const ControlLayout& timer);
    void OrderTabs();
    void Place();
    int Pixels(Twips twips) const { return TwipsToPixels(twips, dotsPerInch_); }
    const Control* Find(std::string_view name) const;

    const WindowLayout& layout_;
    const double dotsPerInch_;
    std::shared_ptr<EventLink> link_;
    std::unique_ptr<TopLevelWidget> window_;
    QWidget* client_;
    std::vector<Control> controls_;
    std::vector<QTimer*> timers_;
    QWidget* firstFocus_ = nullptr;
    QPointer<QMenu> openMenu_;
    bool shown_ = false;
};

}  // namespace keyloom::toolkit::qt
