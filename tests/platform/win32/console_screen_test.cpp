#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "sysinfo/system_report.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

// A console of the test program's own in place of the one it may have been given; the
// program's own streams stay where they were.
bool OwnConsole() {
    const std::array<DWORD, 3> streams = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    std::array<HANDLE, 3> kept{};
    for (std::size_t i = 0; i < streams.size(); ++i) {
        kept[i] = ::GetStdHandle(streams[i]);
    }
    ::FreeConsole();
    const bool made = ::AllocConsole() != FALSE;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        ::SetStdHandle(streams[i], kept[i]);
    }
    return made;
}

// A screen buffer of the console, standing for the console the program was started from, that
// decodes bytes in the given output code page.
class ConsoleScreen {
  public:
    static constexpr SHORT kWidth = 160;
    static constexpr SHORT kHeight = 400;

    explicit ConsoleScreen(UINT codePage) {
        previousCodePage_ = ::GetConsoleOutputCP();
        codePageSet_ = ::SetConsoleOutputCP(codePage) != FALSE;
        buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              CONSOLE_TEXTMODE_BUFFER, nullptr);
        if (Valid()) {
            ::SetConsoleScreenBufferSize(buffer_, {kWidth, kHeight});
        }
    }
    ~ConsoleScreen() {
        if (Valid()) {
            ::CloseHandle(buffer_);
        }
        ::SetConsoleOutputCP(previousCodePage_);
    }
    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;

    bool Valid() const { return codePageSet_ && buffer_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return buffer_; }

    // The lines written so far, each without the blanks that fill it to the buffer's width.
    std::vector<std::wstring> Lines() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(buffer_, &info);
        std::vector<std::wstring> lines;
        for (SHORT row = 0; row < info.dwCursorPosition.Y; ++row) {
            std::wstring line(static_cast<std::size_t>(kWidth), L' ');
            DWORD read = 0;
            ::ReadConsoleOutputCharacterW(buffer_, line.data(), kWidth, {0, row}, &read);
            line.resize(read);
            line.erase(line.find_last_not_of(L' ') + 1);
            lines.push_back(line);
        }
        return lines;
    }

  private:
    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    UINT previousCodePage_ = 0;
    bool codePageSet_ = false;
};

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                              static_cast<int>(wide.size()))));
    return wide;
}

// The report of a user whose names and folders hold letters beyond ASCII, in a console set to
// each of the code pages users meet: the console shows the report's own characters.
TEST(Win32ConsoleScreen, AReportReachesAConsoleAsItsCharacters) {
    ASSERT_TRUE(OwnConsole());
    testing::FakePlatform platform;
    platform.userName = "Zo\xc3\xab";
    platform.computerName = "B\xc3\x9cRO-\xe2\x82\xac";
    platform.tempPath = "C:\\Users\\J\xc3\xbcrgen\\AppData\\Local\\Temp\\";
    const std::string report = SystemReport(platform).Build();
    ASSERT_NE(report.find("Zo\xc3\xab"), std::string::npos);
    // Its lines as a console holds them: each on a row of its own, padded with blanks.
    std::vector<std::wstring> expected;
    const std::wstring wide = Wide(report);
    for (std::size_t start = 0, end; (end = wide.find(L"\r\n", start)) != std::wstring::npos;
         start = end + 2) {
        std::wstring line = wide.substr(start, end - start);
        line.erase(line.find_last_not_of(L' ') + 1);
        expected.push_back(line);
    }
    for (const UINT codePage : {437u, 850u, 1252u, static_cast<UINT>(CP_UTF8)}) {
        SCOPED_TRACE(codePage);
        ConsoleScreen screen(codePage);
        ASSERT_TRUE(screen.Valid());
        const HANDLE previous = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::SetStdHandle(STD_OUTPUT_HANDLE, screen.Handle());
        const bool written = NativeConsole()->Write(ConsoleStream::Output, report);
        ::SetStdHandle(STD_OUTPUT_HANDLE, previous);
        EXPECT_TRUE(written);
        EXPECT_EQ(screen.Lines(), expected);
    }
}

}  // namespace
}  // namespace keyloom
