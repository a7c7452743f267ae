// This saver's configuration: the settings dialog, owned by whatever window is active when it starts.
#include "saver/app/larko_app.h"
#include "saver/settings/setting_dlg.h"

void CLarkoApp::Configure() {
    // Null when no window is active: the dialog then has no owner and is centred on the screen.
    CWnd* pActive = CWnd::FromHandle(::GetActiveWindow());
    CSettingDlg dlgSetting(pActive);
    dlgSetting.DoModal();   // OK has written the settings itself; the program ends either way
}
