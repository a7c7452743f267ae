// The framework's message dispatch state, shared by AfxWndProc and the dialog procedure. Internal to the
// framework.
#pragma once

#include "win16/types.h"

class CWnd;

// Calls pWnd's WindowProc with the message as the current one, and after WM_NCDESTROY detaches the object
// and calls its PostNcDestroy. Returns WindowProc's result; *pDeferredToDialog (if given) tells whether a
// dialog's Default() was called for the message.
LRESULT afxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* pDeferredToDialog);

namespace afx {

// The message being dispatched, innermost first; messages sent from inside a handler nest.
struct CurrentMessage {
    HWND hWnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool deferredToDialog = false;  // a dialog's Default(): the dialog procedure answers FALSE
    CurrentMessage* outer = nullptr;
};
CurrentMessage* CurrentMessageOrNull();

// The creation hook: CreateEx and DoModal name the object that the next window without object, which
// receives a message through the framework, is to be bound to. One thread, so a plain variable suffices.
void SetWindowBeingCreated(CWnd* pWnd);
void ClearWindowBeingCreated(CWnd* pWnd);
// Binds the object being created, if any, to hWnd and returns it; null if there is none.
CWnd* AttachWindowBeingCreated(HWND hWnd);

// The owner the framework gives a window or message box that names none: the main window's last active
// pop-up, or no window when there is no main window.
HWND DefaultOwner();

}  // namespace afx
