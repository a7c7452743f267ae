// The keyboard of the XKB backends: keymaps compiled by xkbcommon from names (a US, a US international and a
// German layout), and one as a virtual keyboard (wtype) sends it, with its symbols on keys of any place; the
// events each key makes, the modifiers they carry, and dead keys with compose tables from a text and from a
// locale's table.
#include "win16/drivers/xkb/keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "win16/backend/virtual_keys.h"

namespace {

using win16::backend::Event;
using win16::backend::kVkNoClassicCode;
using win16::backend::xkb::Compose;
using win16::backend::xkb::Keyboard;
using win16::backend::xkb::KeycodeOfEvdev;
using win16::backend::xkb::Modifiers;

// The text form of a keymap compiled from RMLVO names, as a compositor sends it.
std::string KeymapText(const char* layout, const char* variant = "") {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    std::string text;
    if (keymap) {
        char* s = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        text = s;
        free(s);
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
    return text;
}

// A virtual keyboard's keymap: its only keys, evdev codes 1 and 2 (the places of Esc and 1), type 'S' and
// Return.
const char* const kVirtualKeymap = R"keymap(xkb_keymap {
xkb_keycodes "(unnamed)" {
    minimum = 8;
    maximum = 11;
    <K1> = 9;
    <K2> = 10;
};
xkb_types "(unnamed)" {include "complete"};
xkb_compatibility "(unnamed)" {include "complete"};
xkb_symbols "(unnamed)" {
    key<K1>{[S]};
    key<K2>{[Return]};
};
};
)keymap";

// The modifier masks of a keymap's state, as a compositor's modifiers event carries them.
std::uint32_t Mask(const std::string& keymapText, const char* modifier) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(context, keymapText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    const std::uint32_t mask = 1u << xkb_keymap_mod_get_index(keymap, modifier);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return mask;
}

struct Pressed {
    std::uint16_t vk;
    int text;  // the Text event's character, or -1 for none
    bool shift, ctrl, alt;
};

// The events of pressing the key with evdev code `key`: a KeyDown and at most one Text.
Pressed Press(Keyboard& k, std::uint32_t key) {
    std::deque<Event> events;
    k.Key(KeycodeOfEvdev(key), true, false, 7, 9, events);
    if (events.empty() || events.size() > 2) {
        ADD_FAILURE() << "a press made " << events.size() << " events";
        return {};
    }
    const Event& down = events.front();
    EXPECT_EQ(down.kind, Event::Kind::KeyDown);
    EXPECT_EQ(down.x, 7);
    EXPECT_EQ(down.y, 9);
    Pressed p{down.vk, -1, down.shift, down.ctrl, down.alt};
    if (events.size() == 2) {
        EXPECT_EQ(events[1].kind, Event::Kind::Text);
        p.text = events[1].ch;
    }
    return p;
}

