// The application-wide dialog colours (the framework's SetDialogBkColor), kept for the dialog manager.
#include "win16/user/dialog_colors.h"
#include "win16/user/user.h"

namespace {
std::optional<win16::user::DialogColors> colours;
}

void win16::SetDialogColors(COLORREF background, COLORREF text) { colours = user::DialogColors{background, text}; }

std::optional<win16::user::DialogColors> win16::user::CurrentDialogColors() { return colours; }
