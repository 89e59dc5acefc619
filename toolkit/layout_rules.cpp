#include "toolkit/layout_rules.h"

#include <algorithm>
#include <limits>

#include "text/conversions.h"
#include "toolkit/readable_colours.h"

namespace keyloom::toolkit {

Font ShownFont(const Font& font) {
    return {.face = font.face.empty() ? kDefaultFont.face : font.face,
            .points = font.points > 0 ? font.points : kDefaultFont.points,
            .bold = font.bold};
}

Colour TextBackground(const ControlLayout& control, Colour windowBackground) {
    if (control.backColour) {
        return *control.backColour;
    }
    return control.kind == ControlKind::Label ? windowBackground : kWindowBackgroundColour;
}

double ShapeCornerRadius(int width, int height) {
    return std::min(width, height) / 6.0;
}

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ReportBox ||
           kind == ControlKind::Button;
}

std::vector<const ControlLayout*> InTabOrder(std::span<const ControlLayout> controls) {
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& control : controls) {
        if (control.kind != ControlKind::Timer) {
            order.push_back(&control);
        }
    }
    std::ranges::stable_sort(order, {}, [](const ControlLayout* control) {
        return control->tabIndex.value_or(std::numeric_limits<int>::max());
    });
    return order;
}

const ControlLayout* FirstFocus(std::span<const ControlLayout> controls) {
    for (const ControlLayout* control : InTabOrder(controls)) {
        if (TakesFocus(control->kind)) {
            return control;
        }
    }
    return nullptr;
}

bool Ticks(const ControlLayout& timer) {
    return timer.kind == ControlKind::Timer && timer.interval > 0;
}

bool IsSeparator(const MenuEntryLayout& entry) {
    return entry.caption == "-";
}

bool OffersAChoice(std::span<const MenuEntryLayout> menu) {
    return !std::ranges::all_of(menu, IsSeparator);
}

std::u16string MenuEntryText(std::string_view caption) {
    std::u16string text;
    for (const char16_t c : text::Utf16(caption)) {
        text += c;
        if (c == u'&') {
            text += u'&';
        }
    }
    return text;
}

std::vector<LabelLink> LabelLinks(std::span<const ControlLayout> controls) {
    std::vector<LabelLink> links;
    for (const ControlLayout& label : controls) {
        if (label.kind != ControlKind::Label || label.labelFor.empty()) {
            continue;
        }
        const auto box = std::ranges::find(controls, label.labelFor, &ControlLayout::name);
        if (box != controls.end()) {
            links.push_back({&label, &*box});
        }
    }
    return links;
}

bool MayBeCopied(const ControlLayout& control) {
    return control.kind == ControlKind::Label && control.clipboardSeconds > 0;
}

const ControlLayout* CopyKeysLabel(std::span<const ControlLayout> controls) {
    const auto found = std::ranges::find_if(controls, MayBeCopied);
    return found != controls.end() ? &*found : nullptr;
}

}  // namespace keyloom::toolkit
