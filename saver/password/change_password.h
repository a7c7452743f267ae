// The change-password dialog (dialog 2000): sets a first screen-saver password, changes it or clears it, and
// writes the stored form to "control.ini", section "ScreenSaver", key "Password". Run from the settings
// dialog's "&Set Password..." button through a procedure instance that the caller makes and frees. Its state
// (the stored form read at opening, the control handles, whether help was started) is process-wide.
#pragma once

#include "win16/types.h"

// Dialog 2000 and its controls (besides IDOK and IDCANCEL).
namespace change_password {
inline constexpr UINT kDialog = 2000;
inline constexpr int kOldField = 104;
inline constexpr int kNewField = 105;
inline constexpr int kRetypeField = 106;
inline constexpr int kOldLabel = 108;
inline constexpr int kNewLabel = 101;
inline constexpr int kRetypeLabel = 102;
inline constexpr int kHelpButton = 109;
}  // namespace change_password

// Ends with 1 once the new stored form has been written, with 0 on Cancel or Esc. With no stored password it
// opens in the first-password state (old field disabled); otherwise the old password must be typed first.
BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
