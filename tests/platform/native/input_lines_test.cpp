/*
 * Tests how a stream of bytes is cut into lines, given one byte at a time through a callback.
 * LinesOf plays a string as that stream, optionally with a read failure at a chosen position, and
 * turns the outcomes into short strings the tables can compare. The tests cover line ends, the
 * length limit and failed reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_lines.h"

namespace keyloom {
namespace {

// The lines of the whole input, each as "text|" or "text$" (closed by a line end or by the
// end of the input), an outcome other than a line as "<too long>" or "<unreadable>", and
// reading stopped at the first outcome that is no line.
std::vector<std::string> LinesOf(const std::string& bytes, std::size_t limit,
                                 std::size_t failAt = std::string::npos) {
    // Lives outside the callback, so each ReadLineOfBytes call goes on where the previous one
    // stopped.
    std::size_t next = 0;
    const auto nextByte = [&](char& byte) {
        // Checked before the end, so a failure can also be placed just after the last byte. The
        // default npos is never reached.
        if (next == failAt) {
            return ByteRead::Failed;
        }
        if (next == bytes.size()) {
            return ByteRead::End;
        }
        byte = bytes[next++];
        return ByteRead::Byte;
    };
    std::vector<std::string> lines;
    // The continue in the switch goes on with this loop; the other outcomes return.
    for (;;) {
        const InputLine line = ReadLineOfBytes(nextByte, limit);
        switch (line.status) {
            case InputStatus::Line:
                lines.push_back(line.text + (line.endedByLineEnd ? "|" : "$"));
                continue;
            case InputStatus::TooLong:
                lines.emplace_back("<too long>");
                return lines;
            case InputStatus::Unreadable:
                lines.emplace_back("<unreadable>");
                return lines;
            case InputStatus::End:
                return lines;
        }
    }
}

// A carriage return is dropped only directly before a line end or the end of the input. So "\r"
// alone is still an empty line, closed by the end, while "" gives no line, and a final "\n" starts
// no further one.
TEST(ReadLineOfBytes, SplitsAtLineEndsAndDropsOneCarriageReturn) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {"|"}},
        {"\n\n", {"|", "|"}},
        {"a\nb\n", {"a|", "b|"}},
        {"a\r\nb\r\n", {"a|", "b|"}},
        {"a\r\r\n", {"a\r|"}},
        {"a\rb\n", {"a\rb|"}},
        {"a\nb", {"a|", "b$"}},
        {"a\nb\r", {"a|", "b$"}},
        {"\r", {"$"}},
        {" a\t \n", {" a\t |"}},
        {std::string("a\0b\n", 4), {std::string("a\0b|", 4)}},
    };
    // The row with a NUL passes its length explicitly, because a string built from a plain literal
    // would stop at the NUL.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.bytes);
        EXPECT_EQ(LinesOf(test.bytes, 16), test.lines);
    }
}

// The limit of 4 counts the text without its line end or dropped carriage return, so "abcd\r\n"
// fits. In "abcd\rx\n" the carriage return turns out to be text and makes the line six characters
// long.
TEST(ReadLineOfBytes, ALineOverTheLimitEndsTheReading) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"abcd\n", {"abcd|"}},
        {"abcd\r\n", {"abcd|"}},
        {"abcd\r", {"abcd$"}},
        {"abcd", {"abcd$"}},
        {"abcde\n", {"<too long>"}},
        {"abcd\rx\n", {"<too long>"}},
        {"ab\nabcdef\nab\n", {"ab|", "<too long>"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.bytes);
        EXPECT_EQ(LinesOf(test.bytes, 4), test.lines);
    }
}

TEST(ReadLineOfBytes, AFailedReadIsNoLineEvenAfterPartOfOne) {
    // Position 4 is the "d", so the "c" already read is given up and not reported as a line.
    EXPECT_EQ(LinesOf("ab\ncd\n", 16, 4), (std::vector<std::string>{"ab|", "<unreadable>"}));
    EXPECT_EQ(LinesOf("ab\n", 16, 0), (std::vector<std::string>{"<unreadable>"}));
}

}  // namespace
}  // namespace keyloom
