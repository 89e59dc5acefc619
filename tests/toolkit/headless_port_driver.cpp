#include "contract/window_port_contract.h"
#include "toolkit/headless/headless_backend.h"

namespace keyloom::toolkit::contract {
namespace {

class HeadlessDriver final : public PortDriver {
  public:
    // A menu that did show would return this choice.
    HeadlessDriver() { backend_.menuChoice = "mnuShown"; }

    Backend& TheBackend() override { return backend_; }
    void Press(NativeWindow&, std::string_view windowName, std::string_view button) override {
        backend_.Click(windowName, button);
    }

  private:
    HeadlessBackend backend_;
};

INSTANTIATE_TEST_SUITE_P(Headless, WindowPortContract,
                         ::testing::Values(DriverFactory{
                             "headless", [] { return std::make_unique<HeadlessDriver>(); }}));

}  // namespace
}  // namespace keyloom::toolkit::contract
