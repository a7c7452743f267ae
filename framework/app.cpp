// CWinApp: the current application, the message loop and the dialog colours.
#include "framework/app.h"

#include "framework/wnd.h"

// Tracks the current application through one pointer, which the constructor sets and the free
// accessors read. Run lets OnIdle work while the queue is empty, then waits in GetMessage and
// dispatches what arrives. The last message stays in m_msgCur, where ExitInstance looks for the
// exit code.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {
CWinApp* s_currentApp = nullptr;
}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) { s_currentApp = this; }

CWinApp::~CWinApp() {
    // An object constructed later has already replaced the pointer, and destroying this one must
    // not clear it.
    if (s_currentApp == this) s_currentApp = nullptr;
}

CWinApp* AfxGetApp() { return s_currentApp; }

LPCSTR AfxGetAppName() {
    if (s_currentApp == nullptr) return nullptr;
    return s_currentApp->m_bStarted ? s_currentApp->m_strStartupAppName.c_str() : s_currentApp->m_pszAppName;
}

CWnd* AfxGetMainWnd() { return s_currentApp != nullptr ? s_currentApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() {
    if (s_currentApp != nullptr && s_currentApp->m_hInstance) return s_currentApp->m_hInstance;
    return win16::ProgramInstance();
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::OnIdle(LONG) {
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run() {
    for (LONG idleCount = 0;;) {
        MSG peeked;
        if (!::PeekMessage(&peeked, HWND(), 0, 0, PM_NOREMOVE)) {
            // Idle work repeats only while OnIdle asks for more and no message has arrived; the
            // count passed rises from 0.
            while (OnIdle(idleCount++) && !::PeekMessage(&peeked, HWND(), 0, 0, PM_NOREMOVE)) {}
        }
        if (!::GetMessage(&m_msgCur, HWND(), 0, 0)) break;
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
        idleCount = 0;
    }
    return ExitInstance();
}

// The cast keeps the sign: a wParam of 0xFFFF gives exit code -1.
int CWinApp::ExitInstance() { return m_msgCur.message == WM_QUIT ? static_cast<SHORT>(m_msgCur.wParam) : 0; }

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) { win16::SetDialogColors(clrCtlBk, clrCtlText); }
