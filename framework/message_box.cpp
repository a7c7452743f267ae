// AfxMessageBox: caption, icon and owner chosen by the framework.
#include "framework/message_box.h"

#include "framework/app.h"
#include "framework/wnd_proc.h"

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0 && (nType & MB_TYPEMASK) == MB_OK) nType |= MB_ICONEXCLAMATION;
    const CWinApp* pApp = AfxGetApp();
    return ::MessageBox(afx::DefaultOwner(), lpszText, pApp != nullptr ? pApp->m_pszAppName : nullptr, nType);
}
