// The Windows directory on Windows: $LARKO_WINDIR, else %APPDATA%\Larko, made on the first write; and the
// names that Windows would take for something else than a file in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_environment.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

// Checks on Windows where the directory comes from and which file names are refused in it. The
// helper reads the path and checks the returned length against it, and the first test compares it
// under changed environment variables. The later tests point LARKO_WINDIR at a test directory and
// go through the profile calls.
std::string WindowsDirectory() {
    char buffer[1024];
    const UINT n = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(n, std::string(buffer).size());
    return buffer;
}

TEST(WindowsDirectory, LarkoWindirElseTheRoamingApplicationData) {
    const char* saved = std::getenv("LARKO_WINDIR");
    // Copied before SetEnv changes the variable, as the pointer from getenv may not stay valid.
    const std::string restore = saved ? saved : "";
    test_support::SetEnv("LARKO_WINDIR", "C:\\somewhere\\else");
    EXPECT_EQ(WindowsDirectory(), "C:\\somewhere\\else");
    test_support::UnsetEnv("LARKO_WINDIR");
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(WindowsDirectory(), std::string(appData) + "\\Larko");
    if (!restore.empty()) test_support::SetEnv("LARKO_WINDIR", restore);
}

using WindowsNames = WindowsDirTest;

TEST_F(WindowsNames, TheDirectoryIsMadeWithItsParents) {
    std::string nested = dir_ + "\\a\\b\\Larko";
    test_support::SetEnv("LARKO_WINDIR", nested);
    ASSERT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
    // A new file's lines end as Windows programs end them.
    EXPECT_EQ(contents("a/b/Larko/control.ini"), "[s]\r\nk=v\r\n");
}

TEST_F(WindowsNames, DevicesStreamsAndOtherDirectoriesAreRefused) {
    put("control.ini", "[s]\nk=inside\n");
    std::filesystem::create_directory(path("sub"));
    // Windows reads many of these as something else: "C:control.ini" is relative to the drive's
    // current directory, "control.ini:stream" is a second stream of the file, "NUL.ini" is a
    // device despite its extension, and a trailing dot or blank is dropped, which would lead to
    // control.ini itself.
    for (const char* name :
         {"sub\\control.ini", "..\\control.ini", "C:control.ini", "control.ini:stream", "CON", "nul", "NUL.ini", "com1",
          "LPT9.txt", "AUX", "control.ini.", "control.ini ", "*.ini", "a?b", "a|b", "a\"b", "a<b"}) {
        char buffer[16];
        GetPrivateProfileString("s", "k", "DEF", buffer, sizeof buffer, name);
        EXPECT_STREQ(buffer, "DEF") << name;
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 3, name), 3) << name;
        EXPECT_EQ(WritePrivateProfileString("s", "k", "v", name), FALSE) << name;
    }
    EXPECT_EQ(contents("control.ini"), "[s]\nk=inside\n");
    EXPECT_TRUE(std::filesystem::is_empty(path("sub")));
}

}  // namespace
