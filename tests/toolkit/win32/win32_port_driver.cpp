#include "contract/window_port_contract.h"
#include "win32_test_support.h"

namespace keyloom::toolkit::contract {
namespace {

class Win32Driver final : public PortDriver {
  public:
    Backend& TheBackend() override { return backend_; }
    void Press(NativeWindow& window, std::string_view, std::string_view button) override {
        const HWND found = static_cast<win32::Win32Window&>(window).ControlHandle(button);
        ASSERT_NE(found, nullptr);
        SendMessageW(found, BM_CLICK, 0, 0);
        win32::testing::PumpPending();
    }

  private:
    win32::Win32Backend backend_;
};

INSTANTIATE_TEST_SUITE_P(Win32, WindowPortContract,
                         ::testing::Values(DriverFactory{
                             "Win32", [] { return std::make_unique<Win32Driver>(); }}));

}  // namespace
}  // namespace keyloom::toolkit::contract
