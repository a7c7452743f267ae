// Test-only saver windows on the frame.
#include "tests/support/saver/saverwnd/probe_wnd.h"

#include <algorithm>

#include "framework/exceptions.h"

namespace {
// Implements frame-derived windows that let tests observe and steer the frame. Each probe, derived
// ones included, registers itself in s_last while it is constructed, so a test can reach a window
// made through dynamic creation. Messages arriving at DefWindowProc are logged before the frame
// handles them, and Defaulted counts them afterwards.
CProbeWnd* s_last = nullptr;
}  // namespace

IMPLEMENT_DYNCREATE(CProbeWnd, CFxWnd)

CProbeWnd::CProbeWnd() { s_last = this; }

CProbeWnd* CProbeWnd::Last() { return s_last; }

int CProbeWnd::Defaulted(UINT message) const {
    return static_cast<int>(std::count(m_defaulted.begin(), m_defaulted.end(), message));
}

BOOL CProbeWnd::VerifyPassword() {
    // Counted before the branch, so calls passed on to the frame's own gate show up too.
    ++m_nGateCalls;
    if (m_nGateAnswer < 0) return CFxWnd::VerifyPassword();
    ::SetFocus(HWND());
    return static_cast<BOOL>(m_nGateAnswer);
}

LRESULT CProbeWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_defaulted.push_back(message);
    return CFxWnd::DefWindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CTickingProbeWnd, CProbeWnd)

BEGIN_MESSAGE_MAP(CTickingProbeWnd, CProbeWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CTickingProbeWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CProbeWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ::SetTimer(m_hWnd, kTimerId, kTickMs, nullptr);
    return 0;
}

void CTickingProbeWnd::OnTimer(UINT nIDEvent) {
    // The frame's handler runs first because it may change m_bDeactivated, which decides whether
    // this tick counts as active.
    CFxWnd::OnTimer(nIDEvent);
    if (!m_bDeactivated) ++m_nActiveTicks;
}

void CTickingProbeWnd::OnDestroy() {
    ::KillTimer(m_hWnd, kTimerId);
    CFxWnd::OnDestroy();
}

IMPLEMENT_DYNCREATE(CThrowingProbeWnd, CProbeWnd)

BOOL CThrowingProbeWnd::CreateSaverWindow() { AfxThrowResourceException(); }

IMPLEMENT_DYNCREATE(CRefusingProbeWnd, CProbeWnd)

BEGIN_MESSAGE_MAP(CRefusingProbeWnd, CProbeWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CRefusingProbeWnd::OnCreate(LPCREATESTRUCT) { return -1; }
