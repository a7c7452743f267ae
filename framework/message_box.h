// AfxMessageBox: the framework's message box, captioned with the application's name.
#pragma once

#include "win16/user/user.h"

// Modal; the caption is AfxGetApp()->m_pszAppName. An MB_OK box that names no icon gets the exclamation
// icon. The owner is the main window's last active pop-up, or no window when there is no main window.
// nIDHelp is accepted for the classic argument list; this platform has no help for message boxes.
// Returns MessageBox's answer (IDOK, ...).
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

namespace afx {
// The style AfxMessageBox passes on for nType: the icon rule above.
UINT MessageBoxStyle(UINT nType);
}  // namespace afx
