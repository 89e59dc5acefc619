#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "toolkit/backend.h"

namespace keyloom::toolkit {

// A backend that hands every call to another one, for a backend that adds to another's work or
// wraps it in what it needs around it: it overrides only the calls it changes. The other
// backend is only referred to until the first call, so it may be a member made after this base.
class ForwardingBackend : public Backend {
  public:
    explicit ForwardingBackend(Backend& target) : target_(target) {}

    std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                              WindowEvents& events) override {
        return target_.BuildWindow(layout, events);
    }
    void ShowMessage(std::u16string_view text) override { target_.ShowMessage(text); }
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) override {
        target_.CopySecret(text, keepFor);
    }
    int Run() override { return target_.Run(); }
    void Quit() override { target_.Quit(); }

  private:
    Backend& target_;
};

}  // namespace keyloom::toolkit
