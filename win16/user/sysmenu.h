// The system menu as the rest of USER sees it. Internal to win16/user: DefDlgProc (and the default window
// procedure) ask before carrying out a system command and open the menu; a window's state is dropped when it
// goes.
#pragma once

#include "win16/user/user.h"

namespace win16 {

// FALSE for SC_CLOSE while the window's Close item is greyed or disabled; TRUE for every other command.
bool SystemCommandAllowed(HWND hwnd, WPARAM command);
// Drops the window's system menu (called on WM_NCDESTROY, so that a reused handle starts afresh).
void ForgetSystemMenu(HWND hwnd);

// DefWindowProc's SC_MOUSEMENU (a press on the system-menu box) and SC_KEYMENU with a space (Alt+Space): the
// classic system menu drops below the box, its items greyed as the window's styles and its Close say, and the
// window is sent WM_SYSCOMMAND with the chosen item's command once the menu is gone. A second press on the
// box within the double-click time of the one that opened the menu sends SC_CLOSE, as a double click on the
// box does. Nothing happens for a window without WS_SYSMENU.
void TrackSystemMenu(HWND hwnd, bool fromKeyboard);
// DefWindowProc's SC_MOVE: the arrow keys move a top-level window with a caption 8 pixels a press and the
// mouse drags it, until Enter or a click leaves it there or Esc puts it back.
void MoveWindowFromKeyboard(HWND hwnd);

}  // namespace win16
