// UTF-8 typed text to Latin-1 and back.
#include "win16/backend/latin1.h"

#include <gtest/gtest.h>

namespace {

using win16::backend::Latin1ToUtf8;
using win16::backend::Utf8ToLatin1;

struct Case {
    const char* utf8;
    const char* latin1;
};

class Utf8ToLatin1Cases : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToLatin1Cases, KeepsWhatLatin1HoldsAndDropsTheRest) {
    EXPECT_EQ(Utf8ToLatin1(GetParam().utf8), GetParam().latin1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToLatin1Cases,
                         testing::Values(Case{"abc", "abc"}, Case{"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},  // été
                                         Case{"\xC3\xBF", "\xFF"},  // ÿ, the last Latin-1 character
                                         Case{"a\xE2\x82\xAC"
                                              "b",
                                              "ab"},  // the euro sign is not Latin-1
                                         Case{"\xF0\x9F\x90\xB1!", "!"},  // nor is a four-byte character
                                         Case{"\xC3", ""},  // truncated
                                         Case{"\xC3x", "x"},  // lead byte without continuation
                                         Case{"\x80\xBFq", "q"},  // stray continuation bytes
                                         Case{"\xC0\x8A", ""},  // over-long newline
                                         Case{"\xE0\x80\xA0", ""}));  // over-long blank

TEST(Latin1ToUtf8, RoundTripsEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
    EXPECT_EQ(Latin1ToUtf8("\xE9"), "\xC3\xA9");
}

}  // namespace
