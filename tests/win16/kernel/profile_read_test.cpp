// Reading private-profile files: name matching, blanks, comments, duplicates, integers and damaged files.
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

// Pins down how GetPrivateProfileString and GetPrivateProfileInt read control.ini. Two tables
// drive most of it: a row's bytes are written with put, the value is asked for through the call
// under test, and the result is compared with the row. The single tests after them cover what a
// row cannot express, such as buffer sizes, a directory in the file's place, refused file names, a
// very large file and null arguments. A failed lookup shows up as the caller's default, so the
// defaults are chosen to differ from what a wrong match would return.
struct StringRead {
    const char* what;
    // A std::string, as some rows hold NUL bytes that a plain char pointer could not carry.
    std::string file;  // control.ini's bytes; "<none>" for no file
    const char* section;
    const char* key;
    const char* expected;  // with the default "DEF"
};

// The line under [big] is 1,048,579 bytes long (2 for "k=", 1,048,576 x's and the y), and the
// wanted key comes after it, so a reader that stops at or splits long lines misses "after".
std::string megabyteLine() { return "[big]\nk=" + std::string(1 << 20, 'x') + "y\n[s]\nk=after\n"; }

// The two NUL rows pass their length (12 and 15), since building the string from the literal alone
// would end at the first NUL. The row with "other" in a second [S] shows that duplicate sections
// are not merged: the search ends with the first match and gives the default.
const StringRead kStringReads[] = {
    {"plain", "[s]\nk=v\n", "s", "k", "v"},
    {"section case", "[ScreenSaver]\nPassword=abc\n", "SCREENSAVER", "password", "abc"},
    {"latin-1 case", "[s\xE9]\nk\xF6=v\n", "S\xC9", "K\xD6", "v"},
    {"blanks around everything", "  [ s ]  \n\t k \t=\t v w \t\n", "s", "k", "v w"},
    {"blanks around asked names", "[s]\nk=v\n", " s ", "\tk", "v"},
    {"comment line", "[s]\n;k=commented\nk=real\n", "s", "k", "real"},
    {"a comment after the value is part of it", "[s]\nk=v ; note\n", "s", "k", "v ; note"},
    {"indented comment", "[s]\n  ; k=commented\n", "s", "k", "DEF"},
    {"first duplicate key wins", "[s]\nk=first\nK=second\n", "s", "k", "first"},
    {"first duplicate section wins", "[s]\nk=first\n[S]\nk=second\nother=1\n", "s", "other", "DEF"},
    {"quotes kept", "[s]\nk=\"quoted\"\n", "s", "k", "\"quoted\""},
    {"single quotes kept", "[s]\nk='x'\n", "s", "k", "'x'"},
    {"equals in value", "[s]\nk=a=b\n", "s", "k", "a=b"},
    {"empty value", "[s]\nk=\n", "s", "k", ""},
    {"missing file", "<none>", "s", "k", "DEF"},
    {"missing section", "[t]\nk=v\n", "s", "k", "DEF"},
    {"missing key", "[s]\nj=v\n", "s", "k", "DEF"},
    {"key of the next section", "[s]\n[t]\nk=v\n", "s", "k", "DEF"},
    {"key before any section", "k=v\n[s]\n", "s", "k", "DEF"},
    {"header without bracket is no header", "[s]\nk=1\n[t\nj=2\n", "s", "j", "2"},
    {"text after header", "[s] trailing\nk=v\n", "s", "k", "v"},
    {"byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
    {"CR-only lines", "[s]\rj=1\rk=v\r", "s", "k", "v"},
    {"CRLF lines", "[s]\r\nk=v\r\n", "s", "k", "v"},
    {"no final line end", "[s]\nk=v", "s", "k", "v"},
    {"NUL byte ends the value", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", "ab"},
    {"NUL bytes elsewhere", std::string("\0\0[x]\0\n[s]\nk=v\n", 15), "s", "k", "v"},
    {"binary junk", "\xFF\xFE\x01\x02[\x80\x81]\n\x9F=\x90\n[s]\nk=v\n", "s", "k", "v"},
    {"megabyte line", megabyteLine(), "s", "k", "after"},
    {"empty key never matches", "[s]\n=v\n", "s", "", "DEF"},
};

class ProfileReadTable : public WindowsDirTest, public ::testing::WithParamInterface<StringRead> {};

TEST_P(ProfileReadTable, ReadsTheExpectedString) {
    const StringRead& c = GetParam();
    if (c.file != "<none>") put("control.ini", c.file);
    // Filled beforehand so that a call that leaves the buffer alone fails the comparison.
    char buffer[64] = "garbage";
    const int n = GetPrivateProfileString(c.section, c.key, "DEF", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, c.expected) << c.what;
    // The returned count leaves out the terminator and also holds for a default: "v w" and "DEF"
    // both give 3, an empty value gives 0.
    EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileReadTable, ::testing::ValuesIn(kStringReads));

struct IntRead {
    const char* value;  // nullptr: no key
    int defaultValue;
    SHORT expected;
};

// An optional minus and the leading digits are read, then cut to 16 bits: 40000 - 65536 = -25536,
// and -40000 + 65536 = 25536. A value that wraps to 0, as 65536 does, is still a number and does
// not fall back to the default 7. Without a digit at the start, or after the minus, the default
// applies; a plus sign counts as no digit. The 30-digit row keeps just its low 16 bits, 0x0AD2 or
// 2770.
const IntRead kIntReads[] = {
    {"90", 5, 90},
    {"102abc", 5, 102},
    {"-5", 5, -5},
    {"abc", 90, 90},
    {"", 9, 9},
    {"-", 9, 9},
    {"-x", 9, 9},
    {"+5", 9, 9},
    {"40000", 0, -25536},
    {"65536", 7, 0},
    {"-40000", 0, 25536},
    {"0", 9, 0},
    {"007", 9, 7},
    {"1 2", 9, 1},
    {nullptr, 90, 90},
    {nullptr, -1, -1},
    {"123456789012345678901234567890", 0, 0x0AD2},
    {"90 ; fast", 5, 90},
};

class ProfileIntTable : public WindowsDirTest, public ::testing::WithParamInterface<IntRead> {};

TEST_P(ProfileIntTable, ReadsA16BitValue) {
    const IntRead& c = GetParam();
    // A null value leaves the key line out altogether, while "" writes "MiliSecond=" with nothing
    // after it; both must end in the default.
    put("control.ini",
        std::string("[ScreenSaver.Larko]\n") + (c.value ? std::string("MiliSecond=") + c.value : "") + "\n");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "MiliSecond", c.defaultValue, "control.ini"), c.expected)
        << (c.value ? c.value : "<missing>");
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileIntTable, ::testing::ValuesIn(kIntReads));

