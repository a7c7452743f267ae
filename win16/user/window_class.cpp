// Window classes: RegisterClass, UnregisterClass, and the lookup by name that window creation uses.
#include <memory>

#include "win16/kernel/kernel.h"
#include "win16/user/user_state.h"
#include "win16/user/window_class.h"

namespace win16::user {

std::shared_ptr<const WindowClass> FindClass(LPCSTR name) {
    if (name == nullptr) return nullptr;
    for (const auto& c : State().classes)
        if (lstrcmpi(c->name.c_str(), name) == 0) return c;
    return nullptr;
}

}  // namespace win16::user

using namespace win16::user;

ATOM RegisterClass(const WNDCLASS* lpwc) {
    if (lpwc == nullptr || lpwc->lpszClassName == nullptr || *lpwc->lpszClassName == '\0' ||
        lpwc->lpfnWndProc == nullptr)
        return 0;
    if (FindClass(lpwc->lpszClassName)) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = lpwc->lpszClassName;
    c->atom = ++State().lastAtom;
    c->style = lpwc->style;
    c->proc = lpwc->lpfnWndProc;
    c->instance = lpwc->hInstance;
    c->icon = lpwc->hIcon;
    c->cursor = lpwc->hCursor;
    c->background = lpwc->hbrBackground;
    State().classes.push_back(c);
    return c->atom;
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE) {
    auto& classes = State().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (lstrcmpi((*it)->name.c_str(), lpszClassName) != 0) continue;
        // Windows of the class keep their copy of it; the classic refusal while windows exist is not needed.
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}
