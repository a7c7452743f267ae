// Writing private-profile files on Windows: what a rewrite keeps of the file (its hidden attribute, every
// name of a hard-linked file), a new file's CRLF line ends, and a symbolic link replaced by the file.
#include <filesystem>
#include <string>

#include "tests/support/win16/kernel/hidden_file_win32.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileWrite = WindowsDirTest;

TEST_F(ProfileWrite, KeepsTheHiddenAttribute) {
    put("control.ini", "[s]\nk=1\n");
    ASSERT_TRUE(test_support::MakeHidden(path("control.ini")));
    ASSERT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), TRUE);
    EXPECT_EQ(contents("control.ini"), "[s]\nk=2\n");
    EXPECT_TRUE(test_support::IsHidden(path("control.ini")));
}

// A new file's lines end as Windows programs end them; an existing file keeps its own line ends, in the lines
// added to it too. (That the writers' lock is hidden cannot be seen under Wine, which reports every file whose
// name begins with a dot as hidden.)
TEST_F(ProfileWrite, ANewFileEndsItsLinesInCrLfAnExistingOneKeepsItsOwn) {
    ASSERT_EQ(WritePrivateProfileString("s", "k", "1", "control.ini"), TRUE);
    EXPECT_EQ(contents("control.ini"), "[s]\r\nk=1\r\n");
    put("control.ini", "[s]\nk=1\n");
    ASSERT_EQ(WritePrivateProfileString("t", "k", "2", "control.ini"), TRUE);
    EXPECT_EQ(contents("control.ini"), "[s]\nk=1\n[t]\nk=2\n");
}

TEST_F(ProfileWrite, EveryNameOfAHardLinkedFileSeesTheChange) {
    put("control.ini", "[s]\nk=1\nother=x\n");
    const std::string other = path("other-name.ini");
    std::error_code error;
    std::filesystem::create_hard_link(path("control.ini"), other, error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    ASSERT_EQ(WritePrivateProfileString("s", "k", "22", "control.ini"), TRUE);
    EXPECT_EQ(contents("control.ini"), "[s]\nk=22\nother=x\n");
    EXPECT_EQ(contents("other-name.ini"), "[s]\nk=22\nother=x\n");
    ASSERT_EQ(WritePrivateProfileString("s", "k", "3", "control.ini"), TRUE);
    EXPECT_EQ(contents("other-name.ini"), "[s]\nk=3\nother=x\n");
}

}  // namespace
