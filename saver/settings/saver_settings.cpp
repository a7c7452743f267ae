// Reading and writing the saver's section of "control.ini".
#include "saver/settings/saver_settings.h"

#include "saver/app/fx_app.h"
#include "win16/kernel/kernel.h"

namespace {

// Both directions share these two key names, while the file, section and flag key are taken from
// the application object on each call. The spelling is part of the stored format: with another
// one, values already in the file would no longer be found and the defaults would apply.
constexpr LPCSTR kDelayKey = "MiliSecond";
constexpr LPCSTR kDistanceKey = "Distance";

}  // namespace

void ReadSaverSettings(SHORT& delay, SHORT& distance, SHORT& pwProtected) {
    const CFxApp& app = FrameApp();
    delay = GetPrivateProfileInt(app.m_strSaverSection, kDelayKey, kDefaultDelay, app.m_strIniFile);
    distance = GetPrivateProfileInt(app.m_strSaverSection, kDistanceKey, kDefaultDistance, app.m_strIniFile);
    pwProtected =
        GetPrivateProfileInt(app.m_strSaverSection, app.m_strPWProtectedKey, kDefaultPWProtected, app.m_strIniFile);
}

BOOL WriteSaverSettings(LPCSTR delayText, LPCSTR distanceText, SHORT pwProtected) {
    const CFxApp& app = FrameApp();
    // The longest 16-bit value, "-32768", takes six characters and the terminator, so eight are
    // enough.
    char flagText[8];
    wsprintf(flagText, "%d", static_cast<int>(pwProtected));
    const BOOL delayKept = WritePrivateProfileString(app.m_strSaverSection, kDelayKey, delayText, app.m_strIniFile);
    const BOOL distanceKept =
        WritePrivateProfileString(app.m_strSaverSection, kDistanceKey, distanceText, app.m_strIniFile);
    const BOOL flagKept =
        WritePrivateProfileString(app.m_strSaverSection, app.m_strPWProtectedKey, flagText, app.m_strIniFile);
    return (delayKept && distanceKept && flagKept) ? TRUE : FALSE;
}