TEST(XkbKeyboard, KeysOfAUsLayoutGiveTheirCodesAndText) {
    Keyboard k;
    const std::string us = KeymapText("us");
    ASSERT_FALSE(us.empty());
    ASSERT_TRUE(k.SetKeymap(us));
    const std::uint32_t shift = Mask(us, XKB_MOD_NAME_SHIFT), ctrl = Mask(us, XKB_MOD_NAME_CTRL),
                        alt = Mask(us, XKB_MOD_NAME_ALT), numLock = Mask(us, "Mod2");
    struct Case {
        const char* what;
        std::uint32_t depressed, locked;
        std::uint32_t key;
        std::uint16_t vk;
        int text;
        std::uint32_t heldByTheKey = 0;  // a modifier key's own, down in its event
    };
    const Case cases[] = {
        {"a", 0, 0, KEY_A, 'A', 'a'},
        {"Shift+a", shift, 0, KEY_A, 'A', 'A'},
        {"Shift+1 is the key 1 typing !", shift, 0, KEY_1, '1', '!'},
        {"Ctrl+a types nothing", ctrl, 0, KEY_A, 'A', -1},
        {"Alt+a types nothing: a menu key", alt, 0, KEY_A, 'A', -1},
        {"Return acts, types nothing", 0, 0, KEY_ENTER, VK_RETURN, -1},
        {"Tab", 0, 0, KEY_TAB, VK_TAB, -1},
        {"Backspace", 0, 0, KEY_BACKSPACE, VK_BACK, -1},
        {"Esc", 0, 0, KEY_ESC, VK_ESCAPE, -1},
        {"space types a blank", 0, 0, KEY_SPACE, VK_SPACE, ' '},
        {"F5", 0, 0, KEY_F5, VK_F1 + 4, -1},
        {"F12", 0, 0, KEY_F12, VK_F12, -1},
        {"left arrow", 0, 0, KEY_LEFT, VK_LEFT, -1},
        {"Delete", 0, 0, KEY_DELETE, VK_DELETE, -1},
        {"left Shift alone", 0, 0, KEY_LEFTSHIFT, VK_SHIFT, -1, shift},
        {"right Alt alone", 0, 0, KEY_RIGHTALT, VK_MENU, -1, alt},
        {"semicolon", 0, 0, KEY_SEMICOLON, VK_OEM_1, ';'},
        {"keypad 7 without Num Lock moves", 0, 0, KEY_KP7, VK_HOME, -1},
        {"keypad 7 with Num Lock is a digit", 0, numLock, KEY_KP7, VK_NUMPAD0 + 7, '7'},
        {"a media key counts as a key", 0, 0, KEY_MUTE, kVkNoClassicCode, -1},
    };
    for (const Case& c : cases) {
        k.SetModifiers({.depressed = c.depressed, .locked = c.locked});
        const Pressed p = Press(k, c.key);
        EXPECT_EQ(p.vk, c.vk) << c.what;
        EXPECT_EQ(p.text, c.text) << c.what;
        const std::uint32_t held = c.depressed | c.heldByTheKey;
        EXPECT_EQ(p.shift, (held & shift) != 0) << c.what;
        EXPECT_EQ(p.ctrl, (held & ctrl) != 0) << c.what;
        EXPECT_EQ(p.alt, (held & alt) != 0) << c.what;
    }
}

TEST(XkbKeyboard, AGermanLayoutNamesItsKeysByWhatTheyPrintAndTypesLatin1) {
    Keyboard k;
    const std::string de = KeymapText("de");
    ASSERT_TRUE(k.SetKeymap(de));
    const std::uint32_t shift = Mask(de, XKB_MOD_NAME_SHIFT), altGr = Mask(de, "Mod5");
    struct Case {
        const char* what;
        std::uint32_t depressed;
        std::uint32_t key;
        std::uint16_t vk;
        int text;
    };
    const Case cases[] = {
        {"the key of US y prints z", 0, KEY_Y, 'Z', 'z'},
        {"the key of US z prints y", 0, KEY_Z, 'Y', 'y'},
        {"Shift+7 is the key 7 typing /", shift, KEY_7, '7', '/'},
        {"o umlaut, by its place", 0, KEY_SEMICOLON, VK_OEM_1, 0xF6},
        {"sharp s", 0, KEY_MINUS, VK_OEM_MINUS, 0xDF},
        {"AltGr+q types @", altGr, KEY_Q, 'Q', '@'},
        {"AltGr+e types the euro sign, beyond Latin-1: nothing", altGr, KEY_E, 'E', -1},
    };
    for (const Case& c : cases) {
        k.SetModifiers({.depressed = c.depressed});
        const Pressed p = Press(k, c.key);
        EXPECT_EQ(p.vk, c.vk) << c.what;
        EXPECT_EQ(p.text, c.text) << c.what;
    }
}

