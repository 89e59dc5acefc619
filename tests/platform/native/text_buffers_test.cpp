/*
 * Tests three functions that copy text into a caller's buffer and report the size needed when it
 * is too small. The buffers are filled with a marker first, which shows both that a refused call
 * writes nothing and that a successful one stays within its size. The size under test goes from
 * too small to exactly right, and for lists to larger than needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_buffers.h"

namespace keyloom {
namespace {

constexpr char kUntouched = '#';

// Builds the expected layout: a NUL after each text and one more to close the list. {"/"} takes
// three bytes, and an empty list is a single NUL.
std::string ListText(const std::vector<std::string>& texts) {
    std::string list;
    for (const auto& text : texts) {
        list += text;
        list += '\0';
    }
    return list + '\0';
}

TEST(WriteTextList, WritesOnlyWhenTheWholeListFits) {
    const std::vector<std::vector<std::string>> lists = {
        {"/"},
        {"/", "/home", "/boot/efi"},
        {"/", std::string(5000, 'x'), "/mnt/with space"},
        {"/", "", "/x"},
        {},
    };
    for (const auto& texts : lists) {
        const std::string expected = ListText(texts);
        const auto needed = static_cast<std::uint32_t>(expected.size());
        SCOPED_TRACE(needed);

        // With no room at all the call only asks for the size.
        EXPECT_EQ(WriteTextList(texts, 0, nullptr), needed);

        std::string small(needed - 1, kUntouched);
        EXPECT_EQ(WriteTextList(texts, needed - 1, small.data()), needed);
        EXPECT_EQ(small, std::string(needed - 1, kUntouched));

        std::string exact(needed, kUntouched);
        // Success returns the length without the closing NUL, one less than needed. A result above
        // the given size therefore means that nothing was written.
        EXPECT_EQ(WriteTextList(texts, needed, exact.data()), needed - 1);
        EXPECT_EQ(exact, expected);

        std::string large(needed + 8, kUntouched);
        EXPECT_EQ(WriteTextList(texts, needed + 8, large.data()), needed - 1);
        EXPECT_EQ(large, expected + std::string(8, kUntouched));
    }
}

// WriteText takes the buffer before the size, the reverse of WriteTextList. For the empty text
// needed is 1, so success returns 0.
TEST(WriteText, FollowsThePathProtocol) {
    for (const std::string& text : {std::string("/tmp/"), std::string(), std::string(9000, 'p')}) {
        const auto needed = static_cast<std::uint32_t>(text.size() + 1);
        SCOPED_TRACE(needed);

        EXPECT_EQ(WriteText(text, nullptr, 0), needed);

        std::string small(needed - 1, kUntouched);
        EXPECT_EQ(WriteText(text, small.data(), needed - 1), needed);
        EXPECT_EQ(small, std::string(needed - 1, kUntouched));

        std::string exact(needed, kUntouched);
        EXPECT_EQ(WriteText(text, exact.data(), needed), needed - 1);
        EXPECT_EQ(exact, text + '\0');
    }
}

// Here size goes both ways: capacity in, and out either the space needed with the NUL or the
// length written without it. "keyloom-host" gives 13 on refusal and 12 on success.
TEST(WriteName, FollowsTheNameProtocol) {
    const std::string name = "keyloom-host";
    const auto needed = static_cast<std::uint32_t>(name.size() + 1);

    std::string small(needed - 1, kUntouched);
    std::uint32_t size = needed - 1;
    EXPECT_FALSE(WriteName(name, small.data(), size));
    EXPECT_EQ(size, needed);
    EXPECT_EQ(small, std::string(needed - 1, kUntouched));

    // The call before has overwritten size, so it must be set anew each time.
    size = 0;
    EXPECT_FALSE(WriteName(name, nullptr, size));
    EXPECT_EQ(size, needed);

    std::string exact(needed, kUntouched);
    size = needed;
    EXPECT_TRUE(WriteName(name, exact.data(), size));
    EXPECT_EQ(size, name.size());
    EXPECT_EQ(exact, name + '\0');
}

}  // namespace
}  // namespace keyloom
