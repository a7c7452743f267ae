// The stored password form, checked against vectors worked out by hand from the scramble rules.
#include "saver/password/password_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "win16/kernel/kernel.h"

namespace {

std::string Encoded(std::string text) {
    text.push_back('\0');
    EncodePassword(text.data());
    text.pop_back();
    return text;
}

std::string Scrambled(std::string text) {
    text.push_back('\0');
    ScramblePassword(text.data());
    text.pop_back();
    return text;
}

TEST(ScrambleStep, TakesOnlyStorableResults) {
    struct Case {
        BYTE b;
        int v;
        int replaced;
        BYTE after;
    };
    const Case cases[] = {
        {0x41, 0x01, 1, 0x40},  // 'A' -> '@'
        {0x2A, 0x2A, 0, 0x2A},  // would be 0x00
        {0x21, 0x01, 0, 0x21},  // would be 0x20, the space
        {0x3C, 0x01, 0, 0x3C},  // would be '='
        {0x5A, 0x01, 0, 0x5A},  // would be '['
        {0x5C, 0x01, 0, 0x5C},  // would be ']'
        {0x7E, 0x01, 0, 0x7E},  // would be 0x7F
        {0x90, 0x01, 1, 0x91}, {0x93, 0x01, 1, 0x92},  {0x92, 0x01, 0, 0x92},  // would be 0x93
        {0xA1, 0x01, 1, 0xA0}, {0x41, 0x101, 1, 0x40},  // only the low 8 bits of v count
        {0x41, 0x00, 1, 0x41},  // a zero value leaves a storable byte as it is, and counts as replaced
    };
    for (const Case& c : cases) {
        BYTE b = c.b;
        EXPECT_EQ(ScrambleStep(b, c.v), c.replaced) << std::hex << int(c.b) << " ^ " << c.v;
        EXPECT_EQ(b, c.after) << std::hex << int(c.b) << " ^ " << c.v;
    }
}

TEST(StorablePasswordByte, IsThe189ValuesOfTheSharedForm) {
    int count = 0;
    for (int c = 0; c < 256; ++c) count += IsStorablePasswordByte(static_cast<BYTE>(c)) ? 1 : 0;
    EXPECT_EQ(count, 189);
}

TEST(ScramblePassword, MatchesHandWorkedVectors) {
    struct Case {
        const char* typed;
        std::string stored;
    };
    const Case cases[] = {
        {"", ""},
        // One byte: forward pass only, the length step (1) then the asterisk step.
        {"A", "j"},  // 0x41 ^1 = 0x40, ^0x2A = 0x6A
        {" ", "!"},  // 0x20 ^1 = 0x21; ^0x2A would be 0x0B, skipped
        {"<", "<"},  // ^1 would be '=', ^0x2A would be 0x16: every step skipped
        // Two bytes: forward 0x41 -> 0x43 -> 0x69; 0x42 -> 0x40 -> 0x41 -> (^0x69) 0x28;
        // backward 0x28 -> 0x2A, then ^0x2A would be 0x00, skipped; 0x69 -> 0x6B -> (^0) 0x6B -> (^0x2A) 0x41.
        {"AB", "A*"},
        // Three bytes: forward 0x68, 0x28, 0x6A; backward 0x6A -> 0x43; 0x28 -> 0x2B -> 0x2A -> (^0x43) 0x69;
        // 0x68 -> 0x6B -> 0x6B, then ^0x69 would be 0x02, skipped.
        {"ABC", "kiC"},
    };
    for (const Case& c : cases) EXPECT_EQ(Scrambled(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(EncodePassword, IgnoresLetterCaseAndKeepsTheLength) {
    EXPECT_EQ(Encoded("a"), "j");
    EXPECT_EQ(Encoded("ab"), "A*");
    EXPECT_EQ(Encoded("aB"), Encoded("Ab"));
    EXPECT_EQ(Encoded("secret password"), Encoded("SECRET PASSWORD"));
    EXPECT_EQ(Encoded("\xe9t\xe9"), Encoded("\xc9T\xc9"));  // Latin-1 letters upper-case too
    for (const char* typed : {"x", "xy", "hunter2", "twenty characters!!!"}) {
        EXPECT_EQ(Encoded(typed).size(), std::string(typed).size()) << typed;
    }
}

TEST(ScramblePassword, NeverTouchesTheTerminatorOrWhatLiesBehindIt) {
    // The bytes behind the terminator would change the result if they were read as a neighbour.
    char a[] = {'X', 'Y', 'Z', '\0', 'Q', 'Q'};
    char b[] = {'X', 'Y', 'Z', '\0', '\x01', '\x7F'};
    ScramblePassword(a);
    ScramblePassword(b);
    EXPECT_EQ(std::string(a), std::string(b));
    EXPECT_EQ(a[3], '\0');
    EXPECT_EQ(a[4], 'Q');
    EXPECT_EQ(b[5], '\x7F');
}

TEST(ScramblePassword, ProducesOnlyStorableBytesOrTheUpperCasedOriginal) {
    for (int first = 0x20; first < 0x100; first += 7) {
        for (int second = 0x21; second < 0x100; second += 11) {
            std::string typed{static_cast<char>(first), static_cast<char>(second), 'K'};
            std::string upper = typed;
            upper.push_back('\0');
            AnsiUpper(upper.data());
            upper.pop_back();
            const std::string stored = Encoded(typed);
            ASSERT_EQ(stored.size(), typed.size());
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const BYTE c = static_cast<BYTE>(stored[i]);
                EXPECT_TRUE(IsStorablePasswordByte(c) || stored[i] == upper[i]) << std::hex << first << ' ' << second;
            }
        }
    }
}

}  // namespace
