#include "toolkit/event_delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_events.h"

namespace keyloom::toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct EventCase {
    WindowEvent event;
    std::string heard;
};

const EventCase kEvents[] = {
    {{WindowEvent::Kind::Clicked, "cmdOK"}, "click:cmdOK"},
    {{WindowEvent::Kind::Ticked, "Timer1"}, "tick:Timer1"},
    {{WindowEvent::Kind::CloseBoxPressed, {}}, "close"},
    {{WindowEvent::Kind::CopyRequested, "lblPassword"}, "copy:lblPassword"},
};

TEST(EventDelivery, EachEventReachesItsHandlerWithItsControl) {
    for (const EventCase& each : kEvents) {
        testing::RecordingEvents events;
        DeliverEvent(each.event, events, false);
        EXPECT_THAT(events.seen, ElementsAre(each.heard));
    }
}

TEST(EventDelivery, NoEventReachesAHandlerOnceTheToolkitHasQuit) {
    for (const EventCase& each : kEvents) {
        testing::RecordingEvents events;
        DeliverEvent(each.event, events, true);
        EXPECT_THAT(events.seen, IsEmpty()) << each.heard;
    }
}

TEST(EventDelivery, AMenuChoiceIsReturnedUntilTheToolkitHasQuit) {
    EXPECT_EQ(DeliverChoice("mnuCopy", false), "mnuCopy");
    EXPECT_EQ(DeliverChoice(std::nullopt, false), std::nullopt);
    EXPECT_EQ(DeliverChoice("mnuCopy", true), std::nullopt);
    EXPECT_EQ(DeliverChoice(std::nullopt, true), std::nullopt);
}

}  // namespace
}  // namespace keyloom::toolkit
