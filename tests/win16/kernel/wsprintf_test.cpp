// wsprintf: the conversions, flags and widths the programs use, 16-bit arguments and the 1024-byte limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win16/kernel/kernel.h"

namespace {

// Compares the text wsprintf makes with the expected text, one row for each case. The helper
// format does the call and checks the returned length, so a row only states the result; a separate
// test covers the length limit.
struct Format {
    std::string expected;
    std::string actual;
};

template <class... Args>
std::string format(const char* fmt, Args... args) {
    // Larger than the 1024 bytes wsprintf may fill.
    char buffer[1100];
    const int n = wsprintf(buffer, fmt, args...);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size())) << fmt;
    return buffer;
}

TEST(Wsprintf, FormatsTheClassicConversions) {
    // 40000 does not fit a 16-bit int and prints as 40000 - 65536 = -25536, while the l forms take
    // 32 bits. The sign counts in a zero-padded width (-42 in five places is "-0042"), and "-"
    // overrides "0". An unknown conversion or a lone percent sign at the end is copied as it
    // stands.
    const Format cases[] = {
        {"1", format("%d", 1)},
        {"-5", format("%d", -5)},
        {"0", format("%d", 0)},
        {"-32768", format("%d", -32768)},
        {"-25536", format("%d", 40000)},  // a 16-bit int
        {"65535", format("%u", -1)},
        {"ff", format("%x", 255)},
        {"FFFF", format("%X", -1)},
        {"100000", format("%ld", static_cast<LONG>(100000))},
        {"-2147483648", format("%ld", static_cast<LONG>(-2147483647 - 1))},
        {"4294967295", format("%lu", static_cast<LONG>(-1))},
        {"DEADBEEF", format("%lX", static_cast<LONG>(0xDEADBEEF))},
        {"   42", format("%5d", 42)},
        {"42   |", format("%-5d|", 42)},
        {"00042", format("%05d", 42)},
        {"-0042", format("%05d", -42)},
        {"42   |", format("%-05d|", 42)},
        {"00ff", format("%04x", 255)},
        {"Larko 1.0", format("%s %d.%d", "Larko", 1, 0)},
        {"  ab|", format("%4s|", "ab")},
        {"ab  |", format("%-4s|", "ab")},
        {"x", format("%c", 'x')},
        {" x", format("%2c", 'x')},
        {"100%", format("%d%%", 100)},
        {"(null)", format("%s", static_cast<const char*>(nullptr))},
        {"%q", format("%q")},
        {"end%", format("end%")},
        {"123", format("%d", static_cast<SHORT>(123))},
    };
    for (const Format& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Wsprintf, StopsAt1023CharactersAndTerminates) {
    const std::string big(2000, 'a');
    char buffer[1100];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, "%s%d", big.c_str(), 5), 1023);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'a'));
    // 1023 characters and the terminator fill indexes 0 to 1023, so this is the first byte that
    // must stay untouched.
    EXPECT_EQ(buffer[1024], 'z');
    // Padding from a width falls under the same limit as copied text.
    EXPECT_EQ(wsprintf(buffer, "%2000d", 5), 1023);
}

}  // namespace
