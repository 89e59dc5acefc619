#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_words.h"
#include "toolkit/native_backend.h"

namespace keyloom::toolkit {
namespace {

// The Linux program tells its end in one line on standard error in its own name, the system's
// words for a lack of memory after its own.
TEST(NativeFailure, IsOneLineOnStandardError) {
    const struct {
        Failure failure;
        const char* line;
    } cases[] = {
        {Failure::OutOfMemory,
         "loomtest: has met an error and has to close: Cannot allocate memory\n"},
        {Failure::Other, "loomtest: has met an error and has to close\n"},
    };
    for (const auto& row : cases) {
        ::testing::internal::CaptureStderr();
        ShowNativeFailure(keyloom::testing::kTestWords, row.failure);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.line);
    }
}

}  // namespace
}  // namespace keyloom::toolkit
