#include "toolkit/headless/headless_backend.h"

#include "text/conversions.h"
#include "toolkit/layout_rules.h"
#include "toolkit/program_fault.h"

namespace keyloom::toolkit {
namespace {

class HeadlessWindow final : public NativeWindow {
  public:
    HeadlessWindow(HeadlessBackend::Window& window, HeadlessBackend& backend)
        : window_(window), backend_(backend) {}
    ~HeadlessWindow() override { window_.destroyed = true; }

    void Show() override { window_.shown = true; }
    void Raise() override { ++window_.raised; }

    std::u16string Text(std::string_view control) const override {
        const auto found = window_.texts.find(control);
        return found == window_.texts.end() ? std::u16string() : found->second;
    }

    // A name the layout lacks holds no text, as no control on a screen does.
    void SetText(std::string_view control, std::u16string_view text) override {
        if (const auto found = window_.texts.find(control); found != window_.texts.end()) {
            found->second = text;
        }
    }

    std::optional<std::string> PopupMenu(Twips x, Twips y) override {
        if (!OffersAChoice(window_.layout->menu)) {
            return std::nullopt;
        }
        backend_.popups.push_back({std::string(window_.layout->name), x, y});
        return DeliverChoice(backend_.menuChoice, backend_.quit);
    }

  private:
    HeadlessBackend::Window& window_;
    HeadlessBackend& backend_;
};

}  // namespace

std::unique_ptr<NativeWindow> HeadlessBackend::BuildWindow(const WindowLayout& layout,
                                                           WindowEvents& events) {
    auto window = std::make_unique<Window>();
    window->layout = &layout;
    window->events = &events;
    for (const auto& control : layout.controls) {
        window->texts[std::string(control.name)] = text::Utf16(control.text);
    }
    windows_.push_back(std::move(window));
    return std::make_unique<HeadlessWindow>(*windows_.back(), *this);
}

// As on a screen, a quit toolkit shows no more message boxes.
void HeadlessBackend::ShowMessage(std::u16string_view text) {
    if (quit) {
        return;
    }
    messages.emplace_back(text);
}

void HeadlessBackend::CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) {
    copies.push_back({std::u16string(text), keepFor});
}

int HeadlessBackend::Run() {
    running = true;
    return 0;
}

void HeadlessBackend::Quit() {
    quit = true;
}

HeadlessBackend::Window* HeadlessBackend::Open(std::string_view name) {
    for (auto& window : windows_) {
        if (window->layout->name == name && window->shown && !window->destroyed) {
            return window.get();
        }
    }
    return nullptr;
}

std::vector<std::string> HeadlessBackend::OpenWindows() const {
    std::vector<std::string> names;
    for (const auto& window : windows_) {
        if (window->shown && !window->destroyed) {
            names.emplace_back(window->layout->name);
        }
    }
    return names;
}

int HeadlessBackend::Builds(std::string_view name) const {
    int builds = 0;
    for (const auto& window : windows_) {
        builds += window->layout->name == name ? 1 : 0;
    }
    return builds;
}

HeadlessBackend::Window& HeadlessBackend::Require(std::string_view name) {
    Window* window = Open(name);
    if (window == nullptr) {
        throw ProgramFault("no open window " + std::string(name));
    }
    return *window;
}

void HeadlessBackend::Deliver(std::string_view window, const WindowEvent& event) {
    DeliverEvent(event, *Require(window).events, quit);
}

void HeadlessBackend::Click(std::string_view window, std::string_view control) {
    Deliver(window, {WindowEvent::Kind::Clicked, control});
}

void HeadlessBackend::RequestCopy(std::string_view window, std::string_view control) {
    Deliver(window, {WindowEvent::Kind::CopyRequested, control});
}

void HeadlessBackend::Tick(std::string_view window, std::string_view timer) {
    Deliver(window, {WindowEvent::Kind::Ticked, timer});
}

void HeadlessBackend::PressCloseBox(std::string_view window) {
    Deliver(window, {WindowEvent::Kind::CloseBoxPressed, {}});
}

void HeadlessBackend::Type(std::string_view window, std::string_view control,
                           std::u16string_view text) {
    Require(window).texts[std::string(control)] = std::u16string(text);
}

std::u16string HeadlessBackend::TextOf(std::string_view window, std::string_view control) {
    const Window& open = Require(window);
    const auto found = open.texts.find(control);
    return found == open.texts.end() ? std::u16string() : found->second;
}

}  // namespace keyloom::toolkit
