// GetWindowsDirectory: where control.ini lives, and the buffer rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "win16/kernel/kernel.h"

namespace {

// Sets or clears the three variables for one test and puts them back afterwards.
class WindowsDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // Only records what is set and clears nothing, so a test must itself set or unset the
        // variables that its result depends on. The values are copied into strings, as the pointer
        // from getenv may not outlive a later setenv.
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.push_back({name, v});
    }
    void TearDown() override {
        // All three go first, so a variable that was unset before the test ends up unset again.
        for (const char* name : kNames) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    static std::string windowsDirectory() {
        char buffer[512];
        const UINT n = GetWindowsDirectory(buffer, sizeof buffer);
        // On success the result is the length without the terminator.
        EXPECT_EQ(n, std::string(buffer).size());
        return buffer;
    }

    static constexpr const char* kNames[] = {"LARKO_WINDIR", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(WindowsDirectory, FirstOfLarkoWindirXdgConfigHomeAndHome) {
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("LARKO_WINDIR", "/windows", 1);
    EXPECT_EQ(windowsDirectory(), "/windows");
    unsetenv("LARKO_WINDIR");
    EXPECT_EQ(windowsDirectory(), "/cfg/larko");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(windowsDirectory(), "/home/someone/.config/larko");
    setenv("XDG_CONFIG_HOME", "", 1);
    // An empty variable counts as unset, so the search goes on to HOME.
    setenv("LARKO_WINDIR", "", 1);
    EXPECT_EQ(windowsDirectory(), "/home/someone/.config/larko");
}

TEST_F(WindowsDirectory, TooSmallBufferGetsTheSizeNeeded) {
    setenv("LARKO_WINDIR", "/windows", 1);
    char buffer[8] = "xxxxxxx";
    // "/windows" has 8 characters, so 9 bytes are needed with the terminator. The failing call
    // returns that 9 and leaves the buffer alone; the fitting one returns 8, so a result below the
    // buffer size means success.
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "xxxxxxx");
    char exact[9];
    EXPECT_EQ(GetWindowsDirectory(exact, sizeof exact), 8);
    EXPECT_STREQ(exact, "/windows");
}

}  // namespace
