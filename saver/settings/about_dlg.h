// CAboutDlg: the About box (template 700): the saver's name, version and icons. It has no buttons; Enter
// (OK), Esc and the system menu's Close end it through the framework's OK and Cancel.
#pragma once

#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParentWnd = nullptr);
    ~CAboutDlg() override;

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
