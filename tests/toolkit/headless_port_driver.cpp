#include "contract/window_port_contract.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/layout_rules.h"

namespace keyloom::toolkit::contract {
namespace {

class HeadlessDriver final : public PortDriver {
  public:
    // A menu that did show would return this choice.
    HeadlessDriver() { backend_.menuChoice = "mnuShown"; }

    Backend& TheBackend() override { return backend_; }
    void Press(NativeWindow&, const WindowLayout& layout, std::string_view button) override {
        backend_.Click(layout.name, button);
    }
    void PressCloseBox(NativeWindow&, const WindowLayout& layout) override {
        backend_.PressCloseBox(layout.name);
    }
    bool Shown(const WindowLayout& layout) override {
        return backend_.Open(layout.name) != nullptr;
    }
    bool Gone(const WindowLayout& layout) override { return backend_.Open(layout.name) == nullptr; }
    int MessagesShown() override { return static_cast<int>(backend_.messages.size()); }

    // The backend takes the choice by its name, which the layout gives.
    void AnswerNextMenu(const WindowLayout& layout, std::optional<int> entry) override {
        backend_.menuChoice.reset();
        int choosable = 0;
        for (const MenuEntryLayout& menuEntry : layout.menu) {
            if (IsSeparator(menuEntry)) {
                continue;
            }
            if (entry == choosable++) {
                backend_.menuChoice = std::string(menuEntry.name);
            }
        }
    }
    std::optional<std::vector<std::u16string>> MenuShown() override { return std::nullopt; }

  private:
    HeadlessBackend backend_;
};

INSTANTIATE_TEST_SUITE_P(Headless, WindowPortContract,
                         ::testing::Values(DriverFactory<PortDriver>{
                             "headless", [] { return std::make_unique<HeadlessDriver>(); }}));

}  // namespace
}  // namespace keyloom::toolkit::contract
