// Test-only saver windows on the frame: they record which messages reached default processing and expose
// the frame's members; the ticking one runs a timer whose handler calls the frame's watchdog first, as a
// derived saver window does.
#pragma once

#include <vector>

#include "saver/saverwnd/fx_wnd.h"

class CProbeWnd : public CFxWnd {
    DECLARE_DYNCREATE(CProbeWnd)
public:
    CProbeWnd();

    // The probe created last, null before the first.
    static CProbeWnd* Last();

    BOOL Closing() const { return m_bClosing; }
    POINT Cursor() const { return m_ptCursor; }
    BOOL Deactivated() const { return m_bDeactivated; }
    HWND Activated() const { return m_hWndActivated; }
    DWORD DeactivateTime() const { return m_dwDeactivateTime; }

    // -1: the frame's own gate. FALSE or TRUE: the gate answers that at once, after taking the focus away
    // as a dialog over the saver would.
    int m_nGateAnswer = -1;
    int m_nGateCalls = 0;
    BOOL VerifyPassword() override;

    // How often a message reached the platform's default window procedure.
    int Defaulted(UINT message) const;
    void ClearDefaulted() { m_defaulted.clear(); }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<UINT> m_defaulted;
};

// Runs timer 1 every kTickMs from its creation on.
class CTickingProbeWnd : public CProbeWnd {
    DECLARE_DYNCREATE(CTickingProbeWnd)
public:
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kTickMs = 1;
    // Ticks on which the frame's watchdog let the saver's own work run (m_bDeactivated FALSE).
    int m_nActiveTicks = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnTimer(UINT nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

// Its creation throws a framework exception, as running out of memory or resources would.
class CThrowingProbeWnd : public CProbeWnd {
    DECLARE_DYNCREATE(CThrowingProbeWnd)
public:
    CThrowingProbeWnd() { ++s_nLiving; }
    ~CThrowingProbeWnd() override { --s_nLiving; }
    BOOL CreateSaverWindow() override;
    static inline int s_nLiving = 0;
};

// Its platform window refuses to be created (WM_CREATE answers -1).
class CRefusingProbeWnd : public CProbeWnd {
    DECLARE_DYNCREATE(CRefusingProbeWnd)
public:
    CRefusingProbeWnd() { ++s_nLiving; }
    ~CRefusingProbeWnd() override { --s_nLiving; }
    static inline int s_nLiving = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
