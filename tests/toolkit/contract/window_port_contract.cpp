#include "window_port_contract.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/layout.h"

namespace keyloom::toolkit::contract {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Events final : public WindowEvents {
  public:
    void Clicked(std::string_view control) override {
        seen.push_back("click:" + std::string(control));
    }
    void Ticked(std::string_view timer) override { seen.push_back("tick:" + std::string(timer)); }
    void CloseBoxPressed() override { seen.emplace_back("close"); }
    void CopyRequested(std::string_view control) override {
        seen.push_back("copy:" + std::string(control));
    }

    std::vector<std::string> seen;
};

constexpr std::string_view kWindow = "frmContract";

constexpr ControlLayout kControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 3000,
     .height = 255,
     .text = "Enter your name:",
     .labelFor = "txtName"},
    {.name = "txtName",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 400,
     .width = 3000,
     .height = 285,
     .text = "Zoë",
     .tabIndex = 0},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 800,
     .width = 975,
     .height = 375,
     .text = "OK",
     .tabIndex = 1},
    {.name = "imgIcon",
     .kind = ControlKind::Image,
     .left = 3300,
     .top = 120,
     .width = 480,
     .height = 480,
     .picture = Picture::ApplicationIcon},
    {.name = "Shape1",
     .kind = ControlKind::Shape,
     .left = 3200,
     .top = 700,
     .width = 600,
     .height = 600,
     .backColour = 0x00C0FFFF},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 0},
};

constexpr MenuEntryLayout kOnlySeparators[] = {{.name = "mnuLine1", .caption = "-"},
                                               {.name = "mnuLine2", .caption = "-"}};

WindowLayout Layout(std::span<const MenuEntryLayout> menu = {}) {
    return {.name = kWindow,
            .caption = "Contract",
            .clientWidth = 4000,
            .clientHeight = 1600,
            .backColour = 0x00E0E0E0,
            .controls = kControls,
            .menuName = menu.empty() ? "" : "mnuPopUp",
            .menu = menu};
}

TEST_P(WindowPortContract, TextsStartAsTheLayoutGivesThem) {
    const WindowLayout layout = Layout();
    Events events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    EXPECT_EQ(window->Text("Label1"), u"Enter your name:");
    EXPECT_EQ(window->Text("txtName"), u"Zoë");
    EXPECT_EQ(window->Text("cmdOK"), u"OK");
}

TEST_P(WindowPortContract, ASetTextIsWhatTextThenReturns) {
    const WindowLayout layout = Layout();
    Events events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    const std::u16string texts[] = {u"", u"102149", u"Zoë & Jürgen ✓ 😀",
                                    std::u16string(5000, u'x')};
    for (const std::u16string& text : texts) {
        for (const std::string_view control : {"Label1", "txtName", "cmdOK"}) {
            SCOPED_TRACE(std::string(control));
            window->SetText(control, text);
            EXPECT_EQ(window->Text(control), text);
        }
    }
}

TEST_P(WindowPortContract, ANameOfNoControlHasNoTextAndTakesNone) {
    const WindowLayout layout = Layout();
    Events events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->SetText("txtNowhere", u"lost");
    EXPECT_EQ(window->Text("txtNowhere"), u"");
    EXPECT_EQ(window->Text("txtName"), u"Zoë");
}

TEST_P(WindowPortContract, APressedButtonIsReportedByItsName) {
    const WindowLayout layout = Layout();
    Events events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->Press(*window, kWindow, "cmdOK");
    EXPECT_THAT(events.seen, ElementsAre("click:cmdOK"));
}

TEST_P(WindowPortContract, AfterQuitNothingIsReported) {
    const WindowLayout layout = Layout();
    Events events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->TheBackend().Quit();
    driver->Press(*window, kWindow, "cmdOK");
    EXPECT_THAT(events.seen, IsEmpty());
}

TEST_P(WindowPortContract, AMenuWithNothingToChooseIsNotShown) {
    for (const std::span<const MenuEntryLayout> menu :
         {std::span<const MenuEntryLayout>(), std::span<const MenuEntryLayout>(kOnlySeparators)}) {
        SCOPED_TRACE(menu.size());
        const WindowLayout layout = Layout(menu);
        Events events;
        const auto window = driver->TheBackend().BuildWindow(layout, events);
        window->Show();
        EXPECT_EQ(window->PopupMenu(120, 120), std::nullopt);
    }
}

}  // namespace
}  // namespace keyloom::toolkit::contract
