#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/forwarding_backend.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/program_failure.h"
#include "toolkit/program_fault.h"

namespace keyloom::toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr ControlLayout kSplashControls[] = {
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 3000},
};
constexpr WindowLayout kSplashLayout = {.name = "frmSplash", .controls = kSplashControls};

class SplashForm final : public Form {
  public:
    explicit SplashForm(Application& application) : Form(application, kSplashLayout) {}
};

// A toolkit whose window build throws, as a lack of memory does while the first window is built
// before the event loop; with nothing to throw it is the headless one.
class ThrowingBuild final : public ForwardingBackend {
  public:
    explicit ThrowingBuild(void (*raise)()) : ForwardingBackend(headless_), raise_(raise) {}

    std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                              WindowEvents& events) override {
        if (raise_ != nullptr) {
            raise_();
        }
        return ForwardingBackend::BuildWindow(layout, events);
    }

  private:
    void (*raise_)();
    HeadlessBackend headless_;
};

// The program's start as the program's entry makes it: the first window, then the event loop.
int StartWith(ThrowingBuild& backend) {
    Application application(backend);
    application.Provide<SplashForm>(
        [](Application& owner) { return std::make_unique<SplashForm>(owner); });
    application.Show<SplashForm>();
    return application.Run();
}

// Whatever escapes before or outside the event loop is told once, as the failure it is, and the
// program ends with status 1; a program that throws nothing keeps its own status.
TEST(EndOnException, TellsWhatEscapesTheProgramAndEndsItWithAFailure) {
    const struct {
        const char* what;
        void (*raise)();
        std::optional<Failure> told;
        int status;
    } cases[] = {
        {"nothing thrown", nullptr, std::nullopt, 0},
        {"no memory", [] { throw std::bad_alloc(); }, Failure::OutOfMemory, 1},
        {"a fault of the program", [] { throw ProgramFault("no window"); }, Failure::Other, 1},
        {"not an exception class", [] { throw 42; }, Failure::Other, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<Failure> told;
        int status = -1;
        EXPECT_NO_THROW(status = EndOnException(
                            [&row] {
                                ThrowingBuild backend(row.raise);
                                return StartWith(backend);
                            },
                            [&told](Failure failure) { told.push_back(failure); }));
        EXPECT_EQ(status, row.status);
        if (row.told) {
            EXPECT_THAT(told, ElementsAre(*row.told));
        } else {
            EXPECT_THAT(told, IsEmpty());
        }
    }
}

}  // namespace
}  // namespace keyloom::toolkit
