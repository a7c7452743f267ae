// The password prompt (dialog 2001) that a protected saver shows before it may close, and the
// incorrect-password notice (dialog 2002) that the prompt shows over itself after a wrong password.
// Each runs through a procedure instance that its caller makes and frees.
#pragma once

#include "win16/types.h"

// Ends with 1 when the typed password, encoded, matches the stored form; with 0 on Cancel, Esc, WM_CLOSE
// (which the dialog manager turns into Cancel) or a wrong password, after the notice. One attempt per prompt.
BOOL DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the stored password now: the form the prompt compares with when control.ini cannot be read at its OK
// (moved away or made unreadable meanwhile), where the empty default would let an empty password through.
// A read that succeeds later replaces it. The saver window calls it as it starts.
void RememberStoredPassword();

// Ends with 1 on any command (OK, Esc, or WM_CLOSE turned into Cancel).
BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