// A virtual keyboard sends a keymap of its own for what it types, and another for the next text: the keys
// then follow the new one, whatever place its keys have.
TEST(XkbKeyboard, AKeymapSentAgainWhileRunningTakesOver) {
    Keyboard k;
    ASSERT_TRUE(k.SetKeymap(KeymapText("us")));
    EXPECT_EQ(Press(k, KEY_ESC).vk, VK_ESCAPE);
    // The compositor's text ends with its terminating zero.
    ASSERT_TRUE(k.SetKeymap({kVirtualKeymap, std::char_traits<char>::length(kVirtualKeymap) + 1}));
    const Pressed s = Press(k, 1);
    EXPECT_EQ(s.vk, 'S') << "the place of Esc types S";
    EXPECT_EQ(s.text, 'S');
    const Pressed ret = Press(k, 2);
    EXPECT_EQ(ret.vk, VK_RETURN) << "the place of 1 is Return";
    EXPECT_EQ(ret.text, -1);
    EXPECT_FALSE(k.SetKeymap("not a keymap")) << "a keymap that does not compile";
    EXPECT_EQ(Press(k, 1).vk, 'S') << "the keymap before stays";
}

TEST(XkbKeyboard, ReleasesRepeatsAndAKeyboardWithoutKeymap) {
    Keyboard none;
    std::deque<Event> events;
    none.Key(KeycodeOfEvdev(KEY_A), true, false, 0, 0, events);
    ASSERT_EQ(events.size(), 1u) << "a key before any keymap still counts as a key";
    EXPECT_EQ(events[0].vk, 'A') << "by its place";

    Keyboard k;
    ASSERT_TRUE(k.SetKeymap(KeymapText("us")));
    events.clear();
    k.Key(KeycodeOfEvdev(KEY_B), false, false, 0, 0, events);
    ASSERT_EQ(events.size(), 1u) << "a release types nothing";
    EXPECT_EQ(events[0].kind, Event::Kind::KeyUp);
    EXPECT_EQ(events[0].vk, 'B');
    events.clear();
    k.Key(KeycodeOfEvdev(KEY_B), true, true, 0, 0, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].repeat);
    EXPECT_EQ(events[1].ch, 'b') << "a repeated key types again";
    EXPECT_TRUE(k.Repeats(KeycodeOfEvdev(KEY_B)));
    EXPECT_FALSE(k.Repeats(KeycodeOfEvdev(KEY_LEFTSHIFT))) << "modifiers do not repeat";
}

// One key pressed and released, with the modifiers that the compositor reports while it is down.
struct Stroke {
    std::uint32_t key;  // evdev code
    std::uint32_t depressed = 0, locked = 0;
};

// The text that typing `strokes` makes.
std::string Typed(Keyboard& k, std::initializer_list<Stroke> strokes) {
    std::string text;
    for (const Stroke& s : strokes) {
        k.SetModifiers({.depressed = s.depressed, .locked = s.locked});
        std::deque<Event> events;
        k.Key(KeycodeOfEvdev(s.key), true, false, 0, 0, events);
        k.Key(KeycodeOfEvdev(s.key), false, false, 0, 0, events);
        for (const Event& e : events)
            if (e.kind == Event::Kind::Text) text.push_back(static_cast<char>(e.ch));
        EXPECT_EQ(events.at(0).kind, Event::Kind::KeyDown) << "every key makes its key events, dead keys too";
        EXPECT_EQ(events.back().kind, Event::Kind::KeyUp);
    }
    k.SetModifiers({});
    return text;
}

// Compose sequences written out, so that the cases do not depend on the machine's tables.
const char* const kComposeText = R"compose(
<dead_acute> <e> : "é" eacute
<dead_acute> <E> : "É" Eacute
<dead_acute> <space> : "´" acute
<dead_acute> <c> : "ć" U0107
<dead_circumflex> <a> : "â" acircumflex
<dead_acute> <dead_acute> : "´" acute
)compose";

Compose ComposeOf(const char* text) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_compose_table* table =
        xkb_compose_table_new_from_buffer(context, text, std::char_traits<char>::length(text), "C",
                                          XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    EXPECT_NE(table, nullptr);
    return Compose(table);
}

