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
    "",
};

const Query kQueries[] = {{"s", "k"}, {"S", "K"}, {"t", "k"},     {"s", "j"}, {"s", "other"},
                          {"s", ""},  {"", "k"},  {" s ", "\tk"}, {"x", "k"}};

std::optional<std::string> wholeText(const std::string& text, const Query& q) {
    const win16::ProfileText whole(text);
    const auto value = whole.FindValue(q.section, q.key);
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

std::optional<std::string> inPieces(const std::string& text, const Query& q, std::size_t pieceSize) {
    win16::ProfileLookup lookup(q.section, q.key);
    for (std::size_t pos = 0; pos < text.size(); pos += pieceSize)
        if (!lookup.Feed(std::string_view(text).substr(pos, pieceSize))) break;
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
