#include <QPushButton>

#include "contract/window_port_contract.h"
#include "qt_test_support.h"

namespace keyloom::toolkit::contract {
namespace {

class QtDriver final : public PortDriver {
  public:
    Backend& TheBackend() override { return backend_; }
    // A click is reported as it happens, without the event loop.
    void Press(NativeWindow&, std::string_view windowName, std::string_view button) override {
        QPushButton* found = qt::Find<QPushButton>(windowName, button);
        ASSERT_NE(found, nullptr);
        found->click();
    }

  private:
    qt::QtBackend backend_;
};

INSTANTIATE_TEST_SUITE_P(Qt, WindowPortContract,
                         ::testing::Values(DriverFactory{
                             "Qt", [] { return std::make_unique<QtDriver>(); }}));

}  // namespace
}  // namespace keyloom::toolkit::contract