using ProfileRead = WindowsDirTest;

// The size counts the terminator: 4 bytes hold "abc" and return 3, 1 byte holds the terminator
// alone and returns 0.
TEST_F(ProfileRead, CutsToTheBufferLessOne) {
    put("control.ini", "[s]\nk=abcdef\n");
    char buffer[4] = "xxx";
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 4, "control.ini"), 3);
    EXPECT_STREQ(buffer, "abc");
    char one[1] = {'x'};
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", one, 1, "control.ini"), 0);
    EXPECT_EQ(one[0], '\0');
    // The size passed is 0 although the array has two bytes, so even a terminator written at the
    // front would be caught.
    char untouched[2] = {'x', 'y'};
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", untouched, 0, "control.ini"), 0);
    EXPECT_EQ(untouched[0], 'x');
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", nullptr, 10, "control.ini"), 0);
}

TEST_F(ProfileRead, DefaultIsCutToo) {
    char buffer[3];
    // No control.ini is written in this test, so the lookup fails and the default itself goes
    // through the cutting: 3 bytes leave "de".
    EXPECT_EQ(GetPrivateProfileString("s", "k", "defaults", buffer, sizeof buffer, "control.ini"), 2);
    EXPECT_STREQ(buffer, "de");
    // A null default acts as an empty one; the buffer still holds "de" from the call before, so it
    // must really be emptied.
    EXPECT_EQ(GetPrivateProfileString("s", "k", nullptr, buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileRead, DirectoryInPlaceOfTheFileGivesTheDefault) {
    std::filesystem::create_directory(path("control.ini"));
    char buffer[8];
    GetPrivateProfileString("s", "k", "DEF", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "DEF");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 90, "control.ini"), 90);
}

