// This saver's configuration: the settings dialog, owned by whatever window is active when it starts; for the
// command line "/a", the change-password dialog alone.
#include "saver/app/larko_app.h"
#include "saver/password/change_password.h"
#include "saver/settings/setting_dlg.h"

namespace {

// "/a" or "-a" (either case), alone or before a blank: the change-password request with which older Windows'
// control panel started a saver. Anything longer ("/about") stays a settings argument.
bool IsChangePasswordCommandLine(LPCSTR line) {
    if (line == nullptr || (line[0] != '/' && line[0] != '-')) return false;
    return (line[1] == 'a' || line[1] == 'A') && (line[2] == '\0' || line[2] == ' ');
}

}  // namespace

void CLarkoApp::Configure() {
    if (IsChangePasswordCommandLine(m_lpCmdLine)) {
        RunChangePasswordDialog(AfxGetInstanceHandle(), ::GetActiveWindow());
        return;
    }
    // Null when no window is active: the dialog then has no owner and is centred on the screen.
    CWnd* pActive = CWnd::FromHandle(::GetActiveWindow());
    CSettingDlg dlgSetting(pActive);
    dlgSetting.DoModal();  // OK has written the settings itself; the program ends either way
}
