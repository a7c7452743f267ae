// The system menu's state as the rest of USER sees it. Internal to win16/user: DefDlgProc (and the default
// window procedure) ask before carrying out a system command; a window's state is dropped when it goes.
#pragma once

#include "win16/user/user.h"

namespace win16 {

// FALSE for SC_CLOSE while the window's Close item is greyed or disabled; TRUE for every other command.
bool SystemCommandAllowed(HWND hwnd, WPARAM command);
// Drops the window's system menu (called on WM_NCDESTROY, so that a reused handle starts afresh).
void ForgetSystemMenu(HWND hwnd);

}  // namespace win16