TEST_F(ProfileRead, NamesOutsideTheWindowsDirectoryAreRefused) {
    put("control.ini", "[s]\nk=inside\n");
    std::filesystem::create_directory(path("sub"));
    put("sub/control.ini", "[s]\nk=sub\n");
    // This path climbs out and comes back to the very control.ini written above, so the name must
    // be refused for its form, not for where it leads.
    const std::string outside = dir_ + "/../" + std::filesystem::path(dir_).filename().string() + "/control.ini";
    for (const char* name : {"sub/control.ini", "..", ".", "", "/etc/passwd", outside.c_str()}) {
        char buffer[16];
        GetPrivateProfileString("s", "k", "DEF", buffer, sizeof buffer, name);
        EXPECT_STREQ(buffer, "DEF") << name;
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 3, name), 3) << name;
    }
    char buffer[16];
    GetPrivateProfileString("s", "k", "DEF", buffer, sizeof buffer, nullptr);
    EXPECT_STREQ(buffer, "DEF");
}

// A file above the writers' size limit (16 MiB) still reads: a large file must not switch protection off.
TEST_F(ProfileRead, FileOfAnySizeReads) {
    putLarge("control.ini", 17'000'000, "[ScreenSaver.Larko]\r\nMiliSecond=40\r\nPWProtected=1\r\n");
    // Checks the setup: 16 MiB is 16,777,216 bytes, so a file of more than 17,000,000 is surely
    // over the limit.
    ASSERT_GT(std::filesystem::file_size(path("control.ini")), 17'000'000u);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "PWProtected", 0, "control.ini"), 1);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "MiliSecond", 90, "control.ini"), 40);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "Distance", 9, "control.ini"), 9);
}

// Null gives the default here, unlike the Win32 call, which lists the section or key names for it.
TEST_F(ProfileRead, NullSectionOrKeyGivesTheDefault) {
    put("control.ini", "[s]\nk=v\n");
    char buffer[16];
    GetPrivateProfileString(nullptr, "k", "DEF", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "DEF");
    GetPrivateProfileString("s", nullptr, "DEF", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "DEF");
}

}  // namespace

namespace {

// The reads that tell a file that cannot be read from a file that answers: a file without the key, or the
// section, still answers (the default); a file that is not there, or not a file, does not.
struct CheckedRead {
    const char* what;
    std::string file;  // control.ini's bytes; "<none>" for no file, "<directory>" for a directory in its place
    std::optional<SHORT> flag;  // ReadProfileInt of [s] k with the default 7
    const char* text;  // ReadProfileString of [s] k with the default "DEF"; nullptr: fails, buffer untouched
};

const CheckedRead kCheckedReads[] = {
    {"key", "[s]\nk=1\n", 1, "1"},
    {"key absent", "[s]\nj=1\n", 7, "DEF"},
    {"section absent", "[t]\nk=1\n", 7, "DEF"},
    {"empty file", "", 7, "DEF"},
    {"no number", "[s]\nk=x\n", 7, "x"},
    {"no file", "<none>", std::nullopt, nullptr},
    {"directory in its place", "<directory>", std::nullopt, nullptr},
};

class ProfileCheckedReadTable : public WindowsDirTest, public ::testing::WithParamInterface<CheckedRead> {};

TEST_P(ProfileCheckedReadTable, FailsOnlyWhenTheFileCannotBeRead) {
    const CheckedRead& c = GetParam();
    if (c.file == "<directory>")
        std::filesystem::create_directory(path("control.ini"));
    else if (c.file != "<none>")
        put("control.ini", c.file);
    EXPECT_EQ(win16::ReadProfileInt("s", "k", 7, "control.ini"), c.flag) << c.what;
    char buffer[8] = "garbage";
    EXPECT_EQ(win16::ReadProfileString("s", "k", "DEF", buffer, sizeof buffer, "control.ini"), c.text != nullptr)
        << c.what;
    EXPECT_STREQ(buffer, c.text ? c.text : "garbage") << c.what;
    // The classic reads give the default either way.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "control.ini"), c.flag.value_or(7)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileCheckedReadTable, ::testing::ValuesIn(kCheckedReads));

}  // namespace
