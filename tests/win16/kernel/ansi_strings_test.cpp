// The ANSI string helpers: the fixed upper-case table, case-blind and exact comparison, length.
#include <gtest/gtest.h>

#include <string>

#include "win16/kernel/kernel.h"

namespace {

// Compares the ANSI string helpers with expectations worked out by hand. AnsiUpper is checked on
// single bytes and on a whole string, since the comparison rows below rest on the same
// upper-casing. Those rows hold signs, so the size of a comparison result doesn't matter. Null is
// passed to the helpers as well.
TEST(AnsiUpper, MapsEveryByteByTheFixedTable) {
    for (int c = 1; c < 256; ++c) {
        int expected = c;
        if (c >= 'a' && c <= 'z') expected = c - 32;
        // 0xF7 stays as it is and 0xFF is outside the range; 0xE9 becomes 0xC9.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) expected = c - 32;
        char s[2] = {static_cast<char>(c), '\0'};
        AnsiUpper(s);
        EXPECT_EQ(static_cast<unsigned char>(s[0]), expected) << "byte " << c;
    }
}

TEST(AnsiUpper, UpperCasesInPlaceAndReturnsItsArgument) {
    char s[] = "pass\xE9word\xFF\xDF\xF7!";
    EXPECT_EQ(AnsiUpper(s), s);
    EXPECT_STREQ(s, "PASS\xC9WORD\xFF\xDF\xF7!");
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

struct Comparison {
    const char* a;
    const char* b;
    int exact;  // sign of lstrcmp
    int ignoring;  // sign of lstrcmpi
};

// "B" against "a" changes sign: 0x42 is below 0x61, but upper-cased it is B against A. The 0xFF
// and 0x7F row needs unsigned bytes, and the 0xF7 and 0xFF rows would come out equal if those
// bytes were upper-cased.
const Comparison kComparisons[] = {
    {"abc", "abc", 0, 0},
    {"abc", "ABC", 1, 0},
    {"ScreenSaver", "SCREENSAVER", 1, 0},
    {"\xE9t\xE9", "\xC9T\xC9", 1, 0},
    {"a", "b", -1, -1},
    {"B", "a", -1, 1},
    {"ab", "abc", -1, -1},
    {"", "", 0, 0},
    {"\xFF", "\x7F", 1, 1},
    {"\xF7", "\xD7", 1, 1},
    {"\xFF", "\xDF", 1, 1},
    {"x", "", 1, 1},
};

TEST(Lstrcmp, ComparesByTheTable) {
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Comparison& c : kComparisons) {
        EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.exact) << c.a << " vs " << c.b;
        // Swapping the operands must negate the sign.
        EXPECT_EQ(sign(lstrcmp(c.b, c.a)), -c.exact) << c.b << " vs " << c.a;
        EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.ignoring) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(lstrcmpi(c.b, c.a)), -c.ignoring) << c.b << " vs " << c.a;
    }
}

TEST(Lstrlen, CountsBytesAndNullIsEmpty) {
    EXPECT_EQ(lstrlen("control.ini"), 11);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
}

}  // namespace
