// CSettingDlg: the settings dialog (template 600) of configuration mode. It shows the stored delay and step
// distance, changes them with two small up/down scroll bars, switches password protection, opens the
// change-password dialog and the About box, and writes the three settings on OK (nothing on Cancel).
#pragma once

#include "framework/dialog.h"
#include "saver/settings/saver_settings.h"

class CSettingDlg : public CDialog {
public:
    // Template 600 and its controls (besides IDOK and IDCANCEL).
    static constexpr UINT kTemplate = 600;
    static constexpr int kDelayBar = 101;
    static constexpr int kDistanceBar = 102;
    static constexpr int kAboutButton = 103;
    static constexpr int kDelayField = 104;
    static constexpr int kDistanceField = 105;
    static constexpr int kPasswordCheck = 108;
    static constexpr int kSetPasswordButton = 109;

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
