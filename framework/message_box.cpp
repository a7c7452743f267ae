// AfxMessageBox: caption, icon and owner chosen by the framework.
#include "framework/message_box.h"

#include "framework/app.h"
#include "framework/wnd_proc.h"

// Completes the style and the owner before calling the platform's MessageBox: a bare MB_OK becomes
// MB_OK | MB_ICONEXCLAMATION, while MB_YESNO without an icon passes unchanged.
UINT afx::MessageBoxStyle(UINT nType) {
    if ((nType & MB_ICONMASK) == 0 && (nType & MB_TYPEMASK) == MB_OK) nType |= MB_ICONEXCLAMATION;
    return nType;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    const CWinApp* pApp = AfxGetApp();
    return ::MessageBox(afx::DefaultOwner(), lpszText, pApp != nullptr ? pApp->m_pszAppName : nullptr,
                        afx::MessageBoxStyle(nType));
}
