// The move that the system menu's Move starts: from the keyboard and with the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/win16/user/menu_session.h"

using namespace win16::testing;

// Move from the menu: the arrows move the window 8 pixels a press, Enter leaves it there, Esc puts it back,
// the mouse drags it and a click ends the move.
TEST(SystemMenu, MoveFromTheKeyboard) {
    struct Case {
        const char* what;
        void (*act)(MenuSession&);
        int dx, dy;
    };
    const Case cases[] = {
        {"arrows and Enter",
         [](MenuSession& s) {
             for (UINT k : {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN})
                 s.Backend().PressKey(static_cast<std::uint16_t>(k));
         },
         8, 16},
        {"arrows and Esc",
         [](MenuSession& s) {
             s.Backend().PressKey(VK_RIGHT);
             s.Backend().PressKey(VK_ESCAPE);
         },
         0, 0},
        {"the mouse and a click",
         [](MenuSession& s) {
             POINT p;
             GetCursorPos(&p);
             s.Backend().MoveMouse(p.x + 30, p.y + 12);
             s.Backend().MoveMouse(p.x + 40, p.y + 20);
             s.Backend().ButtonDown();
             s.Backend().ButtonUp();
         },
         40, 20},
    };
    for (const Case& c : cases) {
        MenuSession s(kDialogLike, /*carryOut=*/true);
        RECT before;
        GetWindowRect(s.hwnd, &before);
        s.Steps({[&] { s.Backend().PressKey('M'); }, [&] { c.act(s); }, [&] { s.Backend().PressKey('Q'); }});
        s.Backend().PressKey(VK_SPACE, /*alt=*/true);
        s.RunLoop();
        RECT after;
        GetWindowRect(s.hwnd, &after);
        EXPECT_EQ(after.left - before.left, c.dx) << c.what;
        EXPECT_EQ(after.top - before.top, c.dy) << c.what;
        EXPECT_EQ(after.right - after.left, before.right - before.left) << c.what;
        EXPECT_FALSE(GetCapture()) << c.what;
        EXPECT_EQ(s.MessageIdsTo(s.hwnd, {WM_KEYDOWN}), std::vector<UINT>{WM_KEYDOWN})
            << c.what << ": only the key after the move reaches the window";
    }
}
