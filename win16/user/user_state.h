// USER's process-wide state: the window table, the classes, the queue, timers, handed-out DCs, focus,
// activation and input state. Internal to USER; every USER file reaches it through State().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/user/region.h"
#include "win16/user/user.h"

namespace win16::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
};

struct Window {
    HWND hwnd;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    HWND parent;  // the desktop for top-level windows
    HWND owner;  // top-level windows only
    WORD id = 0;  // child windows: the control id given as the menu argument
    HINSTANCE instance;
    Rect rect;  // window rectangle in the parent's client coordinates (screen coordinates at top level)
    std::vector<HWND> children;  // Z-order, topmost first

    Region invalid;  // client coordinates
    bool erasePending = false;
    bool frameInvalid = false;  // the non-client area needs WM_NCPAINT
    bool captionActive = false;  // as last told by WM_NCACTIVATE
    bool destroying = false;
};

// A device context handed out by GetDC, GetWindowDC or BeginPaint; its clip follows the window.
struct HandedOutDC {
    HDC hdc;
    HWND hwnd;
    bool wholeWindow = false;
    bool paint = false;
    Region paintArea;  // BeginPaint: screen rectangles being painted
};

struct Timer {
    HWND hwnd;
    UINT id = 0;
    UINT interval = 1;
    std::uint32_t due = 0;
    TIMERPROC proc = nullptr;
};

struct CaptionDrag {
    HWND hwnd;
    int offsetX = 0, offsetY = 0;  // cursor minus window origin
};

struct UserState {
    std::unordered_map<std::uint16_t, std::unique_ptr<Window>> windows;
    std::uint16_t lastHandle = 0;
    HWND desktop;

    std::vector<std::shared_ptr<const WindowClass>> classes;
    ATOM lastAtom = 0xC000;

    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    bool endedByBackend = false;

    std::vector<Timer> timers;
    UINT lastThreadTimer = 0;

    std::vector<HandedOutDC> dcs;

    HWND focus;
    HWND active;
    HWND activeBeforeAppLoss;
    bool appActive = false;

    HWND capture;
    HCURSOR cursor;
    bool cursorShown = true;
    bool cursorKnown = false;  // the backend has been told
    bool cursorCheckPending =
        false;  // windows changed under the cursor: WM_SETCURSOR and a mouse move at the next wait
    HWND cursorWindow;  // the window last found under the cursor
    BYTE keys[256] = {};  // bit 0x80: down, bit 0x01: toggled
    std::deque<backend::Event> lookahead;  // backend events taken early (the Text after a KeyDown)
    std::optional<CaptionDrag> drag;
    HWND lastClickWindow;
    UINT lastClickMessage = 0;
    std::uint32_t lastClickTime = 0;
    int lastClickX = 0, lastClickY = 0;

    std::vector<backend::TopLevelWindow> reportedTopLevels;
    std::vector<std::string> reportedTitles;

    std::vector<CREATESTRUCT*> creating;
    std::function<void(const MSG&, bool)> observer;
};

UserState& State();

Window* Find(HWND hwnd);
inline bool IsTopLevel(const Window& w) { return w.parent == State().desktop; }
// The top-level window that `hwnd` is or lies in.
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);  // true also for ancestor == hwnd

}  // namespace win16::user
