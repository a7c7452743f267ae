// The settings dialog: number fields driven by their scroll bars, the password option, and OK's write.
#include "saver/settings/setting_dlg.h"

#include "framework/app.h"
#include "saver/password/change_password.h"
#include "saver/settings/about_dlg.h"
#include "win16/kernel/kernel.h"

namespace {

constexpr int kDelayMin = 10;
constexpr int kDelayMax = 200;
constexpr int kDelayStep = 10;
constexpr int kDistanceMin = 1;
constexpr int kDistanceMax = 20;
constexpr int kDistanceStep = 1;

// Room for 9 characters and the terminator: more than any 16-bit signed decimal needs.
constexpr int kNumberTextSize = 10;

constexpr LPCSTR kCaption = "Setting";
constexpr LPCSTR kWriteFailedText =
    "The settings could not be saved in control.ini.\n\n"
    "Check that the file and its folder can be written, then try again.";

}  // namespace

BEGIN_MESSAGE_MAP(CSettingDlg, CDialog)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_SET_PASSWORD_BUTTON, OnSetPassword)
    ON_BN_CLICKED(IDC_PASSWORD_CHECK, OnPasswordClicked)
    ON_BN_CLICKED(IDC_ABOUT_BUTTON, OnAbout)
END_MESSAGE_MAP()

CSettingDlg::CSettingDlg(CWnd* pParentWnd) : CDialog(IDD_SETTING, pParentWnd) {}

CSettingDlg::~CSettingDlg() = default;

BOOL CSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    ReadSaverSettings(m_settings.delay, m_settings.distance, m_settings.pwProtected);

    // Shown as stored, even outside the bars' ranges: only working a bar brings its value into range.
    ::SetDlgItemInt(m_hWnd, IDC_DISTANCE_FIELD, static_cast<UINT>(m_settings.distance), TRUE);
    ::SetDlgItemInt(m_hWnd, IDC_DELAY_FIELD, static_cast<UINT>(m_settings.delay), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SET_PASSWORD_BUTTON), m_settings.pwProtected != 0 ? TRUE : FALSE);
    ::CheckDlgButton(m_hWnd, IDC_PASSWORD_CHECK, static_cast<UINT>(m_settings.pwProtected));

    const HWND hDelayBar = ::GetDlgItem(m_hWnd, IDC_DELAY_BAR);
    ::SetScrollRange(hDelayBar, SB_CTL, kDelayMin, kDelayMax, FALSE);
    ::SetScrollPos(hDelayBar, SB_CTL, m_settings.delay, FALSE);
    const HWND hDistanceBar = ::GetDlgItem(m_hWnd, IDC_DISTANCE_BAR);
    ::SetScrollRange(hDistanceBar, SB_CTL, kDistanceMin, kDistanceMax, FALSE);
    ::SetScrollPos(hDistanceBar, SB_CTL, m_settings.distance, FALSE);
    return TRUE;
}

void CSettingDlg::OnVScroll(UINT nSBCode, UINT /*nPos*/, CWnd* pScrollBar) {
    const bool isDelay = pScrollBar != nullptr && ::GetDlgCtrlID(pScrollBar->m_hWnd) == IDC_DELAY_BAR;
    SHORT& value = isDelay ? m_settings.delay : m_settings.distance;
    const int step = isDelay ? kDelayStep : kDistanceStep;
    const int field = isDelay ? IDC_DELAY_FIELD : IDC_DISTANCE_FIELD;
    const HWND hBar = ::GetDlgItem(m_hWnd, isDelay ? IDC_DELAY_BAR : IDC_DISTANCE_BAR);

    // Only the arrows change the value; dragging the thumb or paging puts the thumb back at the value.
    if (nSBCode == SB_LINEUP) {
        value = static_cast<SHORT>(value + step);
    } else if (nSBCode == SB_LINEDOWN) {
        value = static_cast<SHORT>(value - step);
    }
    // The bar keeps its position within its range, so reading it back clamps the value.
    ::SetScrollPos(hBar, SB_CTL, value, TRUE);
    value = static_cast<SHORT>(::GetScrollPos(hBar, SB_CTL));
    ::SetDlgItemInt(m_hWnd, field, static_cast<UINT>(value), TRUE);
}

void CSettingDlg::OnPasswordClicked() {
    // The automatic check box has already toggled its own mark.
    m_settings.pwProtected = static_cast<SHORT>(m_settings.pwProtected ^ 1);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SET_PASSWORD_BUTTON), m_settings.pwProtected != 0 ? TRUE : FALSE);
}

void CSettingDlg::OnSetPassword() { RunChangePasswordDialog(AfxGetInstanceHandle(), m_hWnd); }

void CSettingDlg::OnAbout() {
    // No parent: in configuration mode there is no main window, so the About box is unowned.
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CSettingDlg::OnOK() {
    char szDelay[kNumberTextSize];
    char szDistance[kNumberTextSize];
    ::GetDlgItemText(m_hWnd, IDC_DELAY_FIELD, szDelay, sizeof szDelay);
    ::GetDlgItemText(m_hWnd, IDC_DISTANCE_FIELD, szDistance, sizeof szDistance);
    if (!WriteSaverSettings(szDelay, szDistance, m_settings.pwProtected)) {
        ::MessageBox(m_hWnd, kWriteFailedText, kCaption, MB_ICONSTOP | MB_OK);
        return;
    }
    CDialog::OnOK();
}
