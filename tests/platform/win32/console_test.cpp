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

// A stream that takes no writing, here a file opened for reading only. (A pipe whose reader has
// gone would do too, but under wine a write into it can end the whole test program.)
TEST(Win32Console, FailsWhenTheStreamTakesNoWriting) {
    char folder[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_NE(::GetTempFileNameA(folder, "kl", 0, path), 0u);
    const HANDLE readOnly = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    const HANDLE previous = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, readOnly);
    const bool written = NativeConsole()->Write(ConsoleStream::Output, "lost\r\n");
    ::SetStdHandle(STD_OUTPUT_HANDLE, previous);
    ::CloseHandle(readOnly);
    ::DeleteFileA(path);
    EXPECT_FALSE(written);
}

}  // namespace
}  // namespace keyloom
