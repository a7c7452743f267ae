// The system menu: the pop-up that a press on the system-menu box or Alt+Space opens, its items greyed as the
// window's styles and its Close say, the mouse and the keys in it, the WM_SYSCOMMAND it sends and the double
// click on the box (the move that its Move starts: sysmenu_move_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/win16/user/menu_session.h"

using namespace win16::testing;

TEST(SystemMenu, APressOnTheBoxDropsTheMenuBelowItWithoutTakingTheActivationOrTheFocus) {
    MenuSession s;
    HWND menu;
    RECT menuRect{}, window{};
    bool captionActive = false;
    s.Steps({[&] {
        menu = OpenMenu();
        ASSERT_TRUE(menu);
        GetWindowRect(menu, &menuRect);
        GetWindowRect(s.hwnd, &window);
        EXPECT_EQ(GetWindow(menu, GW_OWNER), s.hwnd);
        EXPECT_EQ(GetActiveWindow(), s.hwnd);
        EXPECT_EQ(GetFocus(), s.hwnd);
        EXPECT_EQ(GetCapture(), menu);
        // The caption is still drawn active.
        captionActive = s.Backend().Pixel(window.left + 100, window.top + 5) == 0x000080u;
        EXPECT_EQ(s.Backend().TopLevels().front().window.id, menu.value) << "the menu is not in front";
        s.Backend().PressKey(VK_ESCAPE);
    }});
    s.ClickBox();
    s.RunUntilIdle();
    EXPECT_TRUE(captionActive);
    EXPECT_EQ(menuRect.left, window.left) << "on the frame's inner line";
    EXPECT_EQ(menuRect.top, window.top + 19) << "on the caption's line";
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_FALSE(GetCapture());
    EXPECT_TRUE(s.Commands().empty());
    EXPECT_TRUE(s.MessageIdsTo(s.hwnd, {WM_NCACTIVATE, WM_ACTIVATE}).empty());
    const auto ms = s.MessagesTo(s.hwnd);
    ASSERT_FALSE(ms.empty());
    EXPECT_EQ(ms.front().message, WM_NCHITTEST);
    std::vector<RecordedMessage> opening;
    for (const auto& m : ms)
        if (m.message == WM_NCLBUTTONDOWN || m.message == WM_SYSCOMMAND) opening.push_back(m);
    ASSERT_EQ(Ids(opening), (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND}));
    EXPECT_EQ(opening[1].wParam, SC_MOUSEMENU | HTSYSMENU);
    EXPECT_TRUE(opening[1].sent);
    EXPECT_EQ(opening[1].lParam, MAKELPARAM(s.Box().x, s.Box().y));
}

