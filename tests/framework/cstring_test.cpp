// Tests of CString: loading from the string table, copying, comparing and the buffer protocol.
#include "framework/cstring.h"

#include <gtest/gtest.h>

#include <cstring>

// LoadString must overwrite what the string held. The string starts as "previous", so the rows for
// 102 and 999 fail if a load without text leaves the old value behind.
TEST(CString, LoadStringTakesTheTextOfTheResource) {
    struct Case {
        UINT id;
        BOOL loaded;
        const char* text;
    };
    const Case cases[] = {
        {100, TRUE, "ScreenSaver.Larko"},
        {101, TRUE, "A"},
        {102, FALSE, ""},  // an empty string loads as nothing
        {999, FALSE, ""},  // a missing string leaves the string empty
    };
    for (const Case& c : cases) {
        CString s("previous");
        EXPECT_EQ(s.LoadString(c.id), c.loaded) << c.id;
        EXPECT_STREQ(static_cast<LPCSTR>(s), c.text) << c.id;
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.text))) << c.id;
    }
}

TEST(CString, LoadStringIsNotCutAtTheFirstBufferSize) {
    CString s;
    ASSERT_TRUE(s.LoadString(103));
    EXPECT_EQ(s.GetLength(), 280);  // string 103 is 28 times the ten digits, longer than a 256-byte buffer
    // The resource repeats ten digits 28 times, so the last index is 279, and 279 % 10 = 9 lands
    // on the digit '9'.
    EXPECT_EQ(s.GetAt(279), '9');
}

TEST(CString, CopiesAreIndependent) {
    CString a("first");
    CString b(a);
    CString c;
    c = a;
    a = "changed";
    EXPECT_EQ(b, "first");
    EXPECT_EQ(c, "first");
    EXPECT_EQ(a, "changed");
    // The cast makes the argument a typed null pointer, which picks the constructor taking text. A
    // null pointer gives an empty string.
    CString fromNull(static_cast<LPCSTR>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(CString, ComparesByTextWithOrWithoutCase) {
    const CString s("Password");
    EXPECT_TRUE(s == "Password");
    EXPECT_TRUE(s != "password");
    EXPECT_TRUE(s == CString("Password"));
    EXPECT_EQ(s.CompareNoCase("PASSWORD"), 0);
    // The sign comes from the first differing character: 'P' is below 'Q'. "Pass" is a prefix of
    // "Password", so the longer text compares greater.
    EXPECT_LT(s.Compare("Q"), 0);
    EXPECT_GT(s.Compare("Pass"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CString, GetBufferAndReleaseBufferSetTheText) {
    CString s("ab");
    char* buffer = s.GetBuffer(10);
    EXPECT_STREQ(buffer, "ab");
    std::strcpy(buffer, "written");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written");
    EXPECT_EQ(s.GetLength(), 7);

    // The size passed to GetBuffer leaves out the terminator. ReleaseBuffer(2) then sets the
    // length outright, cutting "xyz" to "xy", while the call without an argument measures up to
    // the terminator.
    std::strcpy(s.GetBuffer(3), "xyz");
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "xy");
}

TEST(CString, IsEmptyAndEmpty) {
    CString s("x");
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(static_cast<LPCSTR>(s), "");
}
