// Writing private-profile files: every other byte kept, keys and sections placed as the classic rules say,
// refused names and values, and writes that cannot be done.
#include <filesystem>
#include <string>

#include "tests/support/win16/kernel/new_file_text.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using test_support::NewFileText;

// Checks what WritePrivateProfileString does to the bytes of control.ini, and when it must refuse.
// The edit table compares the whole file after each write with the expected bytes, then reads the
// value back through GetPrivateProfileString, so writer and reader have to agree. The remaining
// tests cover refused names and values, places where the write cannot succeed, and leftovers in
// the directory. Most of those compare the old content after a FALSE return, as a failed write
// must not change the file.
struct Edit {
    const char* what;
    std::string before;  // "<none>" for no file
    const char* section;
    const char* key;
    const char* value;
    // The complete file, so a changed blank, comment or line end anywhere fails the row.
    std::string after;
};

const Edit kEdits[] = {
    {"new file", "<none>", "ScreenSaver.Larko", "MiliSecond", "90",
     NewFileText("[ScreenSaver.Larko]\nMiliSecond=90\n")},
    {"existing value, LF", "; top\n[s]\nk=old\nj=2\n", "s", "k", "new", "; top\n[s]\nk=new\nj=2\n"},
    {"existing value, CRLF", "[s]\r\nk=old\r\n\r\n[t]\r\n", "s", "k", "new", "[s]\r\nk=new\r\n\r\n[t]\r\n"},
    {"key spelling and blanks kept", "[S]\n  MiliSECOND = 5  \n", "s", "MiliSecond", "120",
     "[S]\n  MiliSECOND = 120  \n"},
    {"empty value filled after the equals", "[s]\nk=  \n", "s", "k", "v", "[s]\nk=v  \n"},
    {"value emptied", "[s]\nk=v\n", "s", "k", "", "[s]\nk=\n"},
    {"a comment after the value goes with it", "[s]\nk=90 ; fast\n; kept\n", "s", "k", "120", "[s]\nk=120\n; kept\n"},
    {"only the first duplicate changes", "[s]\nk=1\nk=2\n", "s", "k", "3", "[s]\nk=3\nk=2\n"},
    {"new key after the section's last key", "[s]\na=1\nb=2\n; note\n\n[t]\nc=3\n", "s", "k", "v",
     "[s]\na=1\nb=2\nk=v\n; note\n\n[t]\nc=3\n"},
    {"new key in a section without keys", "[s]\n\n[t]\n", "s", "k", "v", "[s]\nk=v\n\n[t]\n"},
    {"new key, CRLF file", "[s]\r\na=1\r\n", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
    {"new key, CR-only file", "[s]\ra=1\r", "s", "k", "v", "[s]\ra=1\rk=v\r"},
    {"new key after a last line without end", "[s]\na=1", "s", "k", "v", "[s]\na=1\nk=v"},
    {"new key after a header without end", "[s]", "s", "k", "v", NewFileText("[s]\nk=v")},
    {"new section at the end", "[s]\na=1\n\n; tail\n", "t", "k", "v", "[s]\na=1\n\n; tail\n[t]\nk=v\n"},
    {"new section, CRLF file", "[s]\r\na=1\r\n", "t", "k", "v", "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
    {"new section after a last line without end", "[s]\r\na=1", "t", "k", "v", "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "2", "\xEF\xBB\xBF[s]\nk=2\n"},
    {"byte-order mark alone", "\xEF\xBB\xBF", "s", "k", "2", NewFileText("\xEF\xBB\xBF[s]\nk=2\n")},
    {"empty file", "", "s", "k", "v", NewFileText("[s]\nk=v\n")},
    {"quoted value stored as is", "[ScreenSaver]\n", "ScreenSaver", "Password", "\"AB\"",
     "[ScreenSaver]\nPassword=\"AB\"\n"},
    {"first of duplicate sections", "[s]\na=1\n[s]\nk=2\n", "s", "k", "3", "[s]\na=1\nk=3\n[s]\nk=2\n"},
    {"binary bytes elsewhere kept", std::string("\x01\0\xFF\n[s]\nk=1\n", 11), "s", "k", "2",
     std::string("\x01\0\xFF\n[s]\nk=2\n", 11)},
};

class ProfileEditTable : public WindowsDirTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(ProfileEditTable, ChangesOnlyTheValue) {
    const Edit& c = GetParam();
    // The row with an empty string still goes through put, so an empty file and a missing file are
    // separate cases.
    if (c.before != "<none>") put("control.ini", c.before);
    ASSERT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"), TRUE) << c.what;
    EXPECT_EQ(contents("control.ini"), c.after) << c.what;
    char buffer[64];
    GetPrivateProfileString(c.section, c.key, "DEF", buffer, sizeof buffer, "control.ini");
    // For the emptied value this must give "" and not "DEF", which shows that the key is still
    // there.
    EXPECT_STREQ(buffer, c.value) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileEditTable, ::testing::ValuesIn(kEdits));

using ProfileWrite = WindowsDirTest;

TEST_F(ProfileWrite, RefusesWhatWouldNotReadBack) {
    const std::string original = "[s]\nk=v\n";
    put("control.ini", original);
    struct Refused {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each row would be read back as something else. A line break in "a\nevil=1" would add a key
    // of its own, "]" would end the header early, "=" would move the split between key and value,
    // and a key starting with ";" or "[" would turn into a comment or a header. Blanks at the ends
    // of a value are trimmed on reading, so " v" would come back as "v". Null is refused as well:
    // unlike the Win32 call, a null key or value deletes nothing.
    const Refused refused[] = {
        {"s", "k", "a\nevil=1"}, {"s", "k", "a\rb"}, {"s]x", "k", "v"},   {"s\n[t", "k", "v"}, {"s", "k=j", "v"},
        {"s", "k\n", "v"},       {"s", ";k", "v"},   {"s", "[k]", "v"},   {"", "k", "v"},      {"s", " ", "v"},
        {"s", "k", " v"},        {"s", "k", "v\t"},  {nullptr, "k", "v"}, {"s", nullptr, "v"}, {"s", "k", nullptr},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(WritePrivateProfileString(r.section, r.key, r.value, "control.ini"), FALSE)
            << (r.section ? r.section : "<null>") << " / " << (r.key ? r.key : "<null>") << " / "
            << (r.value ? r.value : "<null>");
    }
    // One comparison after the loop is enough, as a change made by any of the refused writes would
    // still show here.
    EXPECT_EQ(contents("control.ini"), original);
}

TEST_F(ProfileWrite, RefusesFileNamesOutsideTheWindowsDirectory) {
    // The directory exists, so the refusal of "sub/control.ini" cannot come from a missing parent.
    std::filesystem::create_directory(path("sub"));
    for (const char* name : {"sub/control.ini", "..", ".", "", "/tmp/larko-escape.ini"})
        EXPECT_EQ(WritePrivateProfileString("s", "k", "v", name), FALSE) << name;
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", nullptr), FALSE);
    EXPECT_FALSE(std::filesystem::exists(path("sub/control.ini")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/larko-escape.ini"));
}

TEST_F(ProfileWrite, CreatesTheWindowsDirectory) {
    // Three levels below dir_, so the write has to make the parents too, not just the last
    // directory.
    const std::string nested = dir_ + "/a/b/larko";
    test_support::SetEnv("LARKO_WINDIR", nested);
    ASSERT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("s", "missing", 4, "control.ini"), 4);
    char buffer[8];
    GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "v");
}

TEST_F(ProfileWrite, LeavesNoTemporaryFileBehind) {
    ASSERT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
    // The first write creates the file and the second replaces it; both ways must clean up. The
    // lock file is allowed to stay.
    ASSERT_EQ(WritePrivateProfileString("s", "k", "w", "control.ini"), TRUE);
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "control.ini" || name == ".control.ini.lock") << name;
    }
}

TEST_F(ProfileWrite, DirectoryInPlaceOfTheFileFails) {
    std::filesystem::create_directory(path("control.ini"));
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), FALSE);
    EXPECT_TRUE(std::filesystem::is_directory(path("control.ini")));
    // Also catches a temporary file that was moved into the directory instead of over a file.
    EXPECT_TRUE(std::filesystem::is_empty(path("control.ini")));
}