// Which items can be chosen, by their mnemonics, for each kind of window: a chosen item sends its command
// and ends the menu; a greyed one does neither.
TEST(SystemMenu, ItemsAreGreyedAsTheWindowsStylesAndItsCloseSay) {
    struct Case {
        const char* what;
        DWORD style;
        bool closeGreyed;
        std::vector<WPARAM> enabled;
    };
    const Case cases[] = {
        {"a dialog", kDialogLike, false, {SC_MOVE, SC_CLOSE}},
        {"a dialog with its Close greyed", kDialogLike, true, {SC_MOVE}},
        {"a sizable window with both boxes",
         kDialogLike | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         false,
         {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}},
        {"a maximized one",
         kDialogLike | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MAXIMIZE,
         false,
         {SC_RESTORE, SC_MINIMIZE, SC_CLOSE}},
    };
    const struct {
        UINT key;
        WPARAM command;
    } items[] = {{'R', SC_RESTORE},  {'M', SC_MOVE},     {'S', SC_SIZE},
                 {'N', SC_MINIMIZE}, {'X', SC_MAXIMIZE}, {'C', SC_CLOSE}};
    for (const Case& c : cases) {
        MenuSession s(c.style);
        if (c.closeGreyed) EnableMenuItem(GetSystemMenu(s.hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        std::vector<std::function<void()>> steps;
        for (const auto& item : items) {
            steps.push_back([&s] { s.Backend().PressKey(VK_SPACE, /*alt=*/true); });
            // A greyed item leaves the menu open: Esc ends it; after a chosen one Esc goes to the window.
            steps.push_back([&s, key = item.key] { s.Backend().PressKey(static_cast<std::uint16_t>(key)); });
            steps.push_back([&s] {
                if (OpenMenu()) s.Backend().PressKey(VK_ESCAPE);
            });
        }
        s.Steps(steps);
        s.RunLoop();
        EXPECT_FALSE(OpenMenu()) << c.what;
        EXPECT_EQ(s.Commands(), c.enabled) << c.what;
        EXPECT_EQ(s.MessageIdsTo(s.hwnd, {WM_SYSCOMMAND}).size(), 6 + c.enabled.size()) << c.what << ": six openings";
    }
}

TEST(SystemMenu, ClickingCloseClosesTheWindowOnceTheMenuIsGone) {
    MenuSession s(kDialogLike, /*carryOut=*/true);
    HWND menu;
    POINT p{};
    bool menuGoneAtTheCommand = false;
    g_onCommand = [&](WPARAM command) {
        if (command == SC_CLOSE) menuGoneAtTheCommand = !IsWindow(menu) && !GetCapture();
    };
    s.Steps({[&] {
        menu = OpenMenu();
        ASSERT_TRUE(menu);
        p = OnLastItem(menu);
        s.Backend().Click(p.x, p.y);
    }});
    s.ClickBox();
    s.RunUntilIdle();
    EXPECT_FALSE(IsWindow(s.hwnd));
    std::vector<RecordedMessage> ms;
    for (const auto& m : s.MessagesTo(s.hwnd))
        if (m.message == WM_SYSCOMMAND || m.message == WM_CLOSE || m.message == WM_DESTROY) ms.push_back(m);
    ASSERT_EQ(Ids(ms), (std::vector<UINT>{WM_SYSCOMMAND, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(ms[1].wParam, SC_CLOSE);
    EXPECT_EQ(ms[1].lParam, MAKELPARAM(p.x, p.y)) << "chosen with the mouse, there";
    EXPECT_TRUE(menuGoneAtTheCommand);
}

TEST(SystemMenu, PressOnTheBoxDragToCloseAndReleaseChoosesIt) {
    MenuSession s;
    s.Steps({[&] {
        const POINT p = OnLastItem(OpenMenu());
        s.Backend().MoveMouse(p.x, p.y - 3);
        s.Backend().MoveMouse(p.x, p.y);
        s.Backend().ButtonUp();
    }});
    s.Backend().MoveMouse(s.Box().x, s.Box().y);
    s.Backend().ButtonDown();
    s.RunUntilIdle();
    EXPECT_EQ(s.Commands(), std::vector<WPARAM>{SC_CLOSE});
    EXPECT_FALSE(OpenMenu());
}

// What ends the menu without a command: a press outside it, a second press on the box after the double-click
// time, Esc, Alt, F10; a click on a greyed item, the release of the opening press and an unknown letter leave
// it open.
TEST(SystemMenu, DismissedWithoutACommand) {
    struct Case {
        const char* what;
        void (*act)(MenuSession&, HWND menu);
        bool stillOpen;
    };
    const Case cases[] = {
        {"a press outside", [](MenuSession& s, HWND) { s.Backend().Click(500, 400); }, false},
        {"a right press outside",
         [](MenuSession& s, HWND) { s.Backend().Click(500, 400, win16::backend::MouseButton::Right); }, false},
        {"the box again, slowly",
         [](MenuSession& s, HWND) {
             s.Backend().Advance(600);
             s.ClickBox();
         },
         false},
        {"Esc", [](MenuSession& s, HWND) { s.Backend().PressKey(VK_ESCAPE); }, false},
        {"Alt", [](MenuSession& s, HWND) { s.Backend().PressKey(VK_MENU, /*alt=*/true); }, false},
        {"F10", [](MenuSession& s, HWND) { s.Backend().PressKey(VK_F10); }, false},
        {"a click on Size, greyed",
         [](MenuSession& s, HWND menu) {
             RECT r;
             GetWindowRect(menu, &r);
             const int row = (r.bottom - r.top - 2 - 2 - 8) / 6;  // six items and a separator
             s.Backend().Click(r.left + 30, r.top + 1 + 2 * row + row / 2);
         },
         true},
        {"a letter of no item", [](MenuSession& s, HWND) { s.Backend().PressKey('Q'); }, true},
        {"the opening press's release", [](MenuSession&, HWND) {}, true},
    };
    for (const Case& c : cases) {
        MenuSession s;
        bool open = false;
        s.Steps({[&] { c.act(s, OpenMenu()); },
                 [&] {
                     open = static_cast<bool>(OpenMenu());
                     if (open) s.Backend().PressKey(VK_ESCAPE);
                 }});
        s.ClickBox();
        s.RunUntilIdle();
        EXPECT_EQ(open, c.stillOpen) << c.what;
        EXPECT_FALSE(OpenMenu()) << c.what;
        EXPECT_TRUE(s.Commands().empty()) << c.what;
        EXPECT_TRUE(IsWindow(s.hwnd)) << c.what;
        EXPECT_EQ(GetActiveWindow(), s.hwnd) << c.what;
    }
}

// The keyboard: from Alt+Space the first item is selected; the arrows go round the items past the separator,
// Enter chooses, and the keys never reach the window while the menu is open.
TEST(SystemMenu, ArrowsAndEnterChooseAndTheKeysStayWithTheMenu) {
    struct Case {
        std::vector<UINT> keys;
        WPARAM chosen;  // 0: Enter on a greyed item chooses nothing
    };
    const Case cases[] = {
        {{VK_RETURN}, 0},  // Restore, greyed
        {{VK_DOWN, VK_RETURN}, SC_MOVE},
        {{VK_UP, VK_RETURN}, SC_CLOSE},  // round the top
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, SC_CLOSE},  // past the separator
        {{VK_UP, VK_DOWN, VK_DOWN, VK_RETURN}, SC_MOVE},  // round the bottom
        {{VK_END, VK_UP, VK_HOME, VK_DOWN, VK_RETURN}, SC_MOVE},
    };
    for (const Case& c : cases) {
        MenuSession s;
        s.Steps({[&] {
                     for (UINT k : c.keys) s.Backend().PressKey(static_cast<std::uint16_t>(k));
                 },
                 [&] {
                     if (OpenMenu()) s.Backend().PressKey(VK_ESCAPE);
                 }});
        s.Backend().PressKey(VK_SPACE, /*alt=*/true);
        s.RunUntilIdle();
        EXPECT_EQ(s.Commands(), c.chosen ? std::vector<WPARAM>{c.chosen} : std::vector<WPARAM>{});
        for (const auto& m : s.MessagesTo(s.hwnd)) {
            if (m.message == WM_SYSCOMMAND && (m.wParam & 0xFFF0) != SC_KEYMENU) {
                EXPECT_EQ(m.lParam, 0);
            }
            if (m.message == WM_KEYDOWN) ADD_FAILURE() << "a key reached the window: " << m.wParam;
        }
    }
}

TEST(SystemMenu, AltSpaceInAChildOpensTheTopLevelWindowsMenu) {
    MenuSession s;
    HWND child = s.Child(s.hwnd, 10, 10, 50, 20);
    SetFocus(child);
    s.Steps({[&] { s.Backend().PressKey('C'); }});
    s.Backend().PressKey(VK_SPACE, /*alt=*/true);
    s.RunUntilIdle();
    EXPECT_EQ(s.Commands(), std::vector<WPARAM>{SC_CLOSE});
    std::vector<RecordedMessage> commands;
    for (const auto& m : s.MessagesTo(s.hwnd))
        if (m.message == WM_SYSCOMMAND) commands.push_back(m);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, SC_KEYMENU);
    EXPECT_EQ(commands[0].lParam, ' ');
    EXPECT_TRUE(commands[0].sent);
    std::vector<WPARAM> keys;
    for (const auto& m : s.MessagesTo(child))
        if (m.message == WM_SYSKEYDOWN || m.message == WM_KEYDOWN) keys.push_back(m.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_MENU, VK_SPACE})) << "the focus hands Alt+Space on; C is the menu's";
}

TEST(SystemMenu, AWindowWithoutOneOpensNone) {
    MenuSession s(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    bool opened = false;
    s.Steps({[&] { opened = static_cast<bool>(OpenMenu()); }});
    s.Backend().PressKey(VK_SPACE, /*alt=*/true);
    s.ClickBox();
    s.RunUntilIdle();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(IsWindow(s.hwnd));
}

// The menu ends with the window it is for, and its own window is never activated, not even when the window it
// is for, unowned, goes first: a timer takes the window away while the menu is open.
TEST(SystemMenu, EndsWhenItsWindowGoesAndIsNeverActivated) {
    struct Case {
        const char* what;
        void (*takeAway)(HWND);
        bool keepsTheActivation;  // a disabled window stays the active one
    };
    const Case cases[] = {
        {"destroyed", [](HWND h) { DestroyWindow(h); }, false},
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, false},
        {"disabled", [](HWND h) { EnableWindow(h, FALSE); }, true},
    };
    static void (*takeAway)(HWND) = nullptr;
    for (const Case& c : cases) {
        MenuSession s;
        HWND other = s.Popup(400, 300, 100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE);
        SetActiveWindow(s.hwnd);
        s.RunUntilIdle();
        s.ClearMessages();
        takeAway = c.takeAway;
        HWND menu;
        s.Steps({[&] {
            menu = OpenMenu();
            SetTimer(HWND(), 1, 10, [](HWND, UINT, UINT, DWORD) {
                KillTimer(HWND(), 1);
                for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                    if (ClassOf(w) == "MenuTest") return takeAway(w);
            });
        }});
        s.ClickBox();
        s.RunFor(100);
        EXPECT_TRUE(menu) << c.what;
        EXPECT_FALSE(IsWindow(menu)) << c.what;
        EXPECT_FALSE(GetCapture()) << c.what;
        EXPECT_TRUE(s.MessageIdsTo(menu, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}).empty()) << c.what;
        EXPECT_EQ(GetActiveWindow(), c.keepsTheActivation ? s.hwnd : other) << c.what;
        EXPECT_TRUE(s.Commands().empty()) << c.what;
    }
}

