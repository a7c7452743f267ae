// The settings dialog's tests: configuration mode run through the frame's dispatch, with the saver's section
// of control.ini as a test writes it.
#pragma once

#include <string>

#include "saver/res/resource.h"
#include "tests/support/saver/app/config_fixture.h"

namespace config_test {

inline std::string LarkoSection(const std::string& delay, const std::string& distance, const std::string& flag) {
    return "[ScreenSaver.Larko]\nMiliSecond=" + delay + "\nDistance=" + distance + "\nPWProtected=" + flag + "\n";
}

class SettingsDialog : public ConfigFixture {
protected:
    // Configuration mode through the frame's dispatch: the settings dialog runs, then the program would end.
    void RunConfiguration() {
        EXPECT_FALSE(app.InitInstance());
        EXPECT_FALSE(session.Backend().Starved()) << "the settings dialog was still open when the script ran out";
    }
    std::string settingDialogCaption() { return Text(Front()); }
    bool Checked() { return IsDlgButtonChecked(Front(), IDC_PASSWORD_CHECK) != 0; }
    static void ExpectCentredAt(HWND hwnd, int x, int y) {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        EXPECT_NEAR((rc.left + rc.right) / 2, x, 1);
        EXPECT_NEAR((rc.top + rc.bottom) / 2, y, 1);
    }
    static void ExpectCentredOnTheScreen(HWND hwnd) {
        ExpectCentredAt(hwnd, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    }
};

}  // namespace config_test
