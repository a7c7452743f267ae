// CDialog: a modal dialog box from a template, run by the platform's dialog manager with the framework's
// dialog procedure, so that the object's message map handles its messages.
#pragma once

#include "framework/wnd.h"

// The dialog procedure of every framework dialog: binds the object on the dialog's first message and
// routes the messages through its map. It answers FALSE (the dialog manager's default processing) for what
// the map does not handle or what a handler passed on with Default(); for WM_INITDIALOG it answers
// OnInitDialog's result.
BOOL AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally and returns its end code (-1 when it cannot be made). The owner is the
    // parent given at construction, else the main window's last active pop-up, else none.
    virtual int DoModal();
    void EndDialog(int nResult);

protected:
    // TRUE: the dialog manager gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();  // ends the dialog with IDOK
    virtual void OnCancel();  // ends the dialog with IDCANCEL

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Default() in a dialog leaves the message to the dialog manager (the dialog procedure answers FALSE),
    // which processes it after the handler has returned.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()
};
