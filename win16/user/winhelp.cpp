// WinHelp without a help viewer: this platform has none, so no help file can be shown.
//
// HELP_CONTEXT (and any other request to show help) answers 0, "help was not started", so that callers show
// their own message; HELP_QUIT answers TRUE, since there is nothing left to close.
#include "win16/user/user.h"

BOOL WinHelp(HWND, LPCSTR, UINT fuCommand, DWORD) { return fuCommand == HELP_QUIT ? TRUE : FALSE; }
