// Windows: creation and destruction, the table of 16-bit handles, styles, owner and parent, text, enabling.
#include <algorithm>
#include <cstring>

#include "win16/user/activation.h"
#include "win16/user/focus.h"
#include "win16/user/input.h"
#include "win16/user/message_queue.h"
#include "win16/user/painting.h"
#include "win16/user/sysmenu.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"
#include "win16/user/window_class.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Handles cycle through 1..65535 and skip live ones, so that a stale handle names no new window until the
// whole range has been used.
HWND AllocateHandle() {
    // The counter wraps from 65535 to 1, so 0, the null handle, is never given out. The 65535
    // tries reach each other value once, and the desktop's own entry is skipped like that of any
    // live window.
    UserState& s = State();
    for (int tries = 0; tries < 65535; ++tries) {
        s.lastHandle = static_cast<std::uint16_t>(s.lastHandle == 65535 ? 1 : s.lastHandle + 1);
        if (!s.windows.contains(s.lastHandle)) return HWND(s.lastHandle);
    }
    return HWND();
}

// Needs the window's parent still in the table. The desktop has a null parent, so for it nothing
// happens.
void Unlink(Window& w) {
    if (Window* p = Find(w.parent)) std::erase(p->children, w.hwnd);
}

// The last of a window: nothing of it may outlive its handle.
void Free(HWND hwnd) {
    // Queues, timers and other records are keyed by handle, and handle values come round again, so
    // an entry left here could later apply to a different window.
    KillTimersOf(hwnd);
    PurgeMessagesFor(hwnd);
    ForgetPainting(hwnd);
    ForgetInput(hwnd);
    win16::ForgetSystemMenu(hwnd);
    if (Window* w = Find(hwnd)) {
        // Read before the erase, which deletes the Window that `w` points to. The two updates
        // below then work from a table that no longer holds it.
        const bool topLevel = IsTopLevel(*w);
        Unlink(*w);
        State().windows.erase(hwnd.value);
        UpdateDCClips();
        if (topLevel) ReportTopLevels();
    }
}

// The parent and owner of a new window: a child's parent is the one given, which must exist; a pop-up's
// owner is the top-level window that the given parent lies in. False when there is no such window.
bool ParentAndOwner(DWORD style, HWND given, HWND& parent, HWND& owner) {
    // `owner` is written only for a pop-up with a given window, so the caller must pass it in
    // null. A pop-up given a button inside dialog D gets D as owner, while its parent stays the
    // desktop.
    parent = State().desktop;
    if (style & WS_CHILD) {
        if (!Find(given)) return false;
        parent = given;
    } else if (given) {
        owner = TopLevelOf(given);
        // TopLevelOf yields null for a dead handle and also for the desktop itself, so creation
        // fails for both.
        if (!owner) return false;
    }
    return true;
}

