#include "platform/console_input.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace keyloom {
namespace {

// Standard input replaced by a pipe that holds the given bytes, for as long as the object lives.
class PipedInput {
  public:
    explicit PipedInput(const std::string& bytes) {
        EXPECT_TRUE(::CreatePipe(&reader_, &writer_, nullptr, 1 << 16));
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(writer_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                nullptr));
        previous_ = ::GetStdHandle(STD_INPUT_HANDLE);
        ::SetStdHandle(STD_INPUT_HANDLE, reader_);
    }
    PipedInput(const PipedInput&) = delete;
    PipedInput& operator=(const PipedInput&) = delete;
    ~PipedInput() {
        ::SetStdHandle(STD_INPUT_HANDLE, previous_);
        CloseWriter();
        ::CloseHandle(reader_);
    }

    // The writer gone, the reader sees the end of the input once the pipe is empty.
    void CloseWriter() {
        if (writer_ != nullptr) {
            ::CloseHandle(writer_);
            writer_ = nullptr;
        }
    }

    // What is left in the pipe, read without waiting.
    std::string Left() {
        DWORD available = 0;
        EXPECT_TRUE(::PeekNamedPipe(reader_, nullptr, 0, nullptr, &available, nullptr));
        std::string left(available, '\0');
        DWORD read = 0;
        if (available > 0) {
            EXPECT_TRUE(::ReadFile(reader_, left.data(), available, &read, nullptr));
        }
        left.resize(read);
        return left;
    }

  private:
    HANDLE reader_ = nullptr;
    HANDLE writer_ = nullptr;
    HANDLE previous_ = nullptr;
};

TEST(Win32ConsoleInput, ReadsAPipeLineByLineAndNothingPastTheLine) {
    PipedInput piped("Alice\r\n5550100\nthe rest");
    const auto input = NativeConsoleInput();
    EXPECT_FALSE(input->IsTerminal());

    const InputLine name = input->ReadLine(64);
    EXPECT_EQ(name.status, InputStatus::Line);
    EXPECT_EQ(name.text, "Alice");
    EXPECT_TRUE(name.endedByLineEnd);
    const InputLine number = input->ReadLine(64);
    EXPECT_EQ(number.status, InputStatus::Line);
    EXPECT_EQ(number.text, "5550100");
    EXPECT_EQ(piped.Left(), "the rest");
}

TEST(Win32ConsoleInput, TheEndOfAPipeEndsTheLastLineAndThenTheInput) {
    PipedInput piped("Caf\xc3\xa9");
    piped.CloseWriter();
    const auto input = NativeConsoleInput();

    const InputLine last = input->ReadLine(64);
    EXPECT_EQ(last.status, InputStatus::Line);
    EXPECT_EQ(last.text, "Caf\xc3\xa9");
    EXPECT_FALSE(last.endedByLineEnd);
    EXPECT_EQ(input->ReadLine(64).status, InputStatus::End);
}

}  // namespace
}  // namespace keyloom
