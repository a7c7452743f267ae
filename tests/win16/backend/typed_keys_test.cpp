// What every keyboard driver types alike: Latin-1 characters, no control characters, and no letter for an
// Alt+letter menu key.
#include "win16/backend/typed_keys.h"

#include <gtest/gtest.h>

namespace {

using win16::backend::IsMenuKeyPress;
using win16::backend::TypedLatin1;

TEST(TypedKeys, TypedCharactersAreLatin1AndControlsTypeNothing) {
    EXPECT_EQ(TypedLatin1('a'), 'a');
    EXPECT_EQ(TypedLatin1(' '), ' ');
    EXPECT_EQ(TypedLatin1(0xA0), 0xA0);  // the no-break space, the first after the C1 controls
    EXPECT_EQ(TypedLatin1(0xE9), 0xE9);  // é
    EXPECT_EQ(TypedLatin1(0xFF), 0xFF);  // ÿ
    for (std::uint32_t none : {0x00u, 0x08u, 0x09u, 0x0Du, 0x1Bu, 0x01u, 0x1Fu, 0x7Fu, 0x80u, 0x9Fu, 0x100u, 0x1E9Eu,
                               0x20ACu, 0xD83Du, 0x1F431u})
        EXPECT_FALSE(TypedLatin1(none)) << std::hex << none;
}

TEST(TypedKeys, AnAltLetterPressIsAMenuKeyAndAltGrTypes) {
    const struct {
        const char* what;
        bool alt;
        std::uint8_t typed;
        std::uint32_t keySymbol;
        bool menuKey;
    } cases[] = {
        {"Alt+f", true, 'f', 'f', true},
        {"Alt+Shift+f types F", true, 'F', 'f', true},
        {"Alt+1", true, '1', '1', true},
        {"f without Alt", false, 'f', 'f', false},
        {"AltGr+q types @ on a German keyboard", true, '@', 'q', false},
        {"AltGr+o types o slash on a Norwegian keyboard", true, 0xF8, 'o', false},
        {"a key beyond ASCII types its own letter with Alt", true, 0xE9, 0xE9, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMenuKeyPress(c.alt, c.typed, c.keySymbol), c.menuKey) << c.what;
}

}  // namespace
