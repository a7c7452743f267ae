// Sequences of dead keys and the Compose key, as a compose table of xkbcommon lists them: the locale's, found
// as Wayland clients and Xlib find it (the user's XCOMPOSEFILE or ~/.XCompose first), or one from a text.
#pragma once

#include <cstdint>
#include <string>

struct xkb_compose_state;
struct xkb_compose_table;

namespace win16::backend::xkb {

class Compose {
public:
    Compose() = default;  // no table: every key types alone
    // The sequences of `table`, whose reference it takes (none for null).
    explicit Compose(xkb_compose_table* table);
    ~Compose();
    Compose(Compose&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }
    Compose& operator=(Compose&& other) noexcept;
    Compose(const Compose&) = delete;
    Compose& operator=(const Compose&) = delete;

    // The locale that the environment names for character types: LC_ALL, else LC_CTYPE, else LANG, else "C".
    static const char* EnvironmentLocale();
    // The table of `locale` ("de_DE.UTF-8"). A locale with none that xkbcommon can read (a name it does not
    // know, a legacy 8-bit locale, whose table is not in UTF-8) gets the C locale's, the generic UTF-8 one:
    // dead keys are the keyboard layout's, and work whatever the locale. No table where the X locale data
    // is not installed.
    static Compose OfLocale(const char* locale);
    enum class Step {
        Pass,  // no sequence: the key types as itself
        Pending,  // a sequence goes on; nothing is typed yet
        Composed,  // a sequence is complete: its text is typed instead of the keys'
        Dropped,  // the key ended a sequence that matches none: neither it nor the sequence types
    };
    // Feeds the keysym of a key press; `composed` is the sequence's text (UTF-8) when Composed.
    Step Feed(std::uint32_t keysym, std::string& composed);

private:
    xkb_compose_state* state_ = nullptr;
};

}  // namespace win16::backend::xkb
