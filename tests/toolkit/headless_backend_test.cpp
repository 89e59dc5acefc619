#include <gtest/gtest.h>

#include <functional>

#include "tests/support/recording_events.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/program_fault.h"

namespace keyloom::toolkit {
namespace {

// What the user does acts on an open window: on one never shown, or destroyed, the test itself
// is at fault, and the fault is the toolkit's own kind.
TEST(HeadlessBackendTest, ActingOnAWindowThatIsNotOpenIsAProgramFault) {
    const WindowLayout layout{.name = "frmShut"};
    const struct {
        const char* action;
        std::function<void(HeadlessBackend&)> act;
    } actions[] = {
        {"click", [](HeadlessBackend& b) { b.Click("frmShut", "cmdOK"); }},
        {"tick", [](HeadlessBackend& b) { b.Tick("frmShut", "Timer1"); }},
        {"close box", [](HeadlessBackend& b) { b.PressCloseBox("frmShut"); }},
        {"copy", [](HeadlessBackend& b) { b.RequestCopy("frmShut", "lblResult"); }},
        {"type", [](HeadlessBackend& b) { b.Type("frmShut", "txtName", u"x"); }},
        {"read", [](HeadlessBackend& b) { b.TextOf("frmShut", "txtName"); }},
    };
    for (const auto& [action, act] : actions) {
        SCOPED_TRACE(action);
        HeadlessBackend backend;
        testing::RecordingEvents events;
        EXPECT_THROW(act(backend), ProgramFault);
        auto window = backend.BuildWindow(layout, events);
        EXPECT_THROW(act(backend), ProgramFault) << "built but not shown";
        window->Show();
        window.reset();
        EXPECT_THROW(act(backend), ProgramFault) << "destroyed";
        EXPECT_TRUE(events.seen.empty());
    }
}

}  // namespace
}  // namespace keyloom::toolkit
