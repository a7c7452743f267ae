// The saver window frame: input ends the saver through the password gate; the saver keeps the activation.
#include "saver/saverwnd/fx_wnd.h"

#include <optional>

#include "framework/app.h"
#include "saver/app/fx_app.h"
#include "saver/password/password_prompt.h"
#include "saver/res/resource.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"

// Keeps a full-screen window that hides the pointer and treats mouse movement, button and key
// presses and loss of the application's activation as requests to close. These go through
// TryClose, which asks VerifyPassword and, if that agrees, posts WM_CLOSE; destruction then ends
// the message loop. m_bClosing ties the path together: it blocks a second request while one is
// pending and lets deactivation through meanwhile. Separately, OnActivate records which window
// took the activation and when, for OnTimer to close it after a timeout. RegisterSaverClass must
// come before CreateSaverWindow.
IMPLEMENT_DYNCREATE(CFxWnd, CWnd)

BEGIN_MESSAGE_MAP(CFxWnd, CWnd)
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_NCACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {

constexpr UINT kSaverClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;  // 0x080B
constexpr int kPasswordMatched = 1;

}  // namespace

// The position (-1, -1) means none recorded yet; OnMouseMove tests for it.
CFxWnd::CFxWnd()
    : m_bClosing(FALSE),
      m_ptCursor{-1, -1},
      m_bDeactivated(FALSE),
      m_hWndActivated(nullptr),
      m_dwDeactivateTime(0),
      m_nPWProtected(0) {}

CFxWnd::~CFxWnd() = default;

BOOL CFxWnd::RegisterSaverClass() {
    WNDCLASS wc;
    wc.style = kSaverClassStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = nullptr;
    // With no class cursor, default WM_SETCURSOR handling has none to put back after OnSetCursor
    // hides the pointer.
    wc.hCursor = nullptr;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kSaverClassName;
    return ::RegisterClass(&wc) != 0 ? TRUE : FALSE;
}

BOOL CFxWnd::CreateSaverWindow() {
    // The protection as it stands at the start: what the gate keeps to when control.ini cannot be read later.
    const CFxApp& app = FrameApp();
    m_nPWProtected = GetPrivateProfileInt(app.m_strSaverSection, app.m_strPWProtectedKey, 0, app.m_strIniFile);
    // Both reads precede CreateEx, which delivers messages before it returns, so a handler may
    // already need these values.
    RememberStoredPassword();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    return CreateEx(WS_EX_TOPMOST, kSaverClassName, AfxGetAppName(), WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                    nullptr, nullptr, nullptr);
}

BOOL CFxWnd::VerifyPassword() {
    const CFxApp& app = FrameApp();
    // Read afresh; a read that fails (the file moved away or made unreadable since) is no answer.
    if (const std::optional<SHORT> flag =
            win16::ReadProfileInt(app.m_strSaverSection, app.m_strPWProtectedKey, 0, app.m_strIniFile))
        m_nPWProtected = *flag;
    if (m_nPWProtected != 1) return TRUE;
    const HINSTANCE instance = AfxGetInstanceHandle();
    DLGPROC prompt = MakeProcInstance(DLGGETPASSWORD, instance);
    // Without a prompt the answer is no, so a protected saver stays open. A DialogBox failure also
    // differs from 1 and counts as no.
    if (!prompt) return FALSE;
    const int result = DialogBox(instance, IDD_GET_PASSWORD, m_hWnd, prompt);
    FreeProcInstance(prompt);
    return result == kPasswordMatched ? TRUE : FALSE;
}

// FALSE means only that a request was already pending; TRUE means this call handled one, even if
// the password was refused.
BOOL CFxWnd::TryClose() {
    if (m_bClosing) return FALSE;
    // Set before the prompt, whose modal loop still delivers messages here: they must not open a
    // second prompt, and OnNcActivate must let the prompt take the activation. After a success it
    // stays set.
    m_bClosing = TRUE;
    if (VerifyPassword()) {
        ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    } else {
        // Recording the cursor again below keeps movement made during the prompt from counting as
        // new input.
        m_bClosing = FALSE;
        ::SetFocus(m_hWnd);
        ::GetCursorPos(&m_ptCursor);
    }
    return TRUE;
}

// The message map above has no timer entry, so a derived class has to route its timer here.
void CFxWnd::OnTimer(UINT /*nIDEvent*/) {
    if (!m_bDeactivated || !m_hWndActivated) return;
    const DWORD elapsed = GetTickCount() - m_dwDeactivateTime;  // unsigned: a wrap still gives the truth
    if (elapsed <= kDeactivateTimeout) return;
    if (!IsWindowEnabled(m_hWndActivated)) ::SendMessage(::GetActiveWindow(), WM_CLOSE, 0, 0);
    ::SendMessage(m_hWndActivated, WM_CLOSE, 0, 0);
}

void CFxWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    if (nState != WA_INACTIVE) {
        m_bDeactivated = FALSE;
        m_hWndActivated = nullptr;
    } else {
        m_bDeactivated = TRUE;
        m_hWndActivated = pWndOther ? pWndOther->m_hWnd : HWND();
        m_dwDeactivateTime = GetTickCount();
    }
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CFxWnd::OnNcActivate(BOOL bActive) {
    if (!bActive && !m_bClosing) return FALSE;  // refuse the deactivation
    return CWnd::OnNcActivate(bActive);
}

void CFxWnd::OnActivateApp(BOOL bActive, HTASK hTask) {
    if (!bActive) {
        ::GetCursorPos(&m_ptCursor);
        if (!TryClose()) return;
    }
    CWnd::OnActivateApp(bActive, hTask);
}

void CFxWnd::OnMouseMove(UINT nFlags, CPoint point) {
    // The message's own coordinates are not used: movement is measured in screen coordinates.
    POINT now;
    ::GetCursorPos(&now);
    if (m_ptCursor.x < 0 || m_ptCursor.y < 0) {
        m_ptCursor = now;
    } else if (!(now == m_ptCursor) && !TryClose()) {
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

BOOL CFxWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    ::SetCursor(nullptr);
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFxWnd::CloseOnPress() {
    // Default processing runs only for presses that arrive while a close is already pending.
    if (TryClose()) return;
    Default();
}

void CFxWnd::OnLButtonDown(UINT, CPoint) { CloseOnPress(); }
void CFxWnd::OnMButtonDown(UINT, CPoint) { CloseOnPress(); }
void CFxWnd::OnRButtonDown(UINT, CPoint) { CloseOnPress(); }
void CFxWnd::OnKeyDown(UINT, UINT, UINT) { CloseOnPress(); }
void CFxWnd::OnSysKeyDown(UINT, UINT, UINT) { CloseOnPress(); }

void CFxWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    // Neither a second screen saver nor a close past the gate.
    if (nID == SC_SCREENSAVE || nID == SC_CLOSE) return;
    CWnd::OnSysCommand(nID, lParam);
}

void CFxWnd::OnDestroy() {
    ::PostQuitMessage(0);
    CWnd::OnDestroy();
}
