// CWnd: the framework's window object, bound to a platform window through the handle maps.
//
// A window object receives its window's messages when the window's class uses AfxWndProc (or, for a
// dialog, when the dialog runs with the framework's dialog procedure): AfxWndProc finds the object for the
// handle, makes the message the current one (for Default) and calls WindowProc, which looks the message
// up in the object's message-map chain and otherwise passes it to DefWindowProc.
#pragma once

#include "framework/message_map.h"
#include "framework/point.h"
#include "win16/user/user.h"

// The framework's common window procedure: the lpfnWndProc of every window class whose windows have
// framework objects. Messages for a window without object go to the platform's DefWindowProc.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // A window still attached is detached first (its messages then go to DefWindowProc) and destroyed.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object for a handle. Windows that have a framework object (attached by CreateEx, a framework
    // dialog or Attach) are in the permanent map. For any other window a temporary object is made and
    // kept in the temporary map until the application's message loop next goes idle (CWinApp::OnIdle calls
    // DeleteTempMap): callers may use it for the message or call in hand, not keep it. Null for no window.
    static CWnd* FromHandle(HWND hWnd);
    // Only the permanent map: null for a window without framework object.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();

    // Binds this object to an existing window (FALSE if either is already bound); Detach undoes it.
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Creates the window with this object attached before the first message (WM_NCCREATE, WM_CREATE)
    // arrives, so that the object's OnCreate runs. The class must use AfxWndProc. TRUE if the window exists
    // when the call returns.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam = nullptr);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    CWnd* GetDlgItem(int nID) const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    CWnd* SetFocus();  // returns the window that had the focus (temporary object possible)
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();
    CWnd* GetParent() const;  // the parent of a child window, the owner of a pop-up
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void GetClientRect(RECT* lpRect) const;
    void GetWindowRect(RECT* lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);

    // Centres the window over pAlternateOwner, else over its owner, else over the screen, then moves it
    // so that it lies within the screen (left and top first). Size and Z-order stay.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // The pop-up owned by this window that was active last, or this window. The platform keeps no such
    // record per window, so this is the active window when this window owns it (directly or through its
    // owners), otherwise this window: the same answer while the program has the activation.
    CWnd* GetLastActivePopup() const;

protected:
    // The current message (the one AfxWndProc is dispatching to this object) to default processing.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // After WM_NCDESTROY, once the object is detached. The default does nothing; a class whose objects
    // are heap-allocated and owned by their window may delete this here.
    virtual void PostNcDestroy();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Default handlers: each passes the current message to Default(). A derived class's handler calls
    // these for the base processing (e.g. CWnd::OnCreate's result is DefWindowProc's).
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    void OnClose();
    void OnTimer(UINT nIDEvent);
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
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);

private:
    friend LRESULT afxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  bool* pDeferredToDialog);

    DECLARE_MESSAGE_MAP()
};
