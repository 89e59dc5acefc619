#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/layout.h"

namespace keyloom::toolkit {

class Application;

// A window class. Its object lives from the first request to show it until the program ends;
// the window on the screen exists only while the form is loaded. Handlers are bound to the
// controls, menu entries and timers of the layout by name.
class Form : private WindowEvents {
  public:
    Form(Application& application, const WindowLayout& layout);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    bool Loaded() const { return native_ != nullptr; }
    const WindowLayout& Layout() const { return layout_; }

  protected:
    // The load event: runs to its end after the controls are built, before the window shows.
    virtual void Form_Load() {}

    // Binds the click of a button or menu entry, or a timer's tick, to a handler.
    void On(std::string_view control, std::function<void()> handler);

    std::u16string Text(std::string_view control) const;
    void SetText(std::string_view control, std::u16string_view text);

    // The layout row of a control: its position and size do not change at run time.
    const ControlLayout& Control(std::string_view name) const;

    // Pops up the window's menu at (x, y) in client twips; the chosen entry's handler runs
    // after the menu has closed.
    void PopupMenu(Twips x, Twips y);

    // Closes and destroys the window on the screen; the object and its fields stay.
    void Unload();

    Application& application;

  private:
    friend class Application;

    void Load(Backend& backend);
    void Dispatch(std::string_view control);

    void Clicked(std::string_view control) override;
    void Ticked(std::string_view timer) override;
    void CloseBoxPressed() override;
    void CopyRequested(std::string_view control) override;

    const WindowLayout& layout_;
    std::unique_ptr<NativeWindow> native_;
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

// The window lifetime of the program, the same on every toolkit: one shared object per window
// class, made on the first request to show it; which windows are open; and the end of the
// program, at once on End() or when the last open window has been unloaded.
class Application {
  public:
    explicit Application(Backend& backend) : backend_(backend) {}
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Says how the object of window class F is made when it is first asked for.
    template <typename F>
    void Provide(std::function<std::unique_ptr<F>(Application&)> make) {
        slots_[typeid(F)].make = [make = std::move(make)](Application& application) {
            return std::unique_ptr<Form>(make(application));
        };
    }

    // Makes window F visible: its object is made at the first request, and a window that is
    // not loaded is built from its layout and its load event runs before it shows. A window
    // that is open already is brought to the front, neither rebuilt nor duplicated.
    template <typename F>
    F& Show() {
        auto& form = static_cast<F&>(Object(typeid(F)));
        Show(form);
        return form;
    }

    // The object of window class F if it has been made, else nullptr.
    template <typename F>
    F* Find() const {
        const auto slot = slots_.find(typeid(F));
        return slot == slots_.end() ? nullptr : static_cast<F*>(slot->second.object.get());
    }

    void Unload(Form& form);

    // The modal message box; returns when it has been closed.
    void ShowMessage(std::u16string_view text);
    // Puts a secret on the clipboard for a while; see Backend::CopySecret.
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor);

    // Ends the program at once: every window closes and no further event is handled.
    void End();

    bool Ended() const { return ended_; }
    std::size_t OpenWindows() const { return open_.size(); }

    // Runs the event loop until the program ends; returns its exit code.
    int Run();

  private:
    struct Slot {
        std::function<std::unique_ptr<Form>(Application&)> make;
        std::unique_ptr<Form> object;
    };

    Form& Object(std::type_index type);
    void Show(Form& form);

    Backend& backend_;
    std::unordered_map<std::type_index, Slot> slots_;
    std::vector<Form*> open_;
    bool ended_ = false;
};

}  // namespace keyloom::toolkit
