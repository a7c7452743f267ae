// Looking a key up in a text given piece by piece: the answer of the whole-text look-up, however the text is cut.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "win16/kernel/profile_file.h"

namespace {

using namespace std::string_literals;

struct Query {
    const char* section;
    const char* key;
};

// Texts where a cut between two pieces could change the answer: line ends of every kind (a CRLF cut in two),
// the byte-order mark, the first of two sections or keys, a key of the next section, a last line without end.
const std::string kTexts[] = {
    "[s]\nk=v\n",
    "[s]\r\nk=v\r\n\r\n[t]\r\nk=w\r\n",
    "[s]\rj=1\rk=v\r",
    "\xEF\xBB\xBF[s]\nk=v\n",
    "\xEF\xBB\xBF",
    "\xEF\xBB[s]\nk=v\n",
    "[s]\nk=first\nK=second\n[S]\nk=third\nother=1\n",
    "k=before\n[s]\n[t]\nk=v\n",
    "  [ s ]  \n\t k \t=\t v w \t\n; k=comment\n",
    "[s]\nk=v ; note",
    "[s]\nk=ab\0cd\n[t]\0\nk=x\n"s,
    "[s]\n=v\nk=\n[t\nj=2\n",
    "[s]\nk=  ab  cd  \n",
    "[s]\n k\t \t=v\n[ s t ]\nk=w\n",
    "[s]\n[t=u\nk=v\n",
    "[s]\n[t=u]\nk=v\n",
    "[s]\nk=v\0\0\0\0\0\0\0\0\0\0\n[t]\0\0\0\0\0\0\0\0\0\nk=\0\0\0\0\0\0x"s,
    "",
};

const Query kQueries[] = {{"s", "k"}, {"S", "K"}, {"t", "k"},     {"s", "j"},   {"s", "other"}, {"s", ""},
                          {"", "k"},  {"x", "k"}, {" s ", "\tk"}, {"s t", "k"}, {"s", "[t"}};

std::optional<std::string> wholeText(const std::string& text, const Query& q) {
    const win16::ProfileText whole(text);
    const auto value = whole.FindValue(q.section, q.key);
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

// The text given in pieces of pieceSize bytes; with zerosAsCounts, a piece of zero bytes goes as a count, as
// a sparse file's hole does.
std::optional<std::string> inPieces(const std::string& text, const Query& q, std::size_t pieceSize,
                                    std::size_t valueLimit = std::string::npos, bool zerosAsCounts = false) {
    win16::ProfileLookup lookup(q.section, q.key, valueLimit);
    for (std::size_t pos = 0; pos < text.size(); pos += pieceSize) {
        const std::string_view piece = std::string_view(text).substr(pos, pieceSize);
        const bool zeros = zerosAsCounts && piece.find_first_not_of('\0') == std::string_view::npos;
        if (!(zeros ? lookup.FeedZeros(piece.size()) : lookup.Feed(piece))) break;
    }
    return lookup.Finish();
}

TEST(ProfileLookup, GivesTheWholeTextsAnswerHoweverTheTextIsCut) {
    for (const std::string& text : kTexts)
        for (const Query& q : kQueries)
            for (std::size_t pieceSize : {1u, 2u, 3u, 5u, 64u}) {
                EXPECT_EQ(inPieces(text, q, pieceSize), wholeText(text, q))
                    << "[" << q.section << "] " << q.key << " in pieces of " << pieceSize << " of: " << text;
            }
}

// Only the value's first bytes are kept: the answer is the whole text's value cut to them, whatever blanks or
// runs of zeros surround it.
TEST(ProfileLookup, GivesTheValuesFirstBytesWithinItsLimit) {
    for (const std::string& text : kTexts)
        for (const Query& q : kQueries)
            for (std::size_t limit : {0u, 1u, 2u, 3u, 5u})
                for (std::size_t pieceSize : {1u, 4u, 64u}) {
                    std::optional<std::string> expected = wholeText(text, q);
                    if (expected) expected = expected->substr(0, limit);
                    EXPECT_EQ(inPieces(text, q, pieceSize, limit, true), expected)
                        << "[" << q.section << "] " << q.key << " limit " << limit << " in pieces of " << pieceSize
                        << " of: " << text;
                }
}

// A hole of a terabyte, after the settings or in a line of them, is taken as zeros without going through them.
TEST(ProfileLookup, TakesAHoleOfAnySizeAsZeros) {
    win16::ProfileLookup after("s", "k", 20);
    EXPECT_TRUE(after.Feed("[s]\nj=1\n"));
    EXPECT_TRUE(after.FeedZeros(1ull << 40));
    EXPECT_FALSE(after.Feed("\nk=v\n"));
    EXPECT_EQ(after.Finish(), "v");

    win16::ProfileLookup inValue("s", "k", 20);
    EXPECT_TRUE(inValue.Feed("[s]\nk=ab"));
    EXPECT_TRUE(inValue.FeedZeros(1ull << 40));
    EXPECT_EQ(inValue.Finish(), "ab" + std::string(18, '\0'));

    // The next section's header, with a hole in its name, ends the section sought.
    win16::ProfileLookup inHeader("s", "m", 20);
    EXPECT_TRUE(inHeader.Feed("[s]\nk=1\n[t"));
    EXPECT_TRUE(inHeader.FeedZeros(1ull << 40));
    EXPECT_FALSE(inHeader.Feed("]\nm=2\n"));
    EXPECT_EQ(inHeader.Finish(), std::nullopt);
}

TEST(ProfileLookup, StopsTakingTextOnceTheAnswerIsKnown) {
    win16::ProfileLookup found("s", "k");
    EXPECT_TRUE(found.Feed("[s]\nj=1\n"));
    EXPECT_FALSE(found.Feed("k=v\nmore"));
    EXPECT_EQ(found.Finish(), "v");

    // Past the first section of the name, the key can no longer be found.
    win16::ProfileLookup missing("s", "k");
    EXPECT_TRUE(missing.Feed("[s]\nj=1\n"));
    EXPECT_FALSE(missing.Feed("[t]\n"));
    EXPECT_EQ(missing.Finish(), std::nullopt);

    win16::ProfileLookup unnamed("s", " ");
    EXPECT_FALSE(unnamed.Feed("[s]\n =v\n"));
    EXPECT_EQ(unnamed.Finish(), std::nullopt);
}

}  // namespace
