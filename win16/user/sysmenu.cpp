// The system menu: one menu per window with its items' enabled, greyed and disabled flags, the rule that a
// greyed or disabled Close makes SC_CLOSE do nothing, the pop-up that a press on the system-menu box or
// Alt+Space opens, and the move from the keyboard that its Move starts.
//
// NOTES (classic behaviours left out): items cannot be added or removed; there is no Switch To (no task
// list); Restore, Size, Minimize and Maximize do nothing, since windows are neither sized by the user nor
// minimized nor maximized here; the move shows the window itself moving, not an outline.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/user/nonclient.h"
#include "win16/user/popup_menu.h"
#include "win16/user/sysmenu.h"
#include "win16/user/window_identity.h"
#include "win16/user/window_pos.h"

namespace win16 {

namespace {

struct Item {
    UINT command;  // 0 for the separator
    UINT flags;  // MF_GRAYED | MF_DISABLED
};

struct Entry {
    UINT command;
    const char* text;
};

// The classic system menu's items, in order.
constexpr std::array<Entry, 7> kEntries = {{{SC_RESTORE, "&Restore"},
                                            {SC_MOVE, "&Move"},
                                            {SC_SIZE, "&Size"},
                                            {SC_MINIMIZE, "Mi&nimize"},
                                            {SC_MAXIMIZE, "Ma&ximize"},
                                            {0, ""},
                                            {SC_CLOSE, "&Close\tAlt+F4"}}};

constexpr std::uint32_t kDoubleClickTime = 500;
constexpr int kKeyboardMoveStep = 8;

struct SystemMenu {
    HWND owner;
    user::WindowIdentity window;  // so that a reused handle starts afresh
    std::vector<Item> items;
};

struct Menus {
    std::unordered_map<std::uint16_t, SystemMenu> byHandle;
    std::unordered_map<std::uint16_t, std::uint16_t> handleOfWindow;
    std::uint16_t lastHandle = 0;
};

Menus& AllMenus() {
    static Menus menus;
    return menus;
}

std::vector<Item> DefaultItems() {
    std::vector<Item> items;
    for (const Entry& e : kEntries) items.push_back({e.command, 0});
    return items;
}

SystemMenu* MenuOf(HMENU hmenu) {
    auto it = AllMenus().byHandle.find(hmenu.value);
    return it == AllMenus().byHandle.end() ? nullptr : &it->second;
}

Item* FindItem(SystemMenu& menu, UINT id, UINT flags) {
    if (flags & MF_BYPOSITION) return id < menu.items.size() ? &menu.items[id] : nullptr;
    for (Item& item : menu.items)
        if (item.command == id && id != 0) return &item;
    return nullptr;
}

// Greyed where the window's styles say the command cannot apply, or where the program greyed it.
bool GreyedByStyle(UINT command, DWORD style) {
    const bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
    switch (command) {
    case SC_RESTORE:
        return !minimized && !maximized;
    case SC_MOVE:
        return maximized;
    case SC_SIZE:
        return !(style & WS_THICKFRAME) || minimized || maximized;
    case SC_MINIMIZE:
        return !(style & WS_MINIMIZEBOX) || minimized;
    case SC_MAXIMIZE:
        return !(style & WS_MAXIMIZEBOX) || maximized;
    default:
        return false;
    }
}

// The menu of a window, forgetting one left behind by an earlier window with the same handle.
SystemMenu* MenuOfWindow(HWND hwnd) {
    Menus& menus = AllMenus();
    auto it = menus.handleOfWindow.find(hwnd.value);
    if (it == menus.handleOfWindow.end()) return nullptr;
    SystemMenu* menu = MenuOf(HMENU{it->second});
    if (menu && menu->window.StillNames(hwnd)) return menu;
    menus.byHandle.erase(it->second);
    menus.handleOfWindow.erase(it);
    return nullptr;
}

}  // namespace

bool SystemCommandAllowed(HWND hwnd, WPARAM command) {
    if ((command & 0xFFF0) != SC_CLOSE) return true;
    SystemMenu* menu = MenuOfWindow(hwnd);
    Item* close = menu ? FindItem(*menu, SC_CLOSE, MF_BYCOMMAND) : nullptr;
    return !close || !(close->flags & (MF_GRAYED | MF_DISABLED));
}

void ForgetSystemMenu(HWND hwnd) {
    Menus& menus = AllMenus();
    auto it = menus.handleOfWindow.find(hwnd.value);
    if (it == menus.handleOfWindow.end()) return;
    menus.byHandle.erase(it->second);
    menus.handleOfWindow.erase(it);
}

void TrackSystemMenu(HWND hwnd, bool fromKeyboard) {
    const user::Window* w = user::Find(hwnd);
    if (w == nullptr || !(w->style & WS_SYSMENU) || !IsWindowVisible(hwnd)) return;
    const SystemMenu* menu = MenuOfWindow(hwnd);
    std::vector<user::PopupMenuItem> items;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const UINT flags = menu ? menu->items[i].flags : 0;
        items.push_back({kEntries[i].text, kEntries[i].command,
                         (flags & (MF_GRAYED | MF_DISABLED)) != 0 || GreyedByStyle(kEntries[i].command, w->style)});
    }
    // Below the system-menu box, its frame line on the caption's line and the frame's inner line; at the
    // window's corner for a window without a caption.
    const user::Rect window = user::WindowScreenRect(*w);
    user::Rect box = user::SystemMenuBox(*w);
    if (!box.empty()) box = backend::Offset(box, window.left, window.top);
    user::PopupMenuRequest request;
    request.owner = hwnd;
    request.x = box.empty() ? window.left : box.left - 1;
    request.y = box.empty() ? window.top : box.bottom;
    request.fromKeyboard = fromKeyboard;
    request.opener = box;
    const std::uint32_t opened = backend::Current().Now();
    const user::PopupMenuResult chosen = user::TrackPopupMenu(items, request);
    if (chosen.openerPressed && !fromKeyboard && chosen.pressTime - opened <= kDoubleClickTime) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (chosen.command != 0) {
        const LPARAM at =
            chosen.byMouse ? MAKELPARAM(static_cast<WORD>(chosen.at.x), static_cast<WORD>(chosen.at.y)) : 0;
        SendMessage(hwnd, WM_SYSCOMMAND, chosen.command, at);
    }
}

