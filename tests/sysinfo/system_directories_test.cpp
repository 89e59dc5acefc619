/*
 * Checks how System fetches directories and names from the platform as text. Each query starts
 * with room for fifty characters and is repeated with the size the platform reports; directories
 * then get a closing separator, names do not. The fixture's tests change the fake's answers and
 * read the results and the recorded calls. The later tests use derived platforms whose texts keep
 * growing or claim too much room, to show that the repeating ends and gives an empty text.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/system.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

using ::testing::ElementsAre;

class SystemDirectories : public ::testing::Test {
  protected:
    // Must stay declared before the System, which is constructed from it: members are built in the
    // order of their declaration. Tests set the answers afterwards, and the System sees them at
    // its next query.
    testing::FakePlatform platform;
    System system{platform};
};

TEST_F(SystemDirectories, DirectoriesEndWithExactlyOneSeparator) {
    const struct {
        std::optional<std::string> path;
        const char* text;
    } cases[] = {
        {"C:\\WINDOWS", "C:\\WINDOWS\\"},
        {"C:\\", "C:\\"},
        {"C:\\TEMP\\", "C:\\TEMP\\"},
        {"/tmp/", "/tmp/"},
        {"C:\\My Dir ", "C:\\My Dir \\"},  // blanks before the NUL belong to the path
        {std::nullopt, ""},
    };
    // One path serves all three queries, so they must share the same rule: a closing backslash or
    // slash is kept, otherwise a backslash is added. A failed query stays empty and does not
    // become a lone separator, which would name the root directory.
    for (const auto& c : cases) {
        platform.windowsDirectory = c.path;
        platform.systemDirectory = c.path;
        platform.tempPath = c.path;
        EXPECT_EQ(system.WinDir(), c.text);
        EXPECT_EQ(system.SystemDir(), c.text);
        EXPECT_EQ(system.TempDir(), c.text);
    }
}

TEST_F(SystemDirectories, EachQueryIsAskedWithFiftyCharacters) {
    platform.windowsDirectory = "C:\\WINDOWS";
    platform.systemDirectory = "C:\\WINDOWS\\SYSTEM";
    platform.tempPath = "C:\\TEMP\\";
    system.WinDir();
    system.SystemDir();
    system.TempDir();
    // The order matters here: ElementsAre wants exactly these calls in this sequence, so a query
    // that asked twice would fail too.
    EXPECT_THAT(platform.calls, ElementsAre("GetWindowsDirectoryA(50)", "GetSystemDirectoryA(50)",
                                            "GetTempPathA(50)"));
}

TEST_F(SystemDirectories, APathOfFiftyCharactersOrMoreIsAskedAgainAndComesBackWhole) {
    // 3 + 46 = 49 characters, which with the NUL just fill the first buffer of fifty. The other
    // path has 56 and needs 57.
    const std::string fortyNine = "C:\\" + std::string(46, 'a');
    const std::string fiftySix = "C:\\Documents and Settings\\A User\\Local Settings\\Temp\\ab\\";
    ASSERT_EQ(fortyNine.size(), 49u);
    ASSERT_EQ(fiftySix.size(), 56u);

    platform.tempPath = fortyNine;
    EXPECT_EQ(system.TempDir(), fortyNine + "\\");
    platform.tempPath = fiftySix;
    EXPECT_EQ(system.TempDir(), fiftySix);
    // The calls add up over both paths: the first is answered at once, the second takes the
    // question with 50 and then one with 57.
    EXPECT_THAT(platform.calls,
                ElementsAre("GetTempPathA(50)", "GetTempPathA(50)", "GetTempPathA(57)"));

    // Longer than the 260 characters of MAX_PATH, so a buffer of that fixed size would not do.
    platform.windowsDirectory = std::string(300, 'w');
    EXPECT_EQ(system.WinDir(), std::string(300, 'w') + "\\");
}

TEST_F(SystemDirectories, NamesComeBackWithoutASeparator) {
    platform.computerName = "WORKSTATION";
    platform.userName = "ada";
    EXPECT_EQ(system.ComputerName(), "WORKSTATION");
    EXPECT_EQ(system.UserName(), "ada");
    EXPECT_THAT(platform.calls, ElementsAre("GetComputerNameA(50)", "GetUserNameA(50)"));
}

TEST_F(SystemDirectories, ANameThatCannotBeReadIsEmpty) {
    // The fixture sets no names, and an empty optional makes the fake's query fail.
    EXPECT_EQ(system.ComputerName(), "");
    EXPECT_EQ(system.UserName(), "");
}

TEST_F(SystemDirectories, ALongNameIsAskedAgainWithTheSizeReported) {
    const std::string hostName(63, 'h');
    platform.computerName = hostName;
    EXPECT_EQ(system.ComputerName(), hostName);
    // The size reported counts the NUL: 63 + 1 = 64.
    EXPECT_THAT(platform.calls, ElementsAre("GetComputerNameA(50)", "GetComputerNameA(64)"));
}

// The faults below were found by fuzz/report_fuzzer.cpp.

// Paths and names one character longer every time they are asked for, for the first 20
// questions of each.
class GrowingTexts final : public testing::FakePlatform {
  public:
    // Both texts start beyond the first buffer of fifty, so no first question can succeed. They
    // must hold a value, since the overrides below dereference them without a check.
    GrowingTexts() {
        tempPath = std::string(60, 't');
        userName = std::string(60, 'u');
    }
    std::uint32_t GetTempPathA(std::uint32_t bufferLength, char* buffer) override {
        // Grows before answering, so the room reported last time is always one short: the first
        // question finds 61 characters and reports 62, the second finds 62 characters and needs
        // 63.
        Grow(*tempPath);
        return FakePlatform::GetTempPathA(bufferLength, buffer);
    }
    bool GetUserNameA(char* buffer, std::uint32_t& size) override {
        Grow(*userName);
        return FakePlatform::GetUserNameA(buffer, size);
    }

  private:
    void Grow(std::string& text) {
        if (asked_++ < 20) {
            text += 'x';
        }
    }
    int asked_ = 0;
};

TEST(SystemTexts, APathThatKeepsGrowingIsAskedForFourTimesAndIsEmpty) {
    GrowingTexts platform;
    System system{platform};
    EXPECT_EQ(system.TempDir(), "");
    // The count shows that the fetch gives up by its own limit: the text would still be growing at
    // the next question.
    EXPECT_EQ(platform.calls.size(), static_cast<std::size_t>(System::kMostTextQuestions));
}

TEST(SystemTexts, ANameThatKeepsGrowingIsAskedForFourTimesAndIsEmpty) {
    GrowingTexts platform;
    System system{platform};
    EXPECT_EQ(system.UserName(), "");
    EXPECT_EQ(platform.calls.size(), static_cast<std::size_t>(System::kMostTextQuestions));
}

// Answers that want more room than any path or name.
class ClaimingTexts final : public testing::FakePlatform {
  public:
    std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) override {
        // Called for its record in the list of calls; the answer that counts is the one below, one
        // past the longest text accepted.
        FakePlatform::GetWindowsDirectoryA(buffer, bufferLength);
        return System::kLongestText + 1;
    }
    bool GetComputerNameA(char* buffer, std::uint32_t& size) override {
        FakePlatform::GetComputerNameA(buffer, size);
        // Set after the base call, which may write the size itself. False with a larger size is
        // how a name query asks for more room.
        size = System::kLongestText + 1;
        return false;
    }
};

TEST(SystemTexts, ATextThatWantsMoreRoomThanAnyPathIsNotAskedAgainAndIsEmpty) {
    ClaimingTexts platform;
    System system{platform};
    EXPECT_EQ(system.WinDir(), "");
    EXPECT_EQ(system.ComputerName(), "");
    // One call for each query: a size above the limit ends the fetch before a buffer of that size
    // is asked for.
    EXPECT_THAT(platform.calls, ElementsAre("GetWindowsDirectoryA(50)", "GetComputerNameA(50)"));
}

}  // namespace
}  // namespace keyloom
