// The program's string table as compiled from saver/res/larko.rc and read back through LoadString.
#include <gtest/gtest.h>

#include <cstring>

#include "win16/kernel/kernel.h"

namespace {

// Loads each listed id and compares both the text and the returned length with the expected
// literal, so escapes such as \n must have become single characters on the way through the
// resource compiler. A last call asks for an id that is not in the list and expects nothing.
TEST(LarkoStringTable, LoadStringGivesEachTextExactly) {
    const struct {
        UINT id;
        const char* text;
    } cases[] = {
        {1000, "PWProtected"},
        {1001, "control.ini"},
        {1002, "ScreenSaver"},
        {1003, "Password"},
        {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
        {1005, "Change Password"},
        {1006, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
        {1007, "ScreenSaver.Larko"},
        {1008,
         "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and "
         "then try again."},
        {1009, "control.hlp"},
    };
    for (const auto& c : cases) {
        char buffer[256];
        const int length = LoadString(HINSTANCE{}, c.id, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.id;
        // The returned length leaves out the terminating null, as strlen does.
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.text))) << c.id;
    }
    char buffer[8];
    // 1010 follows the last listed id; a missing string is reported as length 0.
    EXPECT_EQ(LoadString(HINSTANCE{}, 1010, buffer, sizeof buffer), 0);
}

}  // namespace
