// USER: windows and classes, the message queue, timers, painting, focus and activation, input, the dialog
// manager and its controls, message boxes, the system menu and help. Classic names, argument orders and
// meanings; only what the framework and the saver call.
#pragma once

#include <functional>

#include "win16/types.h"
#include "win16/user/call_values.h"
#include "win16/user/messages.h"
#include "win16/backend/virtual_keys.h"

// ---------------------------------------------------------------------------------------------------------
// Structures.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

// lParam of WM_CREATE and WM_NCCREATE points at this (the pointer is carried in a side table; see
// win16::CreateStructFromLParam).
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Windows and classes.
ATOM RegisterClass(const WNDCLASS* lpwc);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int cx, int cy,
                  HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvCreateParams);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int cx,
                    int cy, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvCreateParams);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int nCmdShow);
void UpdateWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
void MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL fRepaint);
void GetWindowRect(HWND hwnd, RECT* lprc);
void GetClientRect(HWND hwnd, RECT* lprc);
void ClientToScreen(HWND hwnd, POINT* lppt);
void ScreenToClient(HWND hwnd, POINT* lppt);
void SetWindowText(HWND hwnd, LPCSTR lpsz);
int GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int GetWindowTextLength(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);
WORD GetWindowWord(HWND hwnd, int nOffset);
LONG GetWindowLong(HWND hwnd, int nOffset);  // GWL_STYLE, GWL_EXSTYLE
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
HWND GetParent(HWND hwnd);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT pt);
BOOL BringWindowToTop(HWND hwnd);
// Walking the window tree: children in Z-order, topmost (for a dialog: the first created) first.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT uRel);
// GWL_STYLE and GWL_EXSTYLE; the frame follows a changed style at the next move or show.
LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal);
// The class name, for a dialog manager that tells its controls apart.
int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName);

// ---------------------------------------------------------------------------------------------------------
// Messages and the queue. GetMessage blocks in the backend until a message, a due timer or input; it never
// busy-waits. WM_TIMER and WM_PAINT are made when the queue is otherwise empty.
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
BOOL TranslateMessage(const MSG* lpmsg);
LONG DispatchMessage(const MSG* lpmsg);
void PostQuitMessage(int nExitCode);
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Timers: WM_TIMER is posted when due and the queue is otherwise empty, at most one pending per timer.
// Intervals are taken as given (as unsigned 16-bit), with a small minimum so that 0 cannot spin.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);

// ---------------------------------------------------------------------------------------------------------
// Focus, activation, input.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
BOOL GetCursorPos(POINT* lppt);
HCURSOR SetCursor(HCURSOR hcur);
// The one pointer shape the backends show: any IDC_* with a null instance gives it (for a class's hCursor).
inline constexpr UINT IDC_ARROW = 32512;
HCURSOR LoadCursor(HINSTANCE hinst, UINT idCursor);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
int GetKeyState(int vkey);
int GetSystemMetrics(int nIndex);
// Only SPI_GETWORKAREA; FALSE for any other action. fWinIni is ignored.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
// The colours that USER draws its frames and controls in: the Windows 3.1 defaults, fixed. 0 for an index
// that names none.
COLORREF GetSysColor(int nIndex);
DWORD GetTickCount();
void MessageBeep(UINT uAlert);

// ---------------------------------------------------------------------------------------------------------
// Painting. BeginPaint erases the invalid area with the class brush (WM_ERASEBKGND to DefWindowProc).
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
// A device context on the window's client area, clipped to what of the window is visible, valid until
// ReleaseDC; the clip follows the window while the DC is held.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// The same on the whole window, frame included (for the non-client frame and caption).
HDC GetWindowDC(HWND hwnd);

// Icons and bitmaps from the module's resources (a null instance with IDI_* gives the system icons). An icon
// is loaded once and shared: every LoadIcon of it gives the same handle, and DestroyIcon leaves it.
HICON LoadIcon(HINSTANCE hinst, UINT idIcon);
HBITMAP LoadBitmap(HINSTANCE hinst, UINT idBitmap);
BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon);
BOOL DestroyIcon(HICON hicon);
// Greyed text for disabled controls.
BOOL GrayString(HDC hdc, HBRUSH hbr, void* unused, LPARAM lpData, int cch, int x, int y, int cx, int cy);

// ---------------------------------------------------------------------------------------------------------
// Dialogs.
int DialogBox(HINSTANCE hinst, UINT idTemplate, HWND hwndOwner, DLGPROC dlgprc);
void EndDialog(HWND hwndDlg, int nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg);
HWND GetDlgItem(HWND hwndDlg, int idControl);
int GetDlgCtrlID(HWND hwnd);
int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned);
UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned);
void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, int idButton);
LRESULT SendDlgItemMessage(HWND hwndDlg, int idControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
void MapDialogRect(HWND hwndDlg, RECT* lprc);

// Scroll bars (SB_CTL on a scroll-bar control): the position is kept within the range.
int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRedraw);
int GetScrollPos(HWND hwnd, int fnBar);
void SetScrollRange(HWND hwnd, int fnBar, int nMinPos, int nMaxPos, BOOL fRedraw);
void GetScrollRange(HWND hwnd, int fnBar, int* lpnMinPos, int* lpnMaxPos);

// The system menu: a greyed or disabled SC_CLOSE does nothing.
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);

int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);
// There is no help viewer on this platform; see the implementation for what it does.
BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData);

// ---------------------------------------------------------------------------------------------------------
namespace win16 {

// The program's instance handle (there is one module per process).
HINSTANCE ProgramInstance();
// The CREATESTRUCT that a WM_CREATE / WM_NCCREATE lParam stands for, or null.
CREATESTRUCT* CreateStructFromLParam(LPARAM lParam);
// A 32-bit LPARAM cannot hold a 64-bit pointer: messages that pass one (WM_SETTEXT, WM_GETTEXT, ...) carry a
// token instead. The token stays valid for the next 4096 tokens made, which covers any synchronous send.
LPARAM PointerToLParam(const void* p);
void* LParamToPointer(LPARAM lParam);
// Application-wide dialog colours (the framework's SetDialogBkColor): DefDlgProc's WM_CTLCOLOR answer for
// dialogs, static texts, buttons and check boxes; edit fields and scroll bars keep the system colours.
void SetDialogColors(COLORREF background, COLORREF text);

// Called for every message delivered to a window procedure, sent (`sent`) or dispatched, before the
// procedure runs: tests compare message sequences, the program entry counts timer ticks. Empty to remove.
void SetMessageObserver(std::function<void(const MSG&, bool sent)> observer);
// True when the message loop ended because the backend asked (SIGINT, display lost, a headless script that
// ran out) rather than through PostQuitMessage.
bool EndedByBackend();

}  // namespace win16
