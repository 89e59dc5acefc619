#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/private_memory.h"

namespace keyloom {
namespace {

// In a child of its own, so that the test program stays as it was: its exit status is whether
// it was dumpable before the call and undumpable after it.
TEST(KeepMemoryPrivate, MakesTheProcessUndumpable) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dumpableBefore = prctl(PR_GET_DUMPABLE) == 1;
        KeepMemoryPrivate();
        _exit(dumpableBefore && prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace keyloom
