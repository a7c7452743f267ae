// Whether a window handle still names the window it named when a record about it was made. Internal to
// win16/user: the dialog manager and the system menu keep per-window records keyed by handle, and handles
// come back (a fresh USER state starts again at the first handle without destroying anything).
#pragma once

#include <memory>

#include "win16/user/user_state.h"

namespace win16::user {

class WindowIdentity {
public:
    WindowIdentity() = default;
    explicit WindowIdentity(HWND hwnd) {
        if (const Window* w = Find(hwnd)) {
            window_ = w;
            cls_ = w->cls;
        }
    }
    // The window record and its class must both be the ones seen then: a class that went away (with the
    // whole USER state) cannot come back under the same control block, even where memory is reused.
    bool StillNames(HWND hwnd) const {
        const Window* w = Find(hwnd);
        return w != nullptr && w == window_ && !cls_.expired() && cls_.lock() == w->cls;
    }

private:
    const Window* window_ = nullptr;
    std::weak_ptr<const WindowClass> cls_;
};

}  // namespace win16::user