TEST(XkbKeyboard, DeadKeysComposeWithTheKeyAfterThem) {
    const std::string de = KeymapText("de"), intl = KeymapText("us", "intl");
    ASSERT_FALSE(intl.empty());
    const std::uint32_t shift = Mask(de, XKB_MOD_NAME_SHIFT), caps = Mask(de, XKB_MOD_NAME_CAPS);
    // On a German keyboard the acute is the key right of sharp s, the circumflex left of 1; on the US
    // international one the acute is the apostrophe.
    const struct {
        const char* what;
        const std::string& keymap;
        std::initializer_list<Stroke> strokes;
        const char* text;
    } cases[] = {
        {"German acute, e", de, {{KEY_EQUAL}, {KEY_E}}, "\xE9"},
        {"German acute, Shift+e", de, {{KEY_EQUAL}, {KEY_E, shift}}, "\xC9"},
        {"German acute, e with Caps Lock", de, {{KEY_EQUAL}, {KEY_E, 0, caps}}, "\xC9"},
        {"German acute, a Shift pressed and let go, Shift+e",
         de,
         {{KEY_EQUAL}, {KEY_LEFTSHIFT}, {KEY_E, shift}},
         "\xC9"},
        {"German circumflex, a", de, {{KEY_GRAVE}, {KEY_A}}, "\xE2"},
        {"German acute alone, then space: the accent itself", de, {{KEY_EQUAL}, {KEY_SPACE}}, "\xB4"},
        {"German acute twice", de, {{KEY_EQUAL}, {KEY_EQUAL}}, "\xB4"},
        {"German acute, c: beyond Latin-1, nothing", de, {{KEY_EQUAL}, {KEY_C}}, ""},
        {"German acute, q: no sequence, neither types", de, {{KEY_EQUAL}, {KEY_Q}}, ""},
        {"and the key after that types again", de, {{KEY_EQUAL}, {KEY_Q}, {KEY_E}}, "e"},
        {"US international apostrophe, e", intl, {{KEY_APOSTROPHE}, {KEY_E}}, "\xE9"},
        {"a password with it", intl, {{KEY_C}, {KEY_A}, {KEY_F}, {KEY_APOSTROPHE}, {KEY_E}}, "caf\xE9"},
        {"a dead key alone types nothing yet", intl, {{KEY_APOSTROPHE}}, ""},
    };
    for (const auto& c : cases) {
        Keyboard k(ComposeOf(kComposeText));
        ASSERT_TRUE(k.SetKeymap(c.keymap));
        EXPECT_EQ(Typed(k, c.strokes), c.text) << c.what;
    }
}

// The compositor sends each keyboard's keymap as it types (a virtual keyboard's for each text it types): a
// dead key on one and a letter on the next still compose.
TEST(XkbKeyboard, ASequenceGoesOnAcrossAKeymapSentBetweenItsKeys) {
    Keyboard k(ComposeOf(kComposeText));
    ASSERT_TRUE(k.SetKeymap(KeymapText("de")));
    EXPECT_EQ(Typed(k, {{KEY_EQUAL}}), "");
    ASSERT_TRUE(k.SetKeymap(KeymapText("us")));
    EXPECT_EQ(Typed(k, {{KEY_E}}), "\xE9");
}

TEST(XkbKeyboard, WithoutAComposeTableDeadKeysTypeNothingAndOtherKeysType) {
    Keyboard k{Compose{}};
    ASSERT_TRUE(k.SetKeymap(KeymapText("de")));
    EXPECT_EQ(Typed(k, {{KEY_EQUAL}, {KEY_E}}), "e");
}

