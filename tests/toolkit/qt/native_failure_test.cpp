#include <gtest/gtest.h>

#include <string>

#include "toolkit/native_backend.h"

namespace keyloom::toolkit {
namespace {

// The Linux program tells its end in one line on standard error, the system's words for a lack
// of memory after its own.
TEST(NativeFailure, IsOneLineOnStandardError) {
    const struct {
        Failure failure;
        const char* line;
    } cases[] = {
        {Failure::OutOfMemory,
         "keyloom: has met an error and has to close: Cannot allocate memory\n"},
        {Failure::Other, "keyloom: has met an error and has to close\n"},
    };
    for (const auto& row : cases) {
        ::testing::internal::CaptureStderr();
        ShowNativeFailure(row.failure);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.line);
    }
}

}  // namespace
}  // namespace keyloom::toolkit
