// Pop-up menus inside USER: a menu window over its owner, tracked by the mouse and the keys in a loop of its
// own until an item is chosen or the menu is dismissed. The system menu opens one. Internal to USER.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "win16/user/region.h"
#include "win16/user/user.h"

namespace win16::user {

struct PopupMenuItem {
    std::string text;  // '&' before the underlined mnemonic, a tab before the shortcut's text; "" for a separator
    UINT command = 0;
    bool grayed = false;
};

struct PopupMenuRequest {
    HWND owner;  // the window the menu is for: the menu ends when it goes, hides or is disabled
    int x = 0, y = 0;  // the menu's top-left on the screen, moved as far as it takes to stay on it
    bool fromKeyboard = false;  // the first item starts selected
    Rect opener;  // what opened the menu (the system-menu box), on the screen: a press there ends
        // the menu, and the result says so
};

struct PopupMenuResult {
    UINT command = 0;  // the chosen item's, 0 when the menu was dismissed
    bool byMouse = false;  // chosen with the mouse, at `at` (screen coordinates)
    POINT at;
    bool openerPressed = false;  // dismissed by a press on the opener, at `pressTime` (the backend's clock)
    std::uint32_t pressTime = 0;
};

// Shows the menu without taking the activation or the focus and runs its loop: the mouse is captured (a move
// selects the item under it, a release on an item that is not greyed chooses it, a press elsewhere dismisses
// the menu); every key goes to the menu (the arrows, Home and End select, Enter chooses, a mnemonic letter
// chooses its item, Esc, Alt and F10 dismiss); every other message is dispatched as usual. The menu is gone
// when this returns.
PopupMenuResult TrackPopupMenu(std::span<const PopupMenuItem> items, const PopupMenuRequest& request);

// The next message of a loop that tracks the input itself (a menu, a move from the keyboard): false when the
// loop must end instead, because `window` went, was hidden or disabled, or the quit message came (it is posted
// again, for the loop outside).
bool NextTrackingMessage(HWND window, MSG& msg);

}  // namespace win16::user