// Enters the window described by `cs` in the table, hidden, and among its parent's children: a child at the
// bottom (children keep their creation order from the top), a top-level window above the others.
void Enter(HWND hwnd, std::shared_ptr<const WindowClass> cls, const CREATESTRUCT& cs, HWND parent, HWND owner) {
    auto window = std::make_unique<Window>();
    Window& w = *window;
    w.hwnd = hwnd;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = cs.style & ~WS_VISIBLE;  // shown after WM_CREATE, as ShowWindow would
    w.exStyle = cs.dwExStyle;
    w.text = cs.lpszName ? cs.lpszName : "";
    w.parent = parent;
    w.owner = owner;
    // For a child the menu argument carries the control id; other windows keep 0.
    w.id = (cs.style & WS_CHILD) ? cs.hMenu.value : 0;
    w.instance = cs.hInstance;
    // A negative size counts as zero: x = 10 with cx = -5 gives left 10 and right 10.
    w.rect = {cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
    State().windows.emplace(hwnd.value, std::move(window));
    // Not checked for null: ParentAndOwner has just found a child's parent or chosen the desktop,
    // and no message has been sent since.
    Window* p = Find(parent);
    if (cs.style & WS_CHILD) {
        p->children.push_back(hwnd);
    } else {
        p->children.insert(p->children.begin(), hwnd);
        NormalizeTopLevelOrder();
    }
}

// WM_NCCREATE, then WM_CREATE. A window that refuses WM_NCCREATE hears only WM_NCDESTROY more; one that
// refuses WM_CREATE is destroyed. False when the window is gone.
bool SendCreation(HWND hwnd, LPARAM lp) {
    // Each SendMessage can run application code that destroys the window, so it is looked up again
    // by handle after every send and no Window pointer is kept across one.
    if (SendMessage(hwnd, WM_NCCREATE, 0, lp) == 0) {
        if (Find(hwnd)) {
            SendMessage(hwnd, WM_NCDESTROY, 0, 0);
            Free(hwnd);
        }
        return false;
    }
    if (!Find(hwnd)) return false;
    if (SendMessage(hwnd, WM_CREATE, 0, lp) == -1) {
        // If the handler already destroyed the window before returning -1, this call finds nothing
        // and returns FALSE harmlessly.
        DestroyWindow(hwnd);
        return false;
    }
    return Find(hwnd) != nullptr;
}

// The first WM_SIZE and WM_MOVE, as the classic CreateWindow sends them before it shows the window.
void SendFirstSizeAndMove(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Width goes in the low word and height in the high one: a 300 by 200 client area is sent as
    // 0x00C8012C.
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (Window* m = Find(hwnd)) {
        const FrameOrigin o = ClientOriginInParent(*m);
        // Negative positions survive as 16-bit two's complement, so x = -8 travels as 0xFFF8.
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    }
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int cx, int cy,
                  HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvCreateParams) {
    return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, hwndParent, hmenu, hinst,
                          lpvCreateParams);
}

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int cx,
                    int cy, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvCreateParams) {
    // Class, parent and handle are all settled before anything enters the table, so these early
    // returns have no window to undo.
    auto cls = FindClass(lpszClassName);
    if (!cls) return HWND();
    HWND parent, owner;
    if (!ParentAndOwner(dwStyle, hwndParent, parent, owner)) return HWND();
    const HWND hwnd = AllocateHandle();
    if (!hwnd) return HWND();

    // Filled by position, and the structure has cy before cx and y before x. It lives on this
    // stack frame, so the pointer sent with the creation messages is valid only during this call.
    CREATESTRUCT cs{lpvCreateParams, hinst,          hmenu,         hwndParent, cy, cx, y, x,
                    dwStyle,         lpszWindowName, lpszClassName, dwExStyle};
    Enter(hwnd, cls, cs, parent, owner);
    State().creating.push_back(&cs);
    const LPARAM lp = win16::PointerToLParam(&cs);
    // Takes the pointer off the list on every return path, before `cs` itself goes. It is removed
    // by value, so nested creations from a WM_CREATE handler keep their own entries.
    struct PopCreating {
        ~PopCreating() { std::erase(State().creating, cs); }
        CREATESTRUCT* cs;
    } pop{&cs};

    if (!SendCreation(hwnd, lp)) return HWND();
    SendFirstSizeAndMove(hwnd);
    // Tests the requested style, since Enter stored the window without WS_VISIBLE. The size and
    // move handlers may have destroyed it by now.
    if ((dwStyle & WS_VISIBLE) && Find(hwnd)) ShowWindow(hwnd, SW_SHOW);
    if (!Find(hwnd)) return HWND();
    if (!(dwStyle & WS_CHILD)) ReportTopLevels();
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    UserState& s = State();
    Window* w = Find(hwnd);
    // The `destroying` flag stops re-entry: a WM_DESTROY handler that calls DestroyWindow on its
    // own window gets FALSE instead of starting again.
    if (w == nullptr || hwnd == s.desktop || w->destroying) return FALSE;
    w->destroying = true;

    if (IsTopLevel(*w)) {
        // Owned windows go before their owner. The loop runs over a copy because each nested
        // DestroyWindow removes entries from the desktop's list.
        const std::vector<HWND> tops = Find(s.desktop)->children;
        for (HWND t : tops)
            if (Window* o = Find(t); o != nullptr && o->owner == hwnd) DestroyWindow(t);
    }
    if ((w = Find(hwnd)) == nullptr) return TRUE;
    if (w->style & WS_VISIBLE) {
        GeometryChange change;
        // The bit changes between the construction of GeometryChange and its Commit, as in
        // SetWindowLong, so the change spans both states.
        w->style &= ~WS_VISIBLE;
        change.Commit();
    }
    if (s.active == hwnd) ActivateOtherThan(hwnd);
    RemoveFocusFrom(hwnd);
    if (s.capture && IsDescendant(hwnd, s.capture)) s.capture = HWND();

    // The parent hears WM_DESTROY before its children, but WM_NCDESTROY after them. For P with
    // child C the order is P WM_DESTROY, C WM_DESTROY, C WM_NCDESTROY, P WM_NCDESTROY.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if ((w = Find(hwnd)) != nullptr) {
        const std::vector<HWND> children = w->children;
        for (HWND c : children) DestroyWindow(c);
    }
    if (Find(hwnd)) SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // Handlers run since the earlier check may have made the window active again.
    if (s.active == hwnd) s.active = HWND();
    Free(hwnd);
    return TRUE;
}