// Caps Lock capitalises the German sharp s to U+1E9E, beyond Latin-1; the classic platform has no capital
// of it and types it as it is.
TEST(XkbKeyboard, CapsLockTypesTheClassicPlatformsCharacters) {
    const std::string de = KeymapText("de");
    const std::uint32_t shift = Mask(de, XKB_MOD_NAME_SHIFT), caps = Mask(de, XKB_MOD_NAME_CAPS);
    const struct {
        const char* what;
        Stroke stroke;
        const char* text;
    } cases[] = {
        {"sharp s with Caps Lock", {KEY_MINUS, 0, caps}, "\xDF"},
        {"Shift+sharp s with Caps Lock is the question mark", {KEY_MINUS, shift, caps}, "?"},
        {"a with Caps Lock", {KEY_A, 0, caps}, "A"},
        {"o umlaut with Caps Lock", {KEY_SEMICOLON, 0, caps}, "\xD6"},
        {"Shift+a with Caps Lock", {KEY_A, shift, caps}, "a"},
    };
    Keyboard k{Compose{}};
    ASSERT_TRUE(k.SetKeymap(de));
    for (const auto& c : cases) EXPECT_EQ(Typed(k, {c.stroke}), c.text) << c.what;
}

// The compositor sends the modifiers after the key: the key's own events must already say that a released
// modifier is up, or USER holds it down for the click that follows (a Shift+click extends a selection).
TEST(XkbKeyboard, AReleasedModifierIsUpInItsOwnEventBeforeTheCompositorSaysSo) {
    const std::string us = KeymapText("us");
    const struct {
        std::uint32_t key;
        const char* name;
        bool Event::*flag;
    } modifiers[] = {
        {KEY_LEFTSHIFT, XKB_MOD_NAME_SHIFT, &Event::shift}, {KEY_RIGHTSHIFT, XKB_MOD_NAME_SHIFT, &Event::shift},
        {KEY_LEFTCTRL, XKB_MOD_NAME_CTRL, &Event::ctrl},    {KEY_RIGHTCTRL, XKB_MOD_NAME_CTRL, &Event::ctrl},
        {KEY_LEFTALT, XKB_MOD_NAME_ALT, &Event::alt},
    };
    for (const auto& m : modifiers) {
        Keyboard k{Compose{}};
        ASSERT_TRUE(k.SetKeymap(us));
        const auto key = [&k](std::uint32_t code, bool down) {
            std::deque<Event> events;
            k.Key(KeycodeOfEvdev(code), down, false, 0, 0, events);
            return events;
        };
        EXPECT_TRUE(key(m.key, true).at(0).*m.flag) << "pressed, it is down: " << m.name;
        k.SetModifiers({.depressed = Mask(us, m.name)});
        EXPECT_TRUE(key(KEY_A, true).at(0).*m.flag) << m.name;
        key(KEY_A, false);
        EXPECT_FALSE(key(m.key, false).at(0).*m.flag) << "released, it is up at once: " << m.name;
        const std::deque<Event> next = key(KEY_B, true);
        EXPECT_FALSE(next.at(0).*m.flag) << m.name;
        ASSERT_EQ(next.size(), 2u) << m.name;
        EXPECT_EQ(next[1].ch, 'b') << "the next key types its own letter: " << m.name;
    }
}

// A modifier held as the focus goes to another window is let go there; held again on the way back (Alt+Tab,
// Shift+click), its release here must still be a release. One held as the focus moves between windows of ours
// is let go in the second.
TEST(XkbKeyboard, AModifierLetGoElsewhereIsUpWhenLetGoHereLater) {
    const std::string us = KeymapText("us");
    const std::uint32_t shift = Mask(us, XKB_MOD_NAME_SHIFT), caps = Mask(us, XKB_MOD_NAME_CAPS);
    Keyboard k{Compose{}};
    ASSERT_TRUE(k.SetKeymap(us));
    std::deque<Event> events;
    k.Key(KeycodeOfEvdev(KEY_LEFTSHIFT), true, false, 0, 0, events);
    k.SetModifiers({.depressed = shift, .locked = caps});
    k.Leave();  // its release goes to the other window
    EXPECT_EQ(Typed(k, {{KEY_A, 0, caps}}), "A") << "the server's state stays, Caps Lock included";
    k.SetModifiers({.locked = caps});  // the server's state as the focus comes back
    k.Key(KeycodeOfEvdev(KEY_LEFTSHIFT), true, false, 0, 0, events);
    k.SetModifiers({.depressed = shift, .locked = caps});
    events.clear();
    k.Key(KeycodeOfEvdev(KEY_LEFTSHIFT), false, false, 0, 0, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].shift) << "released, it is up at once";

    // Held as the focus moves from one window of ours to another: the new one's enter lists it.
    k.Key(KeycodeOfEvdev(KEY_LEFTSHIFT), true, false, 0, 0, events);
    k.SetModifiers({.depressed = shift});
    k.Leave();
    k.Hold(KeycodeOfEvdev(KEY_LEFTSHIFT));
    k.SetModifiers({.depressed = shift});
    events.clear();
    k.Key(KeycodeOfEvdev(KEY_LEFTSHIFT), false, false, 0, 0, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].shift) << "a key held across the move, released after it";
}

