#include "toolkit/qt/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "toolkit/layout_rules.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/icons.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/report_box.h"
#include "toolkit/qt/shape_widget.h"

namespace keyloom::toolkit::qt {
namespace {

Qt::Alignment HorizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Centre:
            return Qt::AlignHCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QWidget* BuildLabel(const ControlLayout& layout, QWidget& client) {
    auto* label = new QLabel(&client);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(layout.text));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Classic labels start their text at the top whatever their height.
    label->setAlignment(HorizontalAlignment(layout.alignment) | Qt::AlignTop);
    label->setWordWrap(layout.wordWrap);
    if (layout.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setIndent(0);
    }
    label->setAutoFillBackground(layout.backColour.has_value());
    return label;
}

QWidget* BuildTextBox(const ControlLayout& layout, QWidget& client) {
    auto* edit = new QLineEdit(&client);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(ToQString(layout.text));
    edit->setAlignment(HorizontalAlignment(layout.alignment) | Qt::AlignVCenter);
    return edit;
}

QWidget* BuildReportBox(const ControlLayout& layout, QWidget& client) {
    auto* report = new ReportBox(&client);
    report->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than a line breaks too, so that nothing ever needs a horizontal scroll.
    report->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report->setTabChangesFocus(true);
    report->setPlainText(ToQString(layout.text));
    return report;
}

QWidget* BuildButton(const ControlLayout& layout, QWidget& client,
                     const std::shared_ptr<EventLink>& link) {
    auto* button = new QPushButton(ToQString(layout.text), &client);
    // Space and Enter press the focused button, as in a dialog: an auto-default button takes
    // Enter when it has the focus. None is the default, which Enter in a text box would press.
    button->setAutoDefault(true);
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, button,
                     [link, name = std::string(layout.name)] { link->Clicked(name); });
    return button;
}

QWidget* BuildImage(const ControlLayout& layout, QWidget& client, QSize size) {
    auto* image = new QLabel(&client);
    const QImage picture = PictureImage(layout.picture, kPictureImageSize);
    if (!picture.isNull()) {
        // Whole source pixels, as the classic toolkit stretches its pictures.
        image->setPixmap(QPixmap::fromImage(
            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return image;
}

QWidget* BuildWidget(const ControlLayout& layout, QWidget& client, QSize size,
                     const std::shared_ptr<EventLink>& link) {
    switch (layout.kind) {
        case ControlKind::Label:
            return BuildLabel(layout, client);
        case ControlKind::TextBox:
            return BuildTextBox(layout, client);
        case ControlKind::ReportBox:
            return BuildReportBox(layout, client);
        case ControlKind::Button:
            return BuildButton(layout, client, link);
        case ControlKind::Image:
            return BuildImage(layout, client, size);
        case ControlKind::Shape:
            return new ShapeWidget(client);
        case ControlKind::Timer:
            break;
    }
    return nullptr;
}

}  // namespace

// The faces that stand in for the classic ones have taller lines: a 24-point title in its box
// of 33 pixels would lose the bottom of its descenders. A label with no background or border of
// its own shows nothing but its text, so it grows downwards until its text fits; every other
// control keeps its layout's box.
QRect FittedPlace(const ControlLayout& layout, const QRect& place, const QFont& font) {
    if (layout.kind != ControlKind::Label || layout.backColour || layout.border ||
        layout.text.empty()) {
        return place;
    }
    const QFontMetrics metrics(font);
    const int flags = layout.wordWrap ? Qt::TextWordWrap : 0;
    const int needed =
        metrics.boundingRect(QRect(0, 0, place.width(), 100000), flags, ToQString(layout.text))
            .height();
    QRect fitted = place;
    fitted.setHeight(std::max(place.height(), needed));
    return fitted;
}

QWidget* BuildControl(const ControlLayout& layout, QWidget& client, double dotsPerInch,
                      const std::shared_ptr<EventLink>& link) {
    const QRect place(
        TwipsToPixels(layout.left, dotsPerInch), TwipsToPixels(layout.top, dotsPerInch),
        TwipsToPixels(layout.width, dotsPerInch), TwipsToPixels(layout.height, dotsPerInch));
    QWidget* widget = BuildWidget(layout, client, place.size(), link);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->setObjectName(ToQString(layout.name));
    widget->setFont(ToQFont(layout.font, client.font()));
    widget->setGeometry(FittedPlace(layout, place, widget->font()));
    // Qt names labels and buttons by their text and a text box by its buddy label, and follows
    // both when they change; only a name of the layout's own is set here.
    if (!layout.accessibleName.empty()) {
        widget->setAccessibleName(ToQString(layout.accessibleName));
    }
    widget->setAccessibleDescription(ToQString(layout.accessibleDescription));
    widget->setFocusPolicy(TakesFocus(layout.kind) ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}

void ColourControl(QWidget& widget, const ControlLayout& layout, Colour windowBackground,
                   const SystemColours& system) {
    switch (layout.kind) {
        case ControlKind::Label: {
            const Colour text = ControlTextShown(layout, windowBackground, system);
            if (layout.backColour) {
                SetOwnColours(widget,
                              {{QPalette::WindowText, text},
                               {QPalette::Window, BackgroundShown(*layout.backColour, system)}});
            } else {
                SetOwnColours(widget, {{QPalette::WindowText, text}});
            }
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::ReportBox: {
            const Colour text = ControlTextShown(layout, windowBackground, system);
            if (layout.backColour) {
                SetOwnColours(widget,
                              {{QPalette::Text, text},
                               {QPalette::Base, BackgroundShown(*layout.backColour, system)}});
            } else {
                SetOwnColours(widget, {{QPalette::Text, text}});
            }
            break;
        }
        case ControlKind::Shape: {
            std::optional<QColor> fill;
            if (layout.backColour) {
                fill = ToQColor(BackgroundShown(*layout.backColour, system), QPalette());
            }
            static_cast<ShapeWidget&>(widget).SetColours(
                fill, ToQColor(OutlineShown(layout, windowBackground, system), QPalette()));
            break;
        }
        case ControlKind::Button:
        case ControlKind::Image:
        case ControlKind::Timer:
            break;
    }
}

std::u16string ControlText(const QWidget& widget, const ControlLayout& layout) {
    switch (layout.kind) {
        case ControlKind::Label:
            return ToU16String(static_cast<const QLabel&>(widget).text());
        case ControlKind::TextBox:
            return ToU16String(static_cast<const QLineEdit&>(widget).text());
        case ControlKind::ReportBox:
            return ToU16String(static_cast<const QPlainTextEdit&>(widget).toPlainText());
        case ControlKind::Button:
            return ToU16String(static_cast<const QPushButton&>(widget).text());
        case ControlKind::Image:
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
    return {};
}

void SetControlText(QWidget& widget, const ControlLayout& layout, std::u16string_view text) {
    const QString value = ToQString(text);
    switch (layout.kind) {
        case ControlKind::Label:
            static_cast<QLabel&>(widget).setText(value);
            break;
        case ControlKind::TextBox:
            static_cast<QLineEdit&>(widget).setText(value);
            break;
        case ControlKind::ReportBox:
            static_cast<QPlainTextEdit&>(widget).setPlainText(value);
            break;
        case ControlKind::Button:
            static_cast<QPushButton&>(widget).setText(value);
            break;
        case ControlKind::Image:
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
}

}  // namespace keyloom::toolkit::qt
