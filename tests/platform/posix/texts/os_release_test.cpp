#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/posix/texts/os_release.h"
#include "platform/posix/texts/shell_assignments.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

TEST(PrettyNameFromOsRelease, ReadsEachQuotingStyle) {
    struct Case {
        const char* sample;
        std::optional<std::string> prettyName;
    };
    const Case cases[] = {
        {"os_release_debian.txt", "Debian GNU/Linux 12 (bookworm)"},
        {"os_release_unquoted.txt", "Tinix"},
        {"os_release_escaped.txt", "Acme \"Rocket\" Linux $5 `edition` \\ 2.0 \\x"},
        {"os_release_no_pretty_name.txt", std::nullopt},  // set, but empty
        {"keyboard_pc105.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrettyNameFromOsRelease(testing::ReadSample(c.sample)), c.prettyName) << c.sample;
    }
}

TEST(ParseShellAssignments, TakesQuotesEscapesAndCommentsAsTheShellDoes) {
    const ShellVariables expected = {
        {"NAME", "Acme Linux"},
        {"PRETTY_NAME", "Acme \"Rocket\" Linux $5 `edition` \\ 2.0 \\x"},
        {"ANSI_COLOR", "0;38;2;60;110;180"},
        {"LOGO", "acme logo"},
        {"VERSION_ID", "2.0"},
    };
    EXPECT_EQ(ParseShellAssignments(testing::ReadSample("os_release_escaped.txt")), expected);
}

TEST(ParseShellAssignments, KeepsEmptyValuesAndSkipsCommentedOnes) {
    const ShellVariables expected = {
        {"XKBLAYOUT", "us"},
        {"XKBVARIANT", ""},
    };
    EXPECT_EQ(ParseShellAssignments(testing::ReadSample("keyboard_no_model.txt")), expected);
}

}  // namespace
}  // namespace keyloom::posix
