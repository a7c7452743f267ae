// CWnd: binding to platform windows, creation, message routing and the window helpers.
#include "framework/wnd.h"

#include <algorithm>

#include "framework/app.h"
#include "framework/handle_map.h"
#include "framework/wnd_proc.h"

// Ties objects to platform windows through the handle maps and routes messages to them. A message
// enters at WindowProc, goes through OnWndMsg to the handler its map entry names, and falls to
// DefWindowProc when no entry matches. A handler reaches the same default processing through
// Default, which takes the message from the dispatch state. Attach and Detach change m_hWnd and
// the permanent map together, so binding should go through them. Many other methods just pass
// m_hWnd to the platform function of the same name.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }

CWnd::~CWnd() {
    // Saved because Detach clears m_hWnd. The derived parts of the object are already gone here,
    // so it must leave the map before DestroyWindow sends its messages.
    const HWND hWnd = m_hWnd;
    if (!hWnd) return;
    Detach();
    if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    // The permanent map is asked first, so an attached window yields its own object and not a
    // temporary one.
    if (CWnd* pWnd = afx::LookupPermanent(hWnd)) return pWnd;
    return afx::TemporaryFor(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? afx::LookupPermanent(hWnd) : nullptr; }

void CWnd::DeleteTempMap() { afx::DeleteTemporaries(); }

BOOL CWnd::Attach(HWND hWndNew) {
    // Keeps the binding one to one: a window has at most one permanent object, and an object
    // cannot take a second handle while its old map entry remains.
    if (!hWndNew || m_hWnd || afx::LookupPermanent(hWndNew) != nullptr) return FALSE;
    afx::DeleteTemporary(hWndNew);
    afx::SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    // The entry is removed only when it names this object, so detaching an object that merely
    // carries the handle leaves another object's binding alone.
    if (hWnd && afx::LookupPermanent(hWnd) == this) afx::RemovePermanent(hWnd);
    m_hWnd = HWND();
    return hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam) {
    if (m_hWnd) return FALSE;
    // Must come before CreateWindowEx, because the window's first messages arrive inside that call
    // and AfxWndProc binds the object named here.
    afx::SetWindowBeingCreated(this);
    const HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                       hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    // If creation failed before a message used the hook, this keeps a later, unrelated window from
    // being bound to this object.
    afx::ClearWindowBeingCreated(this);
    // A class whose procedure is not AfxWndProc never saw the hook: bind the object now.
    if (hWnd && !m_hWnd) Attach(hWnd);
    // Also FALSE when the window exists but Attach refused it, since m_hWnd is then not hWnd.
    return hWnd && m_hWnd == hWnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
void CWnd::GetClientRect(RECT* lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(RECT* lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
    // Turns edges into a size: {10, 20, 110, 70} becomes position 10, 20 with width 100 and height
    // 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    const HWND hWndOwner = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);

    // Without an owner, on the primary monitor and kept on it (the middle of several monitors may be the gap
    // between two); over an owner, kept on the screen.
    RECT area;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // area is what the window is centred in, bounds what it must stay inside; they differ only
    // when there is an owner.
    RECT bounds = area;
    if (hWndOwner) {
        ::GetWindowRect(hWndOwner, &area);
        bounds = {0, 0, static_cast<SHORT>(::GetSystemMetrics(SM_CXSCREEN)),
                  static_cast<SHORT>(::GetSystemMetrics(SM_CYSCREEN))};
    }
    RECT self;
    GetWindowRect(&self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;

    int left = (area.left + area.right) / 2 - width / 2;
    int top = (area.top + area.bottom) / 2 - height / 2;
    // The order of min and max decides which edge wins when the window is too large. Width 700 on
    // a 640 screen centres at -30, min gives -60, max gives 0, so the excess hangs off the right.
    left = std::max(std::min(left, bounds.right - width), static_cast<int>(bounds.left));
    top = std::max(std::min(top, bounds.bottom - height), static_cast<int>(bounds.top));

    // MoveWindow places a child relative to its parent's client area, whereas left and top are
    // screen coordinates up to here.
    if ((::GetWindowLong(m_hWnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) != 0) {
        POINT origin{static_cast<SHORT>(left), static_cast<SHORT>(top)};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        left = origin.x, top = origin.y;
    }
    ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
}

CWnd* CWnd::GetLastActivePopup() const {
    // With no active window the loop is skipped and this window is the answer.
    const HWND hActive = ::GetActiveWindow();
    for (HWND h = hActive; h; h = ::GetParent(h)) {
        if (h == m_hWnd) return FromHandle(hActive);
    }
    return FromHandle(m_hWnd);
}

LRESULT CWnd::Default() {
    // Uses the values as dispatched, so a handler that changes its own arguments does not alter
    // the default processing. Outside a dispatch there is no message, and the result is 0.
    const afx::CurrentMessage* current = afx::CurrentMessageOrNull();
    if (current == nullptr) return 0;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The Boolean decides, not the result: a handler that returns 0 has still handled the message,
    // and DefWindowProc is not called.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, wParam, lParam);
    if (entry == nullptr) return FALSE;
    *pResult = entry->pfnHandler(this, wParam, lParam);
    return TRUE;
}

// CWnd's own message map is empty, so these handlers run when a derived class calls them or names
// them in its map. They ignore their arguments because Default reads the current message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, HTASK) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
