#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/program_fault.h"

namespace keyloom::toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr ControlLayout kFirstControls[] = {
    {.name = "txtValue", .kind = ControlKind::TextBox, .text = "start"},
    {.name = "cmdSecond", .kind = ControlKind::Button, .text = "Second"},
    {.name = "cmdMenu", .kind = ControlKind::Button, .left = 120, .top = 2400, .text = "Menu"},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 3000},
};
constexpr MenuEntryLayout kMenu[] = {{"mnuSecond", "Second"}, {"mnuEnd", "End"}};
constexpr WindowLayout kFirstLayout = {
    .name = "frmFirst", .controls = kFirstControls, .menuName = "mnu", .menu = kMenu};

constexpr ControlLayout kSecondControls[] = {
    {.name = "cmdOK", .kind = ControlKind::Button, .text = "OK"},
};
constexpr WindowLayout kSecondLayout = {.name = "frmSecond", .controls = kSecondControls};

class SecondForm final : public Form {
  public:
    explicit SecondForm(Application& application) : Form(application, kSecondLayout) {
        On("cmdOK", [this] { Unload(); });
    }
    int loads = 0;
    int keptAcrossLoads = 0;

  private:
    void Form_Load() override { ++loads; }
};

class FirstForm final : public Form {
  public:
    explicit FirstForm(Application& application) : Form(application, kFirstLayout) {
        On("cmdSecond", [this] { this->application.Show<SecondForm>(); });
        On("cmdMenu", [this] {
            const auto& button = Control("cmdMenu");
            PopupMenu(button.left, button.top - 980);
        });
        On("mnuSecond", [this] { this->application.Show<SecondForm>(); });
        On("mnuEnd", [this] { this->application.End(); });
        On("Timer1", [this] {
            ++ticks;
            this->application.Show<SecondForm>();
            Unload();
        });
    }
    int ticks = 0;
    std::u16string loadedText;

  private:
    void Form_Load() override {
        loadedText = Text("txtValue");
        SetText("txtValue", u"loaded");
    }
};

class Lifetime : public ::testing::Test {
  protected:
    Lifetime() {
        application.Provide<FirstForm>(
            [](Application& a) { return std::make_unique<FirstForm>(a); });
        application.Provide<SecondForm>(
            [](Application& a) { return std::make_unique<SecondForm>(a); });
    }

    HeadlessBackend backend;
    Application application{backend};
};

TEST_F(Lifetime, ObjectsAreMadeAtTheFirstRequestToShow) {
    EXPECT_EQ(application.Find<FirstForm>(), nullptr);
    FirstForm& first = application.Show<FirstForm>();
    EXPECT_EQ(application.Find<FirstForm>(), &first);
    EXPECT_EQ(application.Find<SecondForm>(), nullptr);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmFirst"));
}

TEST_F(Lifetime, TheLoadEventRunsOnTheBuiltControlsBeforeTheWindowShows) {
    FirstForm& first = application.Show<FirstForm>();
    EXPECT_EQ(first.loadedText, u"start");
    EXPECT_EQ(backend.TextOf("frmFirst", "txtValue"), u"loaded");
}

TEST_F(Lifetime, ShowingAnOpenWindowAgainNeitherRebuildsNorDuplicatesIt) {
    application.Show<FirstForm>();
    backend.Click("frmFirst", "cmdSecond");
    backend.Click("frmFirst", "cmdSecond");
    backend.menuChoice = "mnuSecond";
    backend.Click("frmFirst", "cmdMenu");
    SecondForm* second = application.Find<SecondForm>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->loads, 1);
    EXPECT_EQ(backend.Builds("frmSecond"), 1);
    EXPECT_EQ(backend.Open("frmSecond")->raised, 2);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmFirst", "frmSecond"));
}

TEST_F(Lifetime, UnloadingDestroysTheWindowAndKeepsTheObject) {
    application.Show<FirstForm>();
    SecondForm& second = application.Show<SecondForm>();
    second.keptAcrossLoads = 7;
    backend.Click("frmSecond", "cmdOK");
    EXPECT_FALSE(second.Loaded());
    EXPECT_EQ(backend.Open("frmSecond"), nullptr);

    EXPECT_EQ(&application.Show<SecondForm>(), &second);
    EXPECT_EQ(second.keptAcrossLoads, 7);
    EXPECT_EQ(second.loads, 2);
    EXPECT_EQ(backend.Builds("frmSecond"), 2);
}

TEST_F(Lifetime, TheProgramEndsWhenTheLastOpenWindowCloses) {
    application.Show<FirstForm>();
    backend.Click("frmFirst", "cmdSecond");
    backend.PressCloseBox("frmFirst");
    EXPECT_FALSE(application.Ended());
    EXPECT_FALSE(backend.quit);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmSecond"));

    backend.PressCloseBox("frmSecond");
    EXPECT_TRUE(application.Ended());
    EXPECT_TRUE(backend.quit);
}

TEST_F(Lifetime, AWindowThatShowsAnotherAndUnloadsItselfOnItsTickKeepsTheProgramRunning) {
    FirstForm& first = application.Show<FirstForm>();
    backend.Tick("frmFirst", "Timer1");
    EXPECT_EQ(first.ticks, 1);
    EXPECT_FALSE(first.Loaded());
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmSecond"));
    EXPECT_FALSE(application.Ended());
}

TEST_F(Lifetime, EndClosesEveryWindowAtOnceAndNothingIsHandledAfterwards) {
    FirstForm& first = application.Show<FirstForm>();
    application.Show<SecondForm>();
    backend.menuChoice = "mnuEnd";
    backend.Click("frmFirst", "cmdMenu");
    EXPECT_TRUE(application.Ended());
    EXPECT_TRUE(backend.quit);
    EXPECT_THAT(backend.OpenWindows(), IsEmpty());

    application.Show<SecondForm>();
    application.ShowMessage(u"too late");
    EXPECT_THAT(backend.OpenWindows(), IsEmpty());
    EXPECT_THAT(backend.messages, IsEmpty());
    EXPECT_EQ(first.ticks, 0);
}

TEST_F(Lifetime, APopupMenuClosedWithoutAChoiceRunsNothing) {
    application.Show<FirstForm>();
    backend.Click("frmFirst", "cmdMenu");
    ASSERT_EQ(backend.popups.size(), 1u);
    EXPECT_EQ(backend.popups[0].x, 120);
    EXPECT_EQ(backend.popups[0].y, 1420);
    EXPECT_THAT(backend.OpenWindows(), ElementsAre("frmFirst"));
}

TEST_F(Lifetime, AWindowClassThatWasNeverProvidedIsAProgrammingError) {
    HeadlessBackend otherBackend;
    Application bare{otherBackend};
    EXPECT_THROW(bare.Show<FirstForm>(), ProgramFault);
}

class MisspeltBindingForm final : public Form {
  public:
    explicit MisspeltBindingForm(Application& application) : Form(application, kSecondLayout) {
        On("cmdOk", [] {});
    }
};

// A release build binds it all the same, to a name that no event carries.
TEST(FormBindingDeathTest, AHandlerForANameTheLayoutLacksStopsADebugBuild) {
    HeadlessBackend backend;
    Application application{backend};
    EXPECT_DEBUG_DEATH(MisspeltBindingForm{application}, "no control or menu entry of that name");
}

}  // namespace
}  // namespace keyloom::toolkit
