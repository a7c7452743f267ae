// AfxWndProc, the current message and the creation hook.
#include "framework/wnd_proc.h"

#include "framework/app.h"
#include "framework/wnd.h"

namespace {
// Delivers platform messages to framework objects and holds the dispatch state. AfxWndProc finds
// the window's object, or binds the one being created, and afxCallWndProc runs its WindowProc with
// the message on top of a linked stack. The stack's nodes are locals of the nested calls, so a
// pointer to one must not outlive its dispatch.
afx::CurrentMessage* s_currentMessage = nullptr;
CWnd* s_windowBeingCreated = nullptr;
}  // namespace

namespace afx {

CurrentMessage* CurrentMessageOrNull() { return s_currentMessage; }

void SetWindowBeingCreated(CWnd* pWnd) { s_windowBeingCreated = pWnd; }

void ClearWindowBeingCreated(CWnd* pWnd) {
    if (s_windowBeingCreated == pWnd) s_windowBeingCreated = nullptr;
}

CWnd* AttachWindowBeingCreated(HWND hWnd) {
    CWnd* pWnd = s_windowBeingCreated;
    if (pWnd == nullptr || !pWnd->Attach(hWnd)) return nullptr;
    // Used up by the first binding, so another window created from a handler does not find this
    // object pending.
    s_windowBeingCreated = nullptr;
    return pWnd;
}

HWND DefaultOwner() {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || !pMain->m_hWnd) return HWND();
    return pMain->GetLastActivePopup()->m_hWnd;
}

}  // namespace afx

LRESULT afxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* pDeferredToDialog) {
    afx::CurrentMessage current{hWnd, message, wParam, lParam, false, s_currentMessage};
    s_currentMessage = &current;
    // A destructor restores the outer message even if a handler throws.
    struct Restore {
        afx::CurrentMessage* outer;
        ~Restore() { s_currentMessage = outer; }
    } restore{current.outer};

    const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    if (pDeferredToDialog != nullptr) *pDeferredToDialog = current.deferredToDialog;
    // Looks the handle up again because WindowProc may have detached or deleted pWnd; comparing
    // the pointers does not touch the object.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->Detach();
        pWnd->PostNcDestroy();  // may delete pWnd
    }
    return result;
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) pWnd = afx::AttachWindowBeingCreated(hWnd);
    if (pWnd == nullptr) return ::DefWindowProc(hWnd, message, wParam, lParam);
    return afxCallWndProc(pWnd, hWnd, message, wParam, lParam, nullptr);
}
