// The platform's style names, taken from the platform's own header so that the two cannot disagree.
#include "tools/rc/style_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "win16/user/user.h"

namespace rc {

namespace {

// Maps the spelling of a style name to its number, through a constant table that the compiler
// builds from the platform header and a lookup that scans it from the front. Each entry takes its
// text and its value from the same identifier, so a name cannot be paired with another's number.
// Nothing here changes at run time.
struct StyleName {
    std::string_view name;
    std::uint32_t value;
};

// #n takes the argument's spelling, while ::n looks the same identifier up at global scope. The
// names must therefore be constants or enumerators there: a macro that expands to a number would
// leave "::" before a literal, which does not compile.
#define LARKO_RC_NAME(n) \
    StyleName { #n, static_cast < std::uint32_t>(::n) }

// The array's length is deduced from its entries, so a new name needs one line here and nothing
// else. Order does not matter to the result, as the names differ from one another.
constexpr std::array kStyleNames = {
    LARKO_RC_NAME(WS_OVERLAPPED),
    LARKO_RC_NAME(WS_POPUP),
    LARKO_RC_NAME(WS_CHILD),
    LARKO_RC_NAME(WS_MINIMIZE),
    LARKO_RC_NAME(WS_VISIBLE),
    LARKO_RC_NAME(WS_DISABLED),
    LARKO_RC_NAME(WS_CLIPSIBLINGS),
    LARKO_RC_NAME(WS_CLIPCHILDREN),
    LARKO_RC_NAME(WS_MAXIMIZE),
    LARKO_RC_NAME(WS_CAPTION),
    LARKO_RC_NAME(WS_BORDER),
    LARKO_RC_NAME(WS_DLGFRAME),
    LARKO_RC_NAME(WS_VSCROLL),
    LARKO_RC_NAME(WS_HSCROLL),
    LARKO_RC_NAME(WS_SYSMENU),
    LARKO_RC_NAME(WS_THICKFRAME),
    LARKO_RC_NAME(WS_GROUP),
    LARKO_RC_NAME(WS_TABSTOP),
    LARKO_RC_NAME(WS_MINIMIZEBOX),
    LARKO_RC_NAME(WS_MAXIMIZEBOX),

    LARKO_RC_NAME(DS_ABSALIGN),
    LARKO_RC_NAME(DS_SYSMODAL),
    LARKO_RC_NAME(DS_LOCALEDIT),
    LARKO_RC_NAME(DS_SETFONT),
    LARKO_RC_NAME(DS_MODALFRAME),
    LARKO_RC_NAME(DS_NOIDLEMSG),

    LARKO_RC_NAME(BS_PUSHBUTTON),
    LARKO_RC_NAME(BS_DEFPUSHBUTTON),
    LARKO_RC_NAME(BS_CHECKBOX),
    LARKO_RC_NAME(BS_AUTOCHECKBOX),
    LARKO_RC_NAME(BS_RADIOBUTTON),
    LARKO_RC_NAME(BS_3STATE),
    LARKO_RC_NAME(BS_AUTO3STATE),
    LARKO_RC_NAME(BS_GROUPBOX),
    LARKO_RC_NAME(BS_AUTORADIOBUTTON),
    LARKO_RC_NAME(BS_LEFTTEXT),

    LARKO_RC_NAME(SS_LEFT),
    LARKO_RC_NAME(SS_CENTER),
    LARKO_RC_NAME(SS_RIGHT),
    LARKO_RC_NAME(SS_ICON),
    LARKO_RC_NAME(SS_BLACKRECT),
    LARKO_RC_NAME(SS_GRAYRECT),
    LARKO_RC_NAME(SS_WHITERECT),
    LARKO_RC_NAME(SS_BLACKFRAME),
    LARKO_RC_NAME(SS_GRAYFRAME),
    LARKO_RC_NAME(SS_WHITEFRAME),
    LARKO_RC_NAME(SS_SIMPLE),
    LARKO_RC_NAME(SS_LEFTNOWORDWRAP),
    LARKO_RC_NAME(SS_NOPREFIX),

    LARKO_RC_NAME(ES_LEFT),
    LARKO_RC_NAME(ES_CENTER),
    LARKO_RC_NAME(ES_RIGHT),
    LARKO_RC_NAME(ES_MULTILINE),
    LARKO_RC_NAME(ES_UPPERCASE),
    LARKO_RC_NAME(ES_LOWERCASE),
    LARKO_RC_NAME(ES_PASSWORD),
    LARKO_RC_NAME(ES_AUTOVSCROLL),
    LARKO_RC_NAME(ES_AUTOHSCROLL),
    LARKO_RC_NAME(ES_NOHIDESEL),
    LARKO_RC_NAME(ES_OEMCONVERT),
    LARKO_RC_NAME(ES_READONLY),

    LARKO_RC_NAME(SBS_HORZ),
    LARKO_RC_NAME(SBS_VERT),

    LARKO_RC_NAME(IDOK),
    LARKO_RC_NAME(IDCANCEL),
};

#undef LARKO_RC_NAME

}  // namespace

std::optional<std::int64_t> styleValue(const std::string& name) {
    // The comparison is between characters, not pointers, and covers the whole name, so a prefix
    // such as "WS_" finds nothing.
    const auto found =
        std::find_if(kStyleNames.begin(), kStyleNames.end(), [&](const StyleName& s) { return s.name == name; });
    if (found == kStyleNames.end()) return std::nullopt;
    // The value widens from unsigned 32 bits, so one with the top bit set stays positive:
    // 0x80000000 comes back as 2147483648. A name whose value is 0 still gives a filled optional,
    // so callers must test for presence and not for a nonzero number.
    return found->value;
}

}  // namespace rc
