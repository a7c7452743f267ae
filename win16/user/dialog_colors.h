// The application-wide dialog colours that SetDialogColors stores, for the dialog manager's WM_CTLCOLOR.
// Internal to USER.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::user {

struct DialogColors {
    COLORREF background;
    COLORREF text;
};
// None until the program set them: dialogs then keep the system colours.
std::optional<DialogColors> CurrentDialogColors();

}  // namespace win16::user