// The environment's variables as a test sets them, and as they were again after it.
class Environment : public testing::Test {
protected:
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* was = std::getenv(name);
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // No user's own table in the way: the system's tables alone (the X locale data).
    void SystemTablesOnly() {
        Set("XCOMPOSEFILE", nullptr);
        Set("XLOCALEDIR", nullptr);
        Set("HOME", "/nonexistent");
        Set("XDG_CONFIG_HOME", "/nonexistent");
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

using ComposeOfTheLocale = Environment;

TEST_F(ComposeOfTheLocale, TheLocaleIsTheOneNamedForCharacterTypes) {
    const struct {
        const char *all, *ctype, *lang, *locale;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"},
        {nullptr, "fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8"},
        {"", "", "en_GB.UTF-8", "en_GB.UTF-8"},
        {nullptr, nullptr, nullptr, "C"},
        {"", "", "", "C"},
    };
    for (const auto& c : cases) {
        Set("LC_ALL", c.all);
        Set("LC_CTYPE", c.ctype);
        Set("LANG", c.lang);
        EXPECT_STREQ(Compose::EnvironmentLocale(), c.locale);
    }
}

// The tables of the X locale data (libx11-data), as a user's session finds them: a German UTF-8 locale's, and
// for locales whose table xkbcommon cannot read (a legacy 8-bit one, a name nobody knows) the generic one.
TEST_F(ComposeOfTheLocale, DeadKeysComposeWithTheSystemsTables) {
    SystemTablesOnly();
    const std::string intl = KeymapText("us", "intl");
    const std::uint32_t shift = Mask(intl, XKB_MOD_NAME_SHIFT);
    for (const char* locale : {"de_DE.UTF-8", "C.UTF-8", "de_DE", "en_US.ISO8859-1", "xx_YY.UTF-8", "C"}) {
        Keyboard k(Compose::OfLocale(locale));
        ASSERT_TRUE(k.SetKeymap(intl));
        EXPECT_EQ(Typed(k, {{KEY_APOSTROPHE}, {KEY_E}}), "\xE9") << locale << " (is libx11-data installed?)";
        EXPECT_EQ(Typed(k, {{KEY_APOSTROPHE}, {KEY_SPACE}}), "'") << locale;
        EXPECT_EQ(Typed(k, {{KEY_APOSTROPHE, shift}, {KEY_O}}), "\xF6") << "the diaeresis: " << locale;
        EXPECT_EQ(Typed(k, {{KEY_LEFTBRACE}, {KEY_A}}), "[a") << "keys that are not dead: " << locale;
    }
}

// The default keyboard takes the environment's locale.
TEST_F(ComposeOfTheLocale, TheKeyboardUsesTheEnvironmentsLocale) {
    SystemTablesOnly();
    Set("LC_ALL", nullptr);
    Set("LC_CTYPE", "de_DE.UTF-8");
    Keyboard k;
    ASSERT_TRUE(k.SetKeymap(KeymapText("de")));
    EXPECT_EQ(Typed(k, {{KEY_EQUAL}, {KEY_E}}), "\xE9");
}

}  // namespace
