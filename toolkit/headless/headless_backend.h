#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/event_delivery.h"

namespace keyloom::toolkit {

// A toolkit without a screen, for tests: it records what was built and shown, and lets a test
// act as the user would: press buttons, choose menu entries, press close boxes, type, and
// fire timers. Message boxes are recorded and closed at once.
class HeadlessBackend final : public Backend {
  public:
    struct Window {
        const WindowLayout* layout = nullptr;
        WindowEvents* events = nullptr;
        std::map<std::string, std::u16string, std::less<>> texts;
        bool shown = false;
        bool destroyed = false;
        int raised = 0;
    };

    struct Copy {
        std::u16string text;
        std::chrono::milliseconds keepFor;
    };

    struct Popup {
        std::string window;
        Twips x = 0;
        Twips y = 0;
    };

    HeadlessBackend() = default;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                              WindowEvents& events) override;
    void ShowMessage(std::u16string_view text) override;
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) override;
    int Run() override;
    void Quit() override;

    // The open window of that name (built, shown and not destroyed), or nullptr.
    Window* Open(std::string_view name);
    // The names of the open windows, in the order they were built.
    std::vector<std::string> OpenWindows() const;
    // How many times a window of that name was built.
    int Builds(std::string_view name) const;

    // What the user does; each acts on an open window, and throws ProgramFault where there is
    // none: a test that acts on a window it never opened is at fault.
    void Click(std::string_view window, std::string_view control);
    void Tick(std::string_view window, std::string_view timer);
    void PressCloseBox(std::string_view window);
    void RequestCopy(std::string_view window, std::string_view control);
    void Type(std::string_view window, std::string_view control, std::u16string_view text);
    std::u16string TextOf(std::string_view window, std::string_view control);

    // The entry chosen from the next popup menus; none closes them without a choice.
    std::optional<std::string> menuChoice;
    std::vector<Popup> popups;
    std::vector<std::u16string> messages;
    std::vector<Copy> copies;
    bool running = false;
    bool quit = false;

  private:
    Window& Require(std::string_view name);
    void Deliver(std::string_view window, const WindowEvent& event);

    std::vector<std::unique_ptr<Window>> windows_;
};

}  // namespace keyloom::toolkit
