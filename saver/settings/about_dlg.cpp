// The About box.
#include "saver/settings/about_dlg.h"

#include "saver/res/resource.h"

// The message map adds no handlers; the box only centres itself after the base class's
// initialisation.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CDialog(IDD_ABOUT, pParentWnd) {}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}
