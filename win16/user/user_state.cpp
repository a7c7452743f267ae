// USER's process-wide state and the window table's lookups.
#include "win16/user/user_state.h"

#include "win16/gdi/gdi.h"
#include "win16/kernel/busy_wait.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/painting.h"

namespace win16::user {

namespace {

UserState& Storage() {
    static UserState state;
    return state;
}

void MakeDesktop(UserState& s) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = "#32769";
    cls->proc = DefWindowProc;
    cls->background = GetStockObject(BLACK_BRUSH);  // the screen as the backends start it
    auto w = std::make_unique<Window>();
    w->hwnd = HWND(++s.lastHandle);
    w->cls = cls;
    w->proc = DefWindowProc;
    w->style = WS_POPUP | WS_VISIBLE;
    s.desktop = w->hwnd;
    s.windows.emplace(w->hwnd.value, std::move(w));
}

}  // namespace

UserState& State() {
    UserState& s = Storage();
    if (!s.desktop) {
        // The system classes come with the desktop, so CreateWindow("BUTTON", ...) works before any dialog
        // (and again after a reset). The desktop is set first: registering reaches State() again.
        MakeDesktop(s);
        dialog::RegisterClasses();
        SetBusyHook(&PaintWhileBusy);
    }
    return s;
}

Window* Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& windows = State().windows;
    auto it = windows.find(hwnd.value);
    return it == windows.end() ? nullptr : it->second.get();
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w != nullptr && !IsTopLevel(*w) && w->hwnd != State().desktop) w = Find(w->parent);
    return w != nullptr && w->hwnd != State().desktop ? w->hwnd : HWND();
}

bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent))
        if (w->hwnd == ancestor) return true;
    return false;
}

}  // namespace win16::user

void win16::SetMessageObserver(std::function<void(const MSG&, bool sent)> observer) {
    user::State().observer = std::move(observer);
}

bool win16::EndedByBackend() { return user::State().endedByBackend; }
