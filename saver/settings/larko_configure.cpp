// This saver's configuration: the settings dialog, owned by whatever window is active when it starts. Every
// command line but the saver switch comes here, older Windows' change-password request "/a" too: the dialog's
// "&Set Password..." is where the password is changed.
#include "saver/app/larko_app.h"
#include "saver/settings/setting_dlg.h"

void CLarkoApp::Configure() {
    // Null when no window is active: the dialog then has no owner and is centred on the screen.
    CWnd* pActive = CWnd::FromHandle(::GetActiveWindow());
    CSettingDlg dlgSetting(pActive);
    dlgSetting.DoModal();  // OK has written the settings itself; the program ends either way
}
