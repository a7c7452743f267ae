// OutputDebugString: one line each on standard output while enabled, nothing otherwise.
#include <gtest/gtest.h>

#include <string>

#include "win16/kernel/kernel.h"

namespace {

// Captures standard output around calls with the switch on and off. A newline is added where the
// text has none, so "" gives a blank line, while null prints nothing.
TEST(OutputDebugString, PrintsOneLineEachWhenEnabled) {
    testing::internal::CaptureStdout();
    win16::SetDebugOutputEnabled(true);
    OutputDebugString("first");
    OutputDebugString("second\n");
    OutputDebugString("");
    OutputDebugString(nullptr);
    // The switch outlives the test, and the next one expects it off.
    win16::SetDebugOutputEnabled(false);
    OutputDebugString("dropped");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\nsecond\n\n");
}

TEST(OutputDebugString, DropsEverythingByDefault) {
    testing::internal::CaptureStdout();
    OutputDebugString("dropped");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
