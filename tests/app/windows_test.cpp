#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/splash_window.h"
#include "sysinfo/report_lines.h"
#include "tests/app/headless_program.h"
#include "text/conversions.h"
#include "toolkit/application.h"

namespace keyloom {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Windows : public ::testing::Test, protected HeadlessProgram {};

TEST_F(Windows, TheSplashGivesWayToTheMainWindowOnItsOneTick) {
    application.Show<frmSplash>();
    const auto& controls = backend.Open("frmSplash")->layout->controls;
    const auto timer = std::ranges::find(controls, "Timer1", &toolkit::ControlLayout::name);
    ASSERT_NE(timer, controls.end());
    EXPECT_EQ(timer->interval, 3000);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmSplash"));

    backend.Tick("frmSplash", "Timer1");
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom"));
    EXPECT_EQ(backend.Open("frmSplash"), nullptr);  // gone with its timer: no second tick
    EXPECT_EQ(backend.Builds("frmKeyloom"), 1);
    EXPECT_FALSE(application.Ended());
}

TEST_F(Windows, ClosingTheSplashBeforeItsTickEndsTheProgramWithoutAMainWindow) {
    application.Show<frmSplash>();
    backend.PressCloseBox("frmSplash");
    EXPECT_TRUE(application.Ended());
    EXPECT_EQ(backend.Builds("frmKeyloom"), 0);
}

TEST_F(Windows, OKShowsThePasswordWithLettersOnlyBelowEightCharacters) {
    StartToMainWindow();
    EXPECT_EQ(Result(), "");
    // "Anna": (65 + 110 + 110 + 97)^2 / 4 = 36481; "555-1234" adds 406: 36887.
    EnterAndPressOK(u"Anna", u"555-1234");
    EXPECT_TRUE(std::regex_match(Result(), std::regex("36887[a-z]{3}"))) << Result();
    // A thousand "z": (122 * 1000)^2 / 1000 = 14884000; "1" adds 49.
    EnterAndPressOK(std::u16string(1000, u'z'), u"1");
    EXPECT_EQ(Result(), "14884049");
    EXPECT_THAT(backend.messages, IsEmpty());
}

TEST_F(Windows, AMissingInputIsToldInItsOrderAndLeavesThePasswordAlone) {
    StartToMainWindow();
    EnterAndPressOK(u"Anna", u"555-1234");
    const std::string shown = Result();

    EnterAndPressOK(u"   ", u"");
    EnterAndPressOK(u" Anna ", u"  ");
    EXPECT_THAT(backend.messages,
                ElementsAre(u"Please enter your name", u"Please enter your telephone number"));
    EXPECT_EQ(Result(), shown);
    EXPECT_EQ(backend.TextOf("frmKeyloom", "txtInput1"), u" Anna ");
}

TEST_F(Windows, CopyingPutsThePasswordShownOnTheClipboardForThirtySeconds) {
    StartToMainWindow();
    backend.RequestCopy("frmKeyloom", "lblResult");
    EXPECT_THAT(backend.copies, IsEmpty()) << "nothing is shown yet";
    EnterAndPressOK(u"Ada Lovelace", u"555-0100");
    backend.RequestCopy("frmKeyloom", "lblResult");
    ASSERT_EQ(backend.copies.size(), 1u);
    EXPECT_EQ(text::Utf8(backend.copies[0].text), Result());
    EXPECT_EQ(backend.copies[0].keepFor, std::chrono::seconds(30));
    // The inputs are no secret of the program's: they copy as text boxes do, not through it.
    backend.RequestCopy("frmKeyloom", "txtInput1");
    backend.RequestCopy("frmKeyloom", "Label1");
    EXPECT_EQ(backend.copies.size(), 1u);
}

TEST_F(Windows, TheMenuOpensAboveTheMenuButton) {
    StartToMainWindow();
    backend.Click("frmKeyloom", "cmdMenu");
    backend.Click("frmKeyloom", "cmdMenu");
    ASSERT_EQ(backend.popups.size(), 2u);
    for (const auto& popup : backend.popups) {
        EXPECT_EQ(popup.window, "frmKeyloom");
        EXPECT_EQ(popup.x, 120);
        EXPECT_EQ(popup.y, 1420);
    }
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom"));
}

TEST_F(Windows, AboutAndHelpOpenOnceHoweverOftenChosen) {
    StartToMainWindow();
    for (const char* entry : {"mnuAbout", "mnuHelp", "mnuAbout", "mnuHelp", "mnuAbout"}) {
        backend.menuChoice = entry;
        backend.Click("frmKeyloom", "cmdMenu");
    }
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom", "frmAbout", "frmHelp"));
    EXPECT_EQ(backend.Builds("frmAbout"), 1);
    EXPECT_EQ(backend.Builds("frmHelp"), 1);
}

TEST_F(Windows, OKClosesAboutAndHelpAndTheyOpenAfreshAfterwards) {
    StartToMainWindow();
    backend.menuChoice = "mnuAbout";
    backend.Click("frmKeyloom", "cmdMenu");
    backend.menuChoice = "mnuHelp";
    backend.Click("frmKeyloom", "cmdMenu");
    backend.Click("frmAbout", "cmdOK");
    backend.Click("frmHelp", "cmdOK");
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom"));

    backend.menuChoice = "mnuAbout";
    backend.Click("frmKeyloom", "cmdMenu");
    EXPECT_EQ(backend.Builds("frmAbout"), 2);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom", "frmAbout"));
}

TEST_F(Windows, ExitEndsTheProgramWithEveryWindowOpen) {
    StartToMainWindow();
    for (const char* entry : {"mnuAbout", "mnuHelp", "mnuExit"}) {
        backend.menuChoice = entry;
        backend.Click("frmKeyloom", "cmdMenu");
    }
    EXPECT_TRUE(application.Ended());
    EXPECT_TRUE(backend.quit);
    EXPECT_THAT(backend.OpenWindows(), IsEmpty());
}

TEST_F(Windows, TheMainWindowClosedFirstLeavesAboutWorkingUntilItClosesToo) {
    StartToMainWindow();
    backend.menuChoice = "mnuAbout";
    backend.Click("frmKeyloom", "cmdMenu");
    backend.PressCloseBox("frmKeyloom");
    EXPECT_FALSE(application.Ended());
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmAbout"));

    backend.PressCloseBox("frmAbout");
    EXPECT_TRUE(application.Ended());
}

TEST_F(Windows, SystemInformationOpensOnceFromAboutAndOutlivesIt) {
    StartToMainWindow();
    backend.menuChoice = "mnuAbout";
    backend.Click("frmKeyloom", "cmdMenu");
    backend.Click("frmAbout", "cmdSystemInfo");
    backend.Click("frmAbout", "cmdSystemInfo");
    EXPECT_EQ(backend.Builds("frmSystemInfo"), 1);

    backend.Click("frmAbout", "cmdOK");
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmKeyloom", "frmSystemInfo"));
    EXPECT_THAT(text::Utf8(backend.TextOf("frmSystemInfo", "Text1")),
                ::testing::StartsWith(std::string(kMachineLines[0].label)));
}

}  // namespace
}  // namespace keyloom
