// The control statements of a DIALOG: each keyword's operand form, window class and default style.
#pragma once

#include <cstdint>
#include <string_view>

namespace rc {

enum class ControlForm {
    Text,  // KEYWORD "text", id, x, y, cx, cy [, style]
    NoText,  // KEYWORD id, x, y, cx, cy [, style]
    Icon,  // ICON icon, id, x, y [, cx, cy [, style]]
    Generic,  // CONTROL "text", id, "class", style, x, y, cx, cy
};

struct ControlKeyword {
    std::string_view keyword;
    ControlForm form;
    std::string_view className;  // empty for CONTROL, which names its own
    std::uint32_t defaultStyle;  // the statement's style is ORed in (or cleared with NOT)
};

// The statement for a keyword in any letter case, or null when it is not a control statement.
const ControlKeyword* findControlKeyword(std::string_view keyword);

}  // namespace rc
