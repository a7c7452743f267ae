// CDialog: modal run, the dialog procedure and the default OK / Cancel.
#include "framework/dialog.h"

#include "framework/app.h"
#include "framework/wnd_proc.h"

// Runs a modal dialog whose messages are handled by a C++ object. DoModal registers the object
// before the window exists, and AfxDlgProc attaches it when a message arrives for a handle that
// has no permanent object. Messages then go through WindowProc, and DefWindowProc flags those that
// the dialog manager should process itself.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BOOL AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
    if (pWnd == nullptr) pWnd = afx::AttachWindowBeingCreated(hDlg);
    if (pWnd == nullptr) return FALSE;
    bool deferred = false;
    const LRESULT result = afxCallWndProc(pWnd, hDlg, message, wParam, lParam, &deferred);
    if (deferred) return FALSE;
    if (message == WM_INITDIALOG) return result != 0 ? TRUE : FALSE;
    // Any other message that was not deferred counts as handled, even when its handler returned 0.
    return TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal() {
    const HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : afx::DefaultOwner();
    afx::SetWindowBeingCreated(this);
    const int result = ::DialogBox(AfxGetInstanceHandle(), m_nIDTemplate, hWndOwner, &AfxDlgProc);
    // If the dialog was never created, the object could otherwise still be waiting to be attached.
    afx::ClearWindowBeingCreated(this);
    Detach();
    return result;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM) {
    if (afx::CurrentMessage* current = afx::CurrentMessageOrNull()) current->deferredToDialog = true;
    // AfxDlgProc tests the flag first, so this value does not reach the dialog manager.
    return 0;
}
