// Tests of the resource lookups and LoadString over a script compiled by larko_rc (resource_test.rc).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win16/kernel/kernel.h"
#include "win16/kernel/resource.h"
#include "win16/user/user.h"

namespace {

// Binary mode keeps the bytes as they lie on disk. A file that cannot be opened gives an empty
// vector rather than an error, so a caller has to check for emptiness before comparing.
std::vector<std::uint8_t> dataFileBytes(const std::string& name) {
    std::ifstream in(std::string(LARKO_RC_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// std::span has no operator==, so the bytes are copied into a vector that EXPECT_EQ can compare
// and print.
std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> span) { return {span.begin(), span.end()}; }

// The last row of the table spells out WS_CHILD without WS_VISIBLE, so it cannot use this.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The id is signed, so that the -1 of unnamed controls compares as -1 and not as 65535.
struct ExpectedItem {
    std::int16_t id;
    const char* className;
    const char* text;
    DWORD style;
    std::int16_t x, y, cx, cy;
};

// The rows stand in the order of the dialog's items and are matched by index, not by id, since -1
// occurs more than once. A control added to dialog 600 needs its row at the same place.
const ExpectedItem kSampleItems[] = {
    {1, "BUTTON", "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 9, 50, 14},
    {2, "BUTTON", "Cancel", kChild | WS_TABSTOP | BS_PUSHBUTTON, 129, 27, 50, 14},
    {3, "BUTTON", "Check", kChild | WS_TABSTOP | BS_CHECKBOX, 1, 2, 3, 4},
    {106, "BUTTON", "&Password", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 15, 80, 55, 10},
    {4, "BUTTON", "Radio", kChild | BS_RADIOBUTTON, 1, 2, 3, 4},
    {-1, "BUTTON", "Password option", kChild | BS_GROUPBOX, 9, 65, 167, 33},
    {-1, "STATIC", "Delay (in milisecond):", kChild | WS_GROUP | SS_LEFT, 4, 14, 71, 8},
    {104, "STATIC", "", kChild | WS_GROUP | SS_RIGHT | WS_BORDER, 80, 12, 24, 12},
    {-1, "STATIC", "Line 1\nLine 2", kChild | SS_CENTER, -1, 5, 144, 8},
    {107, "EDIT", "", kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_PASSWORD | ES_AUTOHSCROLL, 75, 45, 80, 12},
    {101, "SCROLLBAR", "", kChild | SBS_VERT, 107, 7, 12, 22},
    {100, "STATIC", "#77", kChild | SS_ICON, 3, 3, 18, 20},
    {108, "STATIC", "named", kChild | SS_ICON, 5, 6, 0, 0},
    {110, "BUTTON", "Generic", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, 1, 2, 3, 4},
};

TEST(FindDialogResource, ResolvesEveryControlStatement) {
    const win16::DialogTemplate* dialog = win16::FindDialogResource(600);
    ASSERT_NE(dialog, nullptr);
    // Fatal on purpose: the loop runs over the dialog's items and indexes kSampleItems with the
    // same number, so a longer dialog would read past the array.
    ASSERT_EQ(dialog->items.size(), std::size(kSampleItems));
    for (std::size_t i = 0; i < dialog->items.size(); ++i) {
        const win16::DialogItemTemplate& item = dialog->items[i];
        const ExpectedItem& want = kSampleItems[i];
        SCOPED_TRACE("item " + std::to_string(i) + " \"" + want.text + "\"");
        EXPECT_EQ(item.id, want.id);
        EXPECT_STREQ(item.className, want.className);
        EXPECT_STREQ(item.text, want.text);
        // The whole style word is compared, so a bit too many fails like a bit missing. The hex
        // output lets the differing bits be read off.
        EXPECT_EQ(item.style, want.style) << std::hex << item.style << " vs " << want.style;
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
    }
}

TEST(FindDialogResource, HeaderCarriesStyleCaptionAndFont) {
    const win16::DialogTemplate* dialog = win16::FindDialogResource(600);
    ASSERT_NE(dialog, nullptr);
    // DS_SETFONT belongs with the font name and size checked below; dialog 500, which has no font,
    // is expected without that bit.
    EXPECT_EQ(dialog->style, DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(dialog->x, 42);
    EXPECT_EQ(dialog->y, 67);
    EXPECT_EQ(dialog->cx, 182);
    EXPECT_EQ(dialog->cy, 103);
    EXPECT_STREQ(dialog->caption, "Sample");
    EXPECT_STREQ(dialog->fontName, "MS Sans Serif");
    EXPECT_EQ(dialog->fontPointSize, 8);
}

TEST(FindDialogResource, DialogWithoutStatementsGetsTheDefaults) {
    const win16::DialogTemplate* dialog = win16::FindDialogResource(500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    // Absent texts must be empty strings and not null: EXPECT_STREQ treats a null pointer as
    // different from "".
    EXPECT_STREQ(dialog->caption, "");
    EXPECT_STREQ(dialog->fontName, "");
    EXPECT_EQ(dialog->fontPointSize, 0);
    EXPECT_TRUE(dialog->items.empty());
}

TEST(FindStringResource, FindsEachIdWrittenOutOfOrderAndAcrossTables) {
    // The octal escape \351 is one byte and \0 ends at the letter e, so the text has a zero byte
    // inside it. It is 23 characters long with its final newline; sizeof less one drops just the
    // closing terminator, where a view made from the bare pointer would stop after 18.
    static constexpr char kEscaped[] = "\ttab \\ \"q\" \"dq\" A\351\0end\n";
    const struct {
        UINT id;
        std::string_view text;
    } cases[] = {
        {10, "first"},
        {15, "second table"},
        {25, ""},
        {30, "last"},
        {20, std::string_view(kEscaped, sizeof kEscaped - 1)},
    };
    for (const auto& c : cases) {
        const std::string_view* text = win16::FindStringResource(c.id);
        // String 25 is empty yet present, so the lookup must return a pointer to an empty view;
        // null is kept for ids that do not exist.
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(*text, c.text) << c.id;
    }
}

TEST(FindResource, MissingIdsGiveNothing) {
    // The ids sit next to existing ones, where a search over sorted tables would slip: 9 and 11
    // around string 10, 31 after string 30, 599 and 601 around dialog 600. 0 and 65535 are the
    // ends of the 16-bit range.
    for (const UINT id : {0, 9, 11, 31, 599, 601, 65535}) {
        EXPECT_EQ(win16::FindStringResource(id), nullptr) << id;
        EXPECT_EQ(win16::FindDialogResource(id), nullptr) << id;
        EXPECT_TRUE(win16::FindBitmapResource(id).empty()) << id;
        EXPECT_TRUE(win16::FindIconResource(id).empty()) << id;
    }
    EXPECT_TRUE(win16::FindIconResource(7).empty());  // a bitmap id is no icon
    EXPECT_TRUE(win16::FindBitmapResource(77).empty());  // nor an icon id a bitmap
}

TEST(FindBinaryResource, CarriesTheFileBytesUnchanged) {
    const std::vector<std::uint8_t> bmp = dataFileBytes("tiny.bmp");
    const std::vector<std::uint8_t> ico = dataFileBytes("tiny.ico");
    // Without these two checks a missing data file would compare equal to a resource that was not
    // found, both being empty.
    ASSERT_FALSE(bmp.empty());
    ASSERT_FALSE(ico.empty());
    EXPECT_EQ(bytesOf(win16::FindBitmapResource(3)), bmp);
    EXPECT_EQ(bytesOf(win16::FindBitmapResource(7)), bmp);
    EXPECT_EQ(bytesOf(win16::FindIconResource(77)), ico);
}

TEST(ModuleResources, TablesAreSortedById) {
    const win16::ResourceTable& table = win16::ModuleResources();
    // Generic because each table has its own element type; an id member is all it needs.
    auto sorted = [](auto span) {
        return std::is_sorted(span.begin(), span.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    };
    EXPECT_TRUE(sorted(table.strings));
    EXPECT_TRUE(sorted(table.dialogs));
    EXPECT_TRUE(sorted(table.bitmaps));
    // Strings 10, 15, 20, 25 and 30, gathered from all the string tables of the script. A string
    // added there changes this count.
    EXPECT_EQ(table.strings.size(), 5u);
}

// String 30 is "last", four characters. A buffer of 4 holds "las" and the terminator and returns
// 3; 5 is the first size that holds it all. The count returned leaves out the terminator.
TEST(LoadString, CopiesAtMostBufferMinusOneAndTerminates) {
    const struct {
        int bufferMax;
        int expectedCount;
        const char* expectedText;
    } cases[] = {{1, 0, ""}, {2, 1, "l"}, {4, 3, "las"}, {5, 4, "last"}, {6, 4, "last"}, {64, 4, "last"}};
    for (const auto& c : cases) {
        char buffer[65];  // one beyond the largest size, to see that nothing is written past it
        // The mark must differ from every character of the string and from the terminator, so that
        // a write at index bufferMax shows. For the largest size, 64, that index is the last
        // element of the array.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(LoadString(HINSTANCE{}, 30, buffer, c.bufferMax), c.expectedCount) << c.bufferMax;
        EXPECT_STREQ(buffer, c.expectedText) << c.bufferMax;
        EXPECT_EQ(buffer[c.bufferMax], '#') << "wrote past the buffer of " << c.bufferMax;
    }
}

TEST(LoadString, MissingStringGivesZeroAndEmptyBuffer) {
    // Filled beforehand so that the test sees the terminator being written, and not a buffer that
    // happened to be empty.
    char buffer[8] = "stale";
    EXPECT_EQ(LoadString(HINSTANCE{}, 11, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// With size 0 there is no room even for a terminator, so nothing may be written, although string
// 30 exists.
TEST(LoadString, ZeroSizedBufferIsLeftAlone) {
    char buffer[4] = "abc";
    EXPECT_EQ(LoadString(HINSTANCE{}, 30, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc");
}

TEST(LoadString, AnyInstanceHandleNamesTheModule) {
    char buffer[16];
    EXPECT_EQ(LoadString(HINSTANCE{0x1234}, 10, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "first");
}

}  // namespace