TEST_F(ProfileWrite, FileInPlaceOfTheDirectoryFails) {
    put("notadir", "x");
    // The variable now names a plain file, so nothing can be created below it.
    test_support::SetEnv("LARKO_WINDIR", path("notadir"));
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), FALSE);
    test_support::SetEnv("LARKO_WINDIR", dir_);
    EXPECT_EQ(contents("notadir"), "x");
}

// On POSIX a rename over a read-only file needs write permission on the directory alone, so a
// writer that replaces the file must heed the file's own permission bits. One write changes a
// value and the other adds a key, as both must fail.
TEST_F(ProfileWrite, ReadOnlyFileIsKept) {
    const std::string original = "[s]\nk=1\n";
    put("control.ini", original);
    std::filesystem::permissions(path("control.ini"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    EXPECT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("s", "new", "2", "control.ini"), FALSE);
    EXPECT_EQ(contents("control.ini"), original);
}

// The writer holds no file above 16 MiB in memory: the write fails, and the file keeps every byte.
TEST_F(ProfileWrite, FileAboveTheSizeLimitIsKeptAndTheWriteFails) {
    const std::string tail = "[ScreenSaver.Larko]\nPWProtected=1\n";
    putLarge("control.ini", 17'000'000, tail);
    const auto size = std::filesystem::file_size(path("control.ini"));
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Larko", "PWProtected", "0", "control.ini"), FALSE);
    // The write above would change an existing key, this one would add a section; the limit holds
    // for both.
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "X", "control.ini"), FALSE);
    EXPECT_EQ(std::filesystem::file_size(path("control.ini")), size);
    // The added line feed checks that the tail still starts on its own line.
    EXPECT_TRUE(contents("control.ini").ends_with("\n" + tail));
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "PWProtected", 0, "control.ini"), 1);
}

}  // namespace
