// Reading private-profile files, what only POSIX systems have: a pipe in place of the file.
#include <sys/stat.h>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileRead = WindowsDirTest;

TEST_F(ProfileRead, PipeInPlaceOfTheFileDoesNotHang) {
    ASSERT_EQ(mkfifo(path("control.ini").c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 90, "control.ini"), 90);
}

}  // namespace
