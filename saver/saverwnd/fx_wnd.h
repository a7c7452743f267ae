// CFxWnd: the full-screen window of any saver built on the frame. Black, top-most, cursor-less; it ends the
// saver on user activity, but only through the password gate, refuses deactivation while no close is under
// way, and closes a window that has held the activation for more than 15000 ms.
//
// A derived saver window calls OnTimer first from its own WM_TIMER handler (the frame runs no timer) and
// skips its own work for that tick while m_bDeactivated is TRUE; its WM_DESTROY handler ends by calling
// CFxWnd::OnDestroy, which posts the quit message. It handles no input message of its own.
#pragma once

#include "framework/wnd.h"

class CFxWnd : public CWnd {
    DECLARE_DYNCREATE(CFxWnd)
public:
    CFxWnd();
    ~CFxWnd() override;

    // The platform window class of saver windows, used both to register and to create.
    static constexpr LPCSTR kSaverClassName = "WindowsScreenSaverClass";
    // After how many milliseconds of another window holding the activation the watchdog closes it.
    static constexpr DWORD kDeactivateTimeout = 15000;

    // Registers the window class; TRUE if the platform accepted it.
    static BOOL RegisterSaverClass();
    // Creates the screen-covering window; TRUE if it exists. First reads the protection as it stands (the
    // "PWProtected" flag and the stored password), for the gate to keep to when control.ini cannot be read.
    virtual BOOL CreateSaverWindow();
    // The password gate: TRUE means the saver may close. It reads "PWProtected" afresh; when control.ini
    // cannot be read (moved away or made unreadable) the flag stays as last read, at the start or by an
    // earlier gate. Only a file that reads and says so (another value, no key) switches protection off.
    virtual BOOL VerifyPassword();

    // One close attempt through the gate. FALSE only if a close attempt was already under way.
    BOOL TryClose();

    // The deactivation watchdog, called by a derived window's timer handler with its timer id (unused).
    void OnTimer(UINT nIDEvent);

protected:
    BOOL m_bClosing;
    POINT m_ptCursor;
    BOOL m_bDeactivated;
    HWND m_hWndActivated;
    DWORD m_dwDeactivateTime;
    SHORT m_nPWProtected;  // "PWProtected" as last read; protection is on only for 1

    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, HTASK hTask);
    BOOL OnNcActivate(BOOL bActive);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    void OnSysCommand(UINT nID, LPARAM lParam);

private:
    // A button or key press: a close attempt; default processing only if one was already under way.
    void CloseOnPress();

    DECLARE_MESSAGE_MAP()
};
