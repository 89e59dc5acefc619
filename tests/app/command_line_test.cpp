#include "app/command_line.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"
#include "tests/support/report_text.h"

namespace keyloom {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class RecordingConsole final : public Console {
  public:
    bool Write(ConsoleStream stream, std::string_view text) override {
        if (stream == ConsoleStream::Output && failOutput) {
            return false;
        }
        (stream == ConsoleStream::Output ? output : error) += text;
        return true;
    }

    bool failOutput = false;
    std::string output;
    std::string error;
};

class CommandLine : public ::testing::Test {
  protected:
    std::optional<int> Run(std::vector<std::string_view> arguments) {
        return RunCommandLine(arguments, platform, console);
    }

    testing::FakePlatform platform;
    RecordingConsole console;
};

TEST_F(CommandLine, WithoutOptionsTheWindowsOpenAndNothingIsAsked) {
    EXPECT_EQ(Run({}), std::nullopt);
    EXPECT_THAT(console.output, IsEmpty());
    EXPECT_THAT(platform.calls, IsEmpty());
}

TEST_F(CommandLine, ReportPrintsTheWholeReportOfTheWindow) {
    platform.failDriveList = true;
    const std::string expected = testing::StoredReport("every_query_failing");
    ASSERT_FALSE(expected.empty());

    EXPECT_EQ(Run({"--report"}), 0);
    EXPECT_EQ(console.output, expected);
    EXPECT_THAT(console.error, IsEmpty());
}

TEST_F(CommandLine, HelpAndVersionPrintTheirTextsAndAskNothing) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_THAT(console.output, StartsWith("Usage: keyloom [--report | --help | --version]\r\n"));
    EXPECT_THAT(console.output, HasSubstr("  --report "));

    console.output.clear();
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(console.output, "Keyloom 1.00.0001\r\n");
    EXPECT_THAT(console.error, IsEmpty());
    EXPECT_THAT(platform.calls, IsEmpty());
}

TEST_F(CommandLine, UsageErrorsGetOneLineOnStandardErrorAndStatusTwo) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--frobnicate"}, {"-h"}, {"report"}, {""}, {"--report", "--version"}, {"--help", "x"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        console = {};
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_THAT(console.output, IsEmpty());
        EXPECT_THAT(console.error, StartsWith("keyloom: "));
        EXPECT_THAT(console.error, EndsWith("; try 'keyloom --help'\r\n"));
        EXPECT_EQ(std::count(console.error.begin(), console.error.end(), '\n'), 1);
    }
    EXPECT_THAT(platform.calls, IsEmpty());
}

TEST_F(CommandLine, AnOptionNamesItselfInItsError) {
    EXPECT_EQ(Run({"--frobnicate"}), 2);
    EXPECT_THAT(console.error, HasSubstr("'--frobnicate'"));
}

TEST_F(CommandLine, OutputThatCannotBeWrittenIsAnError) {
    console.failOutput = true;
    EXPECT_EQ(Run({"--version"}), 1);
    EXPECT_THAT(console.error, HasSubstr("could not be written"));
}

}  // namespace
}  // namespace keyloom
