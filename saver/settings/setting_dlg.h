// CSettingDlg: the settings dialog (template 600) of configuration mode. It shows the stored delay and step
// distance, changes them with two small up/down scroll bars, switches password protection, opens the
// change-password dialog and the About box, and writes the three settings on OK (nothing on Cancel).
#pragma once

#include "framework/dialog.h"
#include "saver/res/resource.h"
#include "saver/settings/saver_settings.h"

class CSettingDlg : public CDialog {
public:
    explicit CSettingDlg(CWnd* pParentWnd = nullptr);
    ~CSettingDlg() override;

protected:
    BOOL OnInitDialog() override;
    // Writes the texts of the two number fields and the flag; a failed write is reported and the dialog stays
    // open, so that the user can try again or cancel.
    void OnOK() override;

    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnPasswordClicked();
    void OnSetPassword();
    void OnAbout();

    // Read once when the dialog opens; from then on the only copy until OK writes it.
    SaverSettings m_settings;

    DECLARE_MESSAGE_MAP()
};
