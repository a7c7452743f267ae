// The end of the process when the display is gone: the line, whole, and the exit code.
#include "win16/backend/exit_with_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace win16::backend {
namespace {

TEST(ExitWithLine, WritesTheLineAndEndsWithCodeOne) {
    EXPECT_EXIT(ExitWithLine("larko: lost the connection to the display"), testing::ExitedWithCode(1),
                "^larko: lost the connection to the display\n$");
}

// Exit handlers would talk to the display that is gone: none runs.
TEST(ExitWithLine, RunsNoExitHandler) {
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("exit handler ran\n", stderr); });
            ExitWithLine("larko: gone");
        },
        testing::ExitedWithCode(1), "^larko: gone\n$");
}

}  // namespace
}  // namespace win16::backend
