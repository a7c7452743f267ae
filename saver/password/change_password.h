// The change-password dialog (dialog 2000): sets a first screen-saver password, changes it or clears it, and
// writes the stored form to "control.ini", section "ScreenSaver", key "Password". Run from the settings
// dialog's "&Set Password..." button through a procedure instance that the caller makes and frees. Its state
// (the stored form read at opening, the control handles, whether help was started) is process-wide.
#pragma once

#include "saver/res/resource.h"
#include "win16/types.h"

// Ends with 1 once the new stored form has been written, with 0 on Cancel or Esc. With no stored password it
// opens in the first-password state (old field disabled); otherwise the old password must be typed first.
BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog of module hInstance modally over hWndOwner (may be null) through a procedure instance made
// and freed around it; nothing depends on its outcome, as the dialog writes the password itself.
void RunChangePasswordDialog(HINSTANCE hInstance, HWND hWndOwner);
