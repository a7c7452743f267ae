// The screen-saver application frame: start-up, the string table, the mode dispatch.
#include "saver/app/fx_app.h"

#include "framework/exceptions.h"
#include "saver/app/saver_strings.h"
#include "saver/res/resource.h"
#include "saver/saverwnd/fx_wnd.h"
#include "win16/kernel/kernel.h"

// Carries start-up through InitInstance: strings first, then the two start hooks, then RunSaver or
// Configure, each a virtual step that a derived class can replace. RunSaver builds its window from
// m_pSaverWndClass, which a derived constructor may change, and stores it in m_pMainWnd only once
// it is created and shown. That pointer alone decides what InitInstance returns.
BEGIN_MESSAGE_MAP(CFxApp, CWinApp)
END_MESSAGE_MAP()

CFxApp::CFxApp(LPCSTR lpszAppName) : CWinApp(lpszAppName), m_pSaverWndClass(RUNTIME_CLASS(CFxWnd)) {}

CFxApp::~CFxApp() = default;

BOOL CFxApp::InitInstance() {
    if (m_hPrevInstance) return FALSE;  // another instance runs: end silently, whatever the mode

    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    // Must precede the dispatch: the saver window takes its title from m_pszAppName, which is set
    // there.
    LoadAppStrings();

    // If CanStart refuses, PrepareStart is not called; if either refuses, neither mode runs.
    if (CanStart() && PrepareStart()) {
        if (IsSaverCommandLine()) {
            RunSaver();
        } else {
            Configure();
        }
    }
    // Configure here leaves no main window, so the settings path returns FALSE, as does a failed
    // RunSaver.
    return m_pMainWnd != nullptr ? TRUE : FALSE;
}

// The cast is unchecked, so the application object must derive from CFxApp.
CFxApp& FrameApp() { return *static_cast<CFxApp*>(AfxGetApp()); }

BOOL CFxApp::IsSaverCommandLine() {
    const char* line = m_lpCmdLine ? m_lpCmdLine : "";
    // For "/s" the second character decides. An empty line or a lone "-" yields the terminating
    // zero, hence FALSE, and so does a leading space.
    char deciding = line[0];
    if (deciding == '-' || deciding == '/') deciding = line[1];
    return (deciding == 's' || deciding == 'S') ? TRUE : FALSE;
}

BOOL CFxApp::CanStart() { return TRUE; }

BOOL CFxApp::PrepareStart() { return TRUE; }

void CFxApp::ReservedHook() {}

void CFxApp::RunSaver() {
    // Declared outside the TRY block so that the handler can delete it; while still null, the
    // delete does nothing.
    CFxWnd* pWnd = nullptr;
    TRY {
        if (!CFxWnd::RegisterSaverClass()) return;
        pWnd = static_cast<CFxWnd*>(m_pSaverWndClass->CreateObject());
        if (!pWnd) return;
        if (!pWnd->CreateSaverWindow()) {
            delete pWnd;
            return;
        }
        ::ShowWindow(pWnd->m_hWnd, m_nCmdShow);
        ::UpdateWindow(pWnd->m_hWnd);
        m_pMainWnd = pWnd;
    }
    CATCH_ALL(e) {
        delete pWnd;  // the object made before the failure; it never became the main window
        AfxMessageBox("Unable to create screen saver", MB_OK);
    }
    END_CATCH_ALL
}

void CFxApp::Configure() { AfxMessageBox("Do config", MB_OK); }

void CFxApp::LoadAppStrings() {
    m_strPWProtectedKey.LoadString(IDS_PWPROTECTED_KEY);
    m_strIniFile.LoadString(IDS_INI_FILE);
    m_strPasswordSection.LoadString(IDS_PASSWORD_SECTION);
    m_strPasswordKey.LoadString(IDS_PASSWORD_KEY);
    m_strMismatchText.LoadString(IDS_MISMATCH_TEXT);
    m_strChangePasswordCaption.LoadString(IDS_CHANGE_PASSWORD_CAPTION);
    m_strOldPasswordText.LoadString(IDS_OLD_PASSWORD_TEXT);
    m_strHelpFile.LoadString(IDS_HELP_FILE);
    m_strHelpMemoryText.LoadString(IDS_HELP_MEMORY_TEXT);
    m_strSaverSection.LoadString(IDS_SAVER_SECTION);

    // From here on the framework's message boxes carry the section name as their caption.
    m_pszAppName = m_strSaverSection;

    // The sizeof bounds work because saver_strings.h declares these as arrays with their sizes; a
    // longer string is cut to fit.
    const HINSTANCE instance = AfxGetInstanceHandle();
    LoadString(instance, IDS_INI_FILE, szIniFile, sizeof szIniFile);
    LoadString(instance, IDS_PASSWORD_SECTION, szPasswordSection, sizeof szPasswordSection);
    LoadString(instance, IDS_PASSWORD_KEY, szPasswordKey, sizeof szPasswordKey);
    LoadString(instance, IDS_MISMATCH_TEXT, szMismatchText, sizeof szMismatchText);
    LoadString(instance, IDS_CHANGE_PASSWORD_CAPTION, szChangePasswordCaption, sizeof szChangePasswordCaption);
    LoadString(instance, IDS_OLD_PASSWORD_TEXT, szOldPasswordText, sizeof szOldPasswordText);
    LoadString(instance, IDS_HELP_FILE, szHelpFile, sizeof szHelpFile);
    LoadString(instance, IDS_HELP_MEMORY_TEXT, szHelpMemoryText, sizeof szHelpMemoryText);
}
