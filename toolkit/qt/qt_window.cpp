#include "toolkit/qt/qt_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "toolkit/layout_rules.h"
#include "toolkit/qt/accessible_client.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/controls.h"
#include "toolkit/qt/copy_requests.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/icons.h"
#include "toolkit/qt/popup_menu.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/taskbar_hints.h"
#include "toolkit/qt/window_place.h"

namespace keyloom::toolkit::qt {
namespace {

// Windows kept out of the taskbar are tool windows, as on the classic toolkit; X11 window
// managers keep those above the program's other windows.
Qt::WindowFlags Flags(const WindowLayout& layout) {
    const Qt::WindowFlags type = layout.showInTaskbar ? Qt::Window : Qt::Tool;
    if (layout.frame == Frame::BorderOnly) {
        return type | Qt::FramelessWindowHint;
    }
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

double ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

QtWindow::QtWindow(const WindowLayout& layout, WindowEvents& events, BackendState& backend)
    : layout_(layout),
      dotsPerInch_(ScreenDotsPerInch()),
      link_(std::make_shared<EventLink>(events, backend)),
      window_(std::make_unique<TopLevelWidget>(link_, layout.frame == Frame::BorderOnly)),
      client_(new QWidget(window_.get())) {
    // Before anything that tells assistive technologies of it, which makes its interface.
    MarkAsWindow(*window_);
    link_->SetWindow(window_.get());
    window_->setWindowFlags(Flags(layout));
    window_->setObjectName(ToQString(layout.name));
    window_->setWindowTitle(ToQString(layout.caption));
    window_->setAccessibleName(ToQString(layout.caption));
    if (layout.icon != nullptr) {
        window_->setWindowIcon(PictureIcon(layout.icon));
    }
    MarkAsClientArea(*client_);
    client_->setFont(WindowDefaultFont(client_->font()));
    client_->setAutoFillBackground(true);
    BuildControls();
    ApplyColours();
    // A new theme while the program runs.
    window_->OnPaletteChange([this] { ApplyColours(); });
    OrderTabs();
    Place();
}

QtWindow::~QtWindow() {
    link_->Cut();
    window_->OnPaletteChange(nullptr);
    for (QTimer* timer : timers_) {
        timer->stop();
    }
    if (openMenu_) {
        openMenu_->close();
    }
    window_->hide();
    if (link_->Delivering()) {
        // Qt goes on using the widget that reported the event once the handler returns.
        window_.release()->deleteLater();
    }
}

void QtWindow::BuildControls() {
    std::vector<QWidget*> shapes;
    for (const auto& control : layout_.controls) {
        if (control.kind == ControlKind::Timer) {
            BuildTimer(control);
            continue;
        }
        QWidget* widget = BuildControl(control, *client_, dotsPerInch_, link_);
        controls_.push_back({&control, widget});
        if (control.kind == ControlKind::Shape) {
            shapes.push_back(widget);
        }
        if (control.decorative) {
            MarkAsDecorative(*widget);
        }
        if (MayBeCopied(control)) {
            OfferCopyInContextMenu(*static_cast<QLabel*>(widget), link_, std::string(control.name));
        }
    }
    if (const ControlLayout* label = CopyKeysLabel(layout_.controls)) {
        OfferCopyOnKeys(*window_, link_, std::string(label->name));
    }
    // A label that names a text box is its buddy, which is where Qt's accessibility takes the
    // box's name from and how it relates the two.
    for (const LabelLink& link : LabelLinks(layout_.controls)) {
        static_cast<QLabel*>(Find(link.label->name)->widget)
            ->setBuddy(Find(link.box->name)->widget);
    }
    // Backwards, so that the shapes keep their order among themselves below everything else.
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        (*shape)->lower();
    }
}

void QtWindow::ApplyColours() {
    const SystemColours system = PaletteColours(QApplication::palette());
    SetOwnColours(*client_, {{QPalette::Window, BackgroundShown(layout_.backColour, system)}});
    for (const Control& control : controls_) {
        ColourControl(*control.widget, *control.layout, layout_.backColour, system);
    }
}

void QtWindow::BuildTimer(const ControlLayout& timer) {
    if (!Ticks(timer)) {
        return;
    }
    auto* qtimer = new QTimer(window_.get());
    qtimer->setObjectName(ToQString(timer.name));
    qtimer->setInterval(timer.interval);
    QObject::connect(qtimer, &QTimer::timeout, qtimer,
                     [link = link_, name = std::string(timer.name)] { link->Ticked(name); });
    qtimer->start();
    timers_.push_back(qtimer);
}

// One pass over the tab order: its first control that takes the focus is the one the window
// starts with, as FirstFocus decides.
void QtWindow::OrderTabs() {
    QWidget* previous = nullptr;
    firstFocus_ = nullptr;
    for (const ControlLayout* control : InTabOrder(layout_.controls)) {
        if (!TakesFocus(control->kind)) {
            continue;
        }
        QWidget* widget = Find(control->name)->widget;
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        } else {
            firstFocus_ = widget;
        }
        previous = widget;
    }
}

void QtWindow::Place() {
    const int margin = window_->Margin();
    const QSize client(Pixels(layout_.clientWidth), Pixels(layout_.clientHeight));
    const QSize outer = client + QSize(2 * margin, 2 * margin);
    client_->setGeometry(QRect(QPoint(margin, margin), client));
    window_->setFixedSize(outer);
    switch (layout_.placement) {
        case Placement::SystemDefault:
            break;
        case Placement::CentreScreen:
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                QRect area(QPoint(), outer);
                area.moveCenter(screen->availableGeometry().center());
                window_->setGeometry(area);
            }
            break;
        case Placement::Stored:
            // A top-level widget's geometry is its inside, so the frame goes around this.
            window_->setGeometry(
                QRect(QPoint(Pixels(layout_.left) - margin, Pixels(layout_.top) - margin), outer));
            break;
    }
}

void QtWindow::Show() {
    if (!shown_) {
        shown_ = true;
        if (!layout_.showInTaskbar) {
            KeepOutOfTaskbar(*window_);
        }
        if (firstFocus_ != nullptr) {
            firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
        }
        window_->show();
    }
    Raise();
}

void QtWindow::Raise() {
    window_->raise();
    window_->activateWindow();
}

const QtWindow::Control* QtWindow::Find(std::string_view name) const {
    const auto found = std::ranges::find(
        controls_, name, [](const Control& control) { return control.layout->name; });
    return found == controls_.end() ? nullptr : &*found;
}

std::u16string QtWindow::Text(std::string_view control) const {
    const Control* found = Find(control);
    return found != nullptr ? ControlText(*found->widget, *found->layout) : std::u16string();
}

void QtWindow::SetText(std::string_view control, std::u16string_view text) {
    if (const Control* found = Find(control)) {
        SetControlText(*found->widget, *found->layout, text);
    }
}

std::optional<std::string> QtWindow::PopupMenu(Twips x, Twips y) {
    if (!OffersAChoice(layout_.menu)) {
        return std::nullopt;
    }
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(layout_.menu);
    menu->setObjectName(ToQString(layout_.menuName));
    openMenu_ = menu.get();
    // The window may be destroyed while its menu is up, by a tick of its own timer: from then
    // on only what is held here may be touched.
    const auto link = link_;
    QAction* chosen = menu->exec(ScreenPoint(*client_, QPoint(Pixels(x), Pixels(y))));
    if (!link->Connected()) {
        return std::nullopt;
    }
    openMenu_ = nullptr;
    return link->Choice(EntryName(chosen));
}

}  // namespace keyloom::toolkit::qt
