#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "screen_reader_view.h"
#include "sysinfo/system_info_window.h"
#include "tests/support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/win32/win32_backend.h"
#include "top_level_window.h"

// The program's windows as a screen reader on Windows reads them: through oleacc, from each
// window's client area down to its controls, as the table that the other toolkits' tests read
// says.
namespace keyloom {
namespace {

using testing::ReadableObject;
using testing::ScreenReaderView;
using testing::TopLevel;

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Releaser>;

struct Bstr {
    BSTR text = nullptr;
    ~Bstr() { SysFreeString(text); }
};

std::string Utf8(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();  // the NUL
    return result;
}

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::string Name(IAccessible& object) {
    Bstr name;
    object.get_accName(Self(), &name.text);
    return Utf8(name.text);
}

std::string Description(IAccessible& object) {
    Bstr description;
    object.get_accDescription(Self(), &description.text);
    return Utf8(description.text);
}

LONG State(IAccessible& object) {
    VARIANT state;
    VariantInit(&state);
    return SUCCEEDED(object.get_accState(Self(), &state)) && state.vt == VT_I4 ? state.lVal : 0;
}

std::string Role(IAccessible& object) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object.get_accRole(Self(), &role)) || role.vt != VT_I4) {
        return "no role";
    }
    switch (role.lVal) {
        case ROLE_SYSTEM_STATICTEXT:
            return "label";
        case ROLE_SYSTEM_TEXT:
            return "text";
        case ROLE_SYSTEM_PUSHBUTTON:
            return "button";
        default:
            return "role " + std::to_string(role.lVal);
    }
}

Accessible ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return Accessible(object);
}

// The objects below a window's client area, as AccessibleChildren gives them.
std::vector<Accessible> Children(IAccessible& client) {
    LONG count = 0;
    client.get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(std::max(count, 0L)));
    LONG obtained = 0;
    std::vector<Accessible> objects;
    if (count == 0 || FAILED(AccessibleChildren(&client, 0, count, children.data(), &obtained))) {
        return objects;
    }
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        IAccessible* object = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object));
        }
        // A child that is no object of its own (a simple element) fails the comparison.
        objects.emplace_back(object);
        VariantClear(&child);
    }
    return objects;
}

std::vector<ReadableObject> Readable(HWND window) {
    std::vector<ReadableObject> found;
    const Accessible client = ClientObject(window);
    if (client == nullptr) {
        return found;
    }
    for (const Accessible& child : Children(*client)) {
        if (child == nullptr) {
            found.push_back({"no object", "", ""});
            continue;
        }
        found.push_back({Role(*child), Name(*child), Description(*child)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

HWND ChildWindowOf(IAccessible& object) {
    HWND window = nullptr;
    WindowFromAccessibleObject(&object, &window);
    return window;
}

struct ProgramWindow {
    const char* name;
    const wchar_t* caption;
};

constexpr ProgramWindow kWindows[] = {
    {"frmSplash", L""},
    {"frmKeyloom", L"Keyloom"},
    {"frmAbout", L"About"},
    {"frmHelp", L"Help"},
    {"frmSystemInfo", L"System Information"},
};

// A screen reader is a client of COM, in an apartment of its own thread.
struct ComApartment {
    ComApartment() { CoInitialize(nullptr); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

class ScreenReaderOnWin32 : public ::testing::Test {
  protected:
    ScreenReaderOnWin32() { ProvideWindows(application, platform, generator); }

    void ShowEveryWindow() {
        application.Show<frmSplash>();
        application.Show<frmKeyloom>();
        application.Show<frmAbout>();
        application.Show<frmHelp>();
        application.Show<frmSystemInfo>();
    }

    ComApartment apartment;
    keyloom::testing::FakePlatform platform;
    StandardRandomGenerator generator;
    toolkit::win32::Win32Backend backend{kProgramWords};
    toolkit::Application application{backend};
};

TEST_F(ScreenReaderOnWin32, EachWindowReadsAsTheTableSays) {
    ShowEveryWindow();
    for (const ProgramWindow& window : kWindows) {
        const HWND top = TopLevel(window.caption);
        ASSERT_NE(top, nullptr) << window.name;
        EXPECT_EQ(Readable(top), ScreenReaderView(window.name)) << window.name;
    }
}

// A decoration is no child of its client area, and reached by its own window it is invisible,
// which is how a screen reader on Windows knows to pass it by.
TEST_F(ScreenReaderOnWin32, EveryOtherChildWindowIsAnInvisibleDecoration) {
    ShowEveryWindow();
    struct Case {
        const char* window;
        const wchar_t* caption;
        int decorations;  // the logo and the second half of the title; a shape is no window
    };
    const Case cases[] = {
        {"frmSplash", L"", 2},
        {"frmKeyloom", L"Keyloom", 0},
        {"frmAbout", L"About", 2},
        {"frmHelp", L"Help", 0},
        {"frmSystemInfo", L"System Information", 0},
    };
    for (const Case& c : cases) {
        const HWND top = TopLevel(c.caption);
        ASSERT_NE(top, nullptr) << c.window;
        const Accessible client = ClientObject(top);
        ASSERT_NE(client, nullptr) << c.window;
        std::vector<HWND> read;
        for (const Accessible& child : Children(*client)) {
            ASSERT_NE(child, nullptr) << c.window;
            read.push_back(ChildWindowOf(*child));
            EXPECT_EQ(State(*child) & STATE_SYSTEM_INVISIBLE, 0) << c.window << " " << Name(*child);
        }
        int decorations = 0;
        for (HWND child = GetWindow(top, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (std::find(read.begin(), read.end(), child) != read.end()) {
                continue;
            }
            ++decorations;
            const Accessible object = ClientObject(child);
            ASSERT_NE(object, nullptr) << c.window;
            EXPECT_NE(State(*object) & STATE_SYSTEM_INVISIBLE, 0)
                << c.window << " " << Name(*object);
        }
        EXPECT_EQ(decorations, c.decorations) << c.window;
    }
}

TEST_F(ScreenReaderOnWin32, ThePasswordIsNamedByThePasswordShownAndDescribedAsOne) {
    application.Show<frmKeyloom>();
    const HWND main = TopLevel(L"Keyloom");
    ASSERT_NE(main, nullptr);
    const HWND name = FindWindowExW(main, nullptr, L"Edit", nullptr);
    ASSERT_NE(name, nullptr);
    const HWND number = FindWindowExW(main, name, L"Edit", nullptr);
    ASSERT_NE(number, nullptr);
    SetWindowTextW(name, L"Ada Lovelace");
    SetWindowTextW(number, L"555-0100");
    SendMessageW(FindWindowExW(main, nullptr, L"Button", L"OK"), BM_CLICK, 0, 0);

    const Accessible client = ClientObject(main);
    ASSERT_NE(client, nullptr);
    std::vector<std::string> passwords;
    for (const Accessible& child : Children(*client)) {
        if (child != nullptr && Description(*child) == "Password") {
            passwords.push_back(Name(*child));
        }
    }
    ASSERT_EQ(passwords.size(), 1u);
    // 1105 squared over 12 characters is 101752; the number adds 397.
    EXPECT_EQ(passwords.front().substr(0, 6), "102149");
    EXPECT_EQ(passwords.front().size(), 8u);
}

}  // namespace
}  // namespace keyloom