// A window being destroyed still counts until Free removes it from the table.
BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr ? TRUE : FALSE; }

void SetWindowText(HWND hwnd, LPCSTR lpsz) {
    // The text is not stored here: the window procedure decides what to do with WM_SETTEXT. Null
    // is sent as an empty string.
    SendMessage(hwnd, WM_SETTEXT, 0, win16::PointerToLParam(lpsz ? lpsz : ""));
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax) {
    if (lpsz == nullptr || cbMax <= 0) return 0;
    *lpsz = '\0';
    // The buffer already holds an empty string in case the procedure writes nothing. The size is
    // capped, so 70000 is passed as 65535.
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(cbMax, 0xFFFF)), win16::PointerToLParam(lpsz)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    // The result is the state before the call, TRUE if it was disabled. Asking for the state the
    // window already has sends no WM_ENABLE.
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (fEnable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!fEnable && !wasDisabled) {
        w->style |= WS_DISABLED;
        // Input never goes to a disabled window: the focus and the capture leave it.
        RemoveFocusFrom(hwnd);
        UserState& s = State();
        if (s.capture && IsDescendant(hwnd, s.capture)) s.capture = HWND();
        if (s.drag && IsDescendant(hwnd, s.drag->hwnd)) s.drag.reset();
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    // Only the window's own style counts; a disabled ancestor makes no difference here.
    return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

WORD GetWindowWord(HWND hwnd, int nOffset) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        return w->instance.value;
    case GWW_HWNDPARENT:
        // Goes through GetParent, so a pop-up reports its owner and not the desktop held in its
        // `parent` field.
        return GetParent(hwnd).value;
    case GWW_ID:
        return w->id;
    default:
        return 0;
    }
}

LONG GetWindowLong(HWND hwnd, int nOffset) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    if (nOffset == GWL_STYLE) return static_cast<LONG>(w->style);
    if (nOffset == GWL_EXSTYLE) return static_cast<LONG>(w->exStyle);
    return 0;
}

LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    const DWORD value = static_cast<DWORD>(nVal);
    if (nOffset == GWL_STYLE) {
        const DWORD old = w->style;
        // The exclusive-or picks out a flip of WS_VISIBLE in either direction; other style bits
        // are stored without a geometry change.
        if ((old ^ value) & WS_VISIBLE) {
            GeometryChange change;
            w->style = value;
            change.Commit();
        } else {
            w->style = value;
        }
        return static_cast<LONG>(old);
    }
    if (nOffset == GWL_EXSTYLE) {
        const DWORD old = w->exStyle;
        GeometryChange change;
        w->exStyle = value;
        // Reordering happens before Commit, so the new extended style and the new order belong to
        // one change.
        if (IsTopLevel(*w)) NormalizeTopLevelOrder();
        change.Commit();
        return static_cast<LONG>(old);
    }
    return 0;
}

int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName) {
    Window* w = Find(hwnd);
    if (w == nullptr || lpszClassName == nullptr || cchClassName <= 0) return 0;
    // One byte is kept for the terminator: "BUTTON" with a size of 4 copies "BUT" and returns 3.
    const std::size_t n = std::min(w->cls->name.size(), static_cast<std::size_t>(cchClassName - 1));
    std::memcpy(lpszClassName, w->cls->name.data(), n);
    lpszClassName[n] = '\0';
    return static_cast<int>(n);
}

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return HWND();
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetDesktopWindow() { return State().desktop; }

HWND GetWindow(HWND hwnd, UINT uRel) {
    Window* w = Find(hwnd);
    if (w == nullptr) return HWND();
    if (uRel == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
    if (uRel == GW_OWNER) return w->owner;
    // First, last, next and previous all work on the parent's list. The desktop has no parent, so
    // it gets null for them.
    Window* p = Find(w->parent);
    if (p == nullptr) return HWND();
    const auto& siblings = p->children;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (uRel) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        // Next means lower in Z-order. With siblings A, B, C from the top, B's next is C and its
        // previous is A, while C has no next.
        return it + 1 < siblings.end() ? *(it + 1) : HWND();
    case GW_HWNDPREV:
        return it != siblings.begin() ? *(it - 1) : HWND();
    default:
        return HWND();
    }
}