TEST(SystemMenu, TheMenuIsDrawnInTheClassicColours) {
    MenuSession s;
    std::uint32_t background = 0, frame = 0, shadow = 0, selected = 0, below = 0;
    s.Steps({[&] {
                 const HWND menu = OpenMenu();
                 RECT r;
                 GetWindowRect(menu, &r);
                 frame = s.Backend().Pixel(r.left + 20, r.top);
                 background = s.Backend().Pixel(r.left + 4, r.top + 4);
                 shadow = s.Backend().Pixel(r.right - 1, r.bottom - 5);
                 below = s.Backend().Pixel(r.left + 1, r.bottom - 1);  // the shadow's corner keeps what is below
                 s.Backend().PressKey(VK_DOWN);
             },
             [&] {
                 RECT r;
                 GetWindowRect(OpenMenu(), &r);
                 selected = s.Backend().Pixel(r.left + 4, r.top + 4);  // Restore, greyed and selected
                 s.Backend().PressKey(VK_ESCAPE);
             }});
    s.ClickBox();
    s.RunUntilIdle();
    EXPECT_EQ(frame, 0x000000u);
    EXPECT_EQ(background, 0xFFFFFFu);
    EXPECT_EQ(shadow, 0x808080u);
    EXPECT_EQ(below, 0xC0C0C0u) << "the window's light grey";
    EXPECT_EQ(selected, 0x000080u);
}
