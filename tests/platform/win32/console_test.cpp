#include "platform/console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace keyloom {
namespace {

// What the console writes to a stream, read back through a pipe standing in for it.
std::string Captured(ConsoleStream stream, std::string_view text, bool& written) {
    const DWORD which = stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    HANDLE reader = nullptr, writer = nullptr;
    EXPECT_TRUE(::CreatePipe(&reader, &writer, nullptr, 1 << 16));
    const HANDLE previous = ::GetStdHandle(which);
    ::SetStdHandle(which, writer);
    written = NativeConsole()->Write(stream, text);
    ::SetStdHandle(which, previous);
    ::CloseHandle(writer);
    std::string read;
    char chunk[4096];
    DWORD count = 0;
    while (::ReadFile(reader, chunk, sizeof chunk, &count, nullptr) && count > 0) {
        read.append(chunk, count);
    }
    ::CloseHandle(reader);
    return read;
}

TEST(Win32Console, WritesTheTextAsGivenToTheStandardStream) {
    const std::string text = "Keyloom\r\nCaf\xc3\xa9 \xe2\x82\xac\r\n\r\n";
    for (const ConsoleStream stream : {ConsoleStream::Output, ConsoleStream::Error}) {
        bool written = false;
        EXPECT_EQ(Captured(stream, text, written), text);
        EXPECT_TRUE(written);
    }
}

TEST(Win32Console, FailsWhenTheStreamIsClosed) {
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
    ::CloseHandle(reader);
    const HANDLE previous = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, writer);
    const bool written = NativeConsole()->Write(ConsoleStream::Output, "lost\r\n");
    ::SetStdHandle(STD_OUTPUT_HANDLE, previous);
    ::CloseHandle(writer);
    EXPECT_FALSE(written);
}

}  // namespace
}  // namespace keyloom
