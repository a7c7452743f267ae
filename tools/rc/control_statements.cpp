// The control statements of a DIALOG and their default styles, as the classic resource compiler sets them.
#include "tools/rc/control_statements.h"

#include <array>

#include "tools/rc/keywords.h"
#include "win16/user/user.h"

namespace rc {

namespace {

// Maps a control keyword to its operand form, window class and default style by a linear search of
// a constant table. The base style here is part of every row, so changing it changes all control
// statements.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The array size must follow the rows: too small does not compile, while too large leaves trailing
// entries with an empty keyword.
constexpr std::array<ControlKeyword, 13> kControlKeywords = {{
    {"LTEXT", ControlForm::Text, "STATIC", kChild | WS_GROUP | SS_LEFT},
    {"RTEXT", ControlForm::Text, "STATIC", kChild | WS_GROUP | SS_RIGHT},
    {"CTEXT", ControlForm::Text, "STATIC", kChild | WS_GROUP | SS_CENTER},
    {"PUSHBUTTON", ControlForm::Text, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"DEFPUSHBUTTON", ControlForm::Text, "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"CHECKBOX", ControlForm::Text, "BUTTON", kChild | WS_TABSTOP | BS_CHECKBOX},
    {"AUTOCHECKBOX", ControlForm::Text, "BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"RADIOBUTTON", ControlForm::Text, "BUTTON", kChild | WS_TABSTOP | BS_RADIOBUTTON},
    {"GROUPBOX", ControlForm::Text, "BUTTON", kChild | BS_GROUPBOX},
    {"EDITTEXT", ControlForm::NoText, "EDIT", kChild | WS_BORDER | WS_TABSTOP | ES_LEFT},
    {"SCROLLBAR", ControlForm::NoText, "SCROLLBAR", kChild | SBS_HORZ},
    {"ICON", ControlForm::Icon, "STATIC", kChild | SS_ICON},
    {"CONTROL", ControlForm::Generic, "", kChild},
}};

}  // namespace

// The whole word must match, so "text" does not find LTEXT. The pointer refers to static storage
// and stays valid for the whole run.
const ControlKeyword* findControlKeyword(std::string_view keyword) {
    for (const ControlKeyword& k : kControlKeywords)
        if (equalsIgnoringCase(k.keyword, keyword)) return &k;
    return nullptr;
}

}  // namespace rc
