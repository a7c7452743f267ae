// AfxWinMain: the framework's start-up sequence on the application object.
#include <filesystem>

#include "framework/app.h"
#include "framework/cstring.h"
#include "win16/kernel/kernel.h"

namespace {

// The running executable's file name without directory and extension ("larko" for /usr/bin/larko).
std::string ExecutableBaseName(HINSTANCE hInstance) {
    char path[1024];
    // On failure path holds nothing usable, so the name stays empty.
    if (GetModuleFileName(hInstance, path, sizeof path) == 0) return {};
    return std::filesystem::path(path).stem().string();
}

}  // namespace

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return -1;

    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;

    pApp->m_strExeName = ExecutableBaseName(hInstance);
    // This points into m_strExeName's own storage, so the string must be filled first and left
    // unchanged afterwards.
    pApp->m_pszExeName = pApp->m_strExeName.c_str();
    if (pApp->m_pszAppName == nullptr) {
        CString title;
        // The chosen text is copied into the member before title goes out of scope, so
        // m_pszAppName never points at a destroyed string.
        pApp->m_strDerivedAppName =
            title.LoadString(AFX_IDS_APP_TITLE) ? static_cast<LPCSTR>(title) : pApp->m_pszExeName;
        pApp->m_pszAppName = pApp->m_strDerivedAppName.c_str();
    }
    // m_pszAppName is non-null by now, which this copy needs. It precedes m_bStarted because
    // AfxGetAppName switches to the copy once that flag is set.
    pApp->m_strStartupAppName = pApp->m_pszAppName;
    pApp->m_bStarted = true;

    if (!hPrevInstance && !pApp->InitApplication()) return pApp->ExitInstance();
    if (!pApp->InitInstance()) return pApp->ExitInstance();
    return pApp->Run();
}