void MoveWindowFromKeyboard(HWND hwnd) {
    // As with a drag by the caption, only a top-level window with a caption is moved by the user.
    const user::Window* w = user::Find(hwnd);
    if (w == nullptr || !user::IsTopLevel(*w) || !user::HasCaption(w->style)) return;
    RECT start;
    GetWindowRect(hwnd, &start);
    const int width = start.right - start.left, height = start.bottom - start.top;
    int x = start.left, y = start.top;
    POINT last;
    GetCursorPos(&last);
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    while (!done && GetCapture() == hwnd && user::NextTrackingMessage(hwnd, msg)) {
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_LEFT:
                x -= kKeyboardMoveStep;
                break;
            case VK_RIGHT:
                x += kKeyboardMoveStep;
                break;
            case VK_UP:
                y -= kKeyboardMoveStep;
                break;
            case VK_DOWN:
                y += kKeyboardMoveStep;
                break;
            case VK_RETURN:
                done = true;
                break;
            case VK_ESCAPE:
                x = start.left;
                y = start.top;
                done = true;
                break;
            default:
                break;
            }
            MoveWindow(hwnd, x, y, width, height, TRUE);
            break;
        case WM_MOUSEMOVE:
            x += msg.pt.x - last.x;
            y += msg.pt.y - last.y;
            last = msg.pt;
            MoveWindow(hwnd, x, y, width, height, TRUE);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            done = true;
            break;
        default:
            // Every other key and mouse message belongs to the move and ends here.
            if ((msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) &&
                (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST))
                DispatchMessage(&msg);
            break;
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace win16

HMENU GetSystemMenu(HWND hwnd, BOOL fRevert) {
    using namespace win16;
    if (!IsWindow(hwnd)) return HMENU{};
    SystemMenu* menu = MenuOfWindow(hwnd);
    if (fRevert) {
        if (menu) menu->items = DefaultItems();
        return HMENU{};
    }
    Menus& menus = AllMenus();
    if (menu) return HMENU{menus.handleOfWindow[hwnd.value]};
    std::uint16_t handle = menus.lastHandle;
    do {
        handle = static_cast<std::uint16_t>(handle + 1);
    } while (handle == 0 || menus.byHandle.count(handle));
    menus.lastHandle = handle;
    menus.byHandle[handle] = SystemMenu{hwnd, user::WindowIdentity(hwnd), DefaultItems()};
    menus.handleOfWindow[hwnd.value] = handle;
    return HMENU{handle};
}

BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    using namespace win16;
    SystemMenu* menu = MenuOf(hmenu);
    Item* item = menu ? FindItem(*menu, idEnableItem, uEnable) : nullptr;
    if (!item) return -1;
    const UINT previous = item->flags;
    item->flags = uEnable & (MF_GRAYED | MF_DISABLED);
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    using namespace win16;
    SystemMenu* menu = MenuOf(hmenu);
    Item* item = menu ? FindItem(*menu, idItem, fuFlags) : nullptr;
    return item ? item->flags : 0xFFFF;
}
