// The system menu as state: one menu per window, its items' enabled, greyed and disabled flags, and the
// rule that a greyed or disabled Close makes SC_CLOSE do nothing.
//
// NOTES (classic behaviours left out): the menu does not open as a pop-up; items cannot be added or removed.
#include <algorithm>
#include <array>
#include <vector>
#include <unordered_map>

#include "win16/user/sysmenu.h"
#include "win16/user/window_identity.h"

namespace win16 {

namespace {

struct Item {
    UINT command;
    UINT flags;   // MF_GRAYED | MF_DISABLED
};

// The classic system menu's items, in order.
constexpr std::array<UINT, 7> kCommands = {SC_RESTORE, SC_MOVE,  SC_SIZE,    SC_MINIMIZE,
                                           SC_MAXIMIZE, SC_CLOSE, SC_TASKLIST};

struct SystemMenu {
    HWND owner;
    user::WindowIdentity window;   // so that a reused handle starts afresh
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
    for (UINT c : kCommands) items.push_back({c, 0});
    return items;
}

SystemMenu* MenuOf(HMENU hmenu) {
    auto it = AllMenus().byHandle.find(hmenu.value);
    return it == AllMenus().byHandle.end() ? nullptr : &it->second;
}

Item* FindItem(SystemMenu& menu, UINT id, UINT flags) {
    if (flags & MF_BYPOSITION) return id < menu.items.size() ? &menu.items[id] : nullptr;
    for (Item& item : menu.items)
        if (item.command == id) return &item;
    return nullptr;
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
