// SendMessage: the synchronous call of a window procedure, seen by the message observer.
#include "win16/user/message_queue.h"
#include "win16/user/user_state.h"

using namespace win16::user;

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    const WNDPROC proc = w->proc;
    if (const auto& observer = State().observer) observer(MakeMessage(hwnd, uMsg, wParam, lParam), true);
    return proc(hwnd, uMsg, wParam, lParam);
}
