// Writing private-profile files, what only POSIX systems have: permission bits kept, a new file private, a
// directory without write permission.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileWrite = WindowsDirTest;

TEST_F(ProfileWrite, KeepsThePermissionBits) {
    put("control.ini", "[s]\nk=1\n");
    ASSERT_EQ(chmod(path("control.ini").c_str(), 0640), 0);
    ASSERT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), TRUE);
    struct stat st {};
    ASSERT_EQ(stat(path("control.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileWrite, NewFileIsPrivate) {
    ASSERT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "X", "control.ini"), TRUE);
    struct stat st {};
    ASSERT_EQ(stat(path("control.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(ProfileWrite, ReadOnlyDirectoryFails) {
    const std::string original = "[s]\nk=1\n";
    put("control.ini", original);
    ASSERT_EQ(chmod(dir_.c_str(), 0500), 0);
    const std::string probe = path("probe");
    if (FILE* f = std::fopen(probe.c_str(), "w")) {
        std::fclose(f);
        std::remove(probe.c_str());
        chmod(dir_.c_str(), 0700);
        // Root writes through directory permissions; the cases with a file or a directory in the wrong place
        // cover the failing write there.
        GTEST_SKIP() << "directory permissions do not bind this user";
    }
    EXPECT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), FALSE);
    chmod(dir_.c_str(), 0700);
    EXPECT_EQ(contents("control.ini"), original);
}

}  // namespace
