// The system menu's tests: a captioned window that hears of every system command, and the steps that drive
// the menu's own loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/win16/user/sample_window.h"

namespace win16::testing {

inline constexpr DWORD kDialogLike = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A window that hears of every system command and carries out only those that open the menu, unless told to.
inline bool g_carryOutCommands = false;
inline std::function<void(WPARAM)> g_onCommand;

inline LRESULT MenuTestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOMMAND && g_onCommand) g_onCommand(wParam);
    if (msg == WM_SYSCOMMAND && !g_carryOutCommands) {
        const UINT command = wParam & 0xFFF0;
        if (command != SC_MOUSEMENU && command != SC_KEYMENU) return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct MenuSession : SampleSession {
    explicit MenuSession(DWORD style = kDialogLike, bool carryOut = false) {
        g_carryOutCommands = carryOut;
        WNDCLASS wc;
        wc.lpfnWndProc = MenuTestProc;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "MenuTest";
        RegisterClass(&wc);
        hwnd = CreateWindow("MenuTest", "Menu test", style, 100, 80, 240, 180, HWND(), HMENU(), HINSTANCE(), nullptr);
        RunUntilIdle();
        ClearMessages();
    }
    ~MenuSession() {
        g_carryOutCommands = false;
        g_onCommand = nullptr;
    }

    // Each step runs when a loop (the menu's own, or RunLoop's) waits for input; when none is left the loop
    // starves.
    void Steps(std::vector<std::function<void()>> steps) {
        auto list = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<std::size_t>(0);
        Backend().SetIdleHook([this, list, next] {
            if (*next >= list->size()) return false;
            (*list)[(*next)++]();
            if (!Backend().HasPendingInput()) {
                win16::backend::Event nudge;
                nudge.kind = win16::backend::Event::Kind::FocusGained;
                Backend().Push(nudge);
            }
            return true;
        });
    }

    // The program's message loop until the steps run out and the loop starves.
    void RunLoop() {
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    POINT Box() const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {static_cast<SHORT>(r.left + 9), static_cast<SHORT>(r.top + 9)};
    }
    void ClickBox() { Backend().Click(Box().x, Box().y); }

    // The system commands the window heard, in order, leaving out the ones that open the menu.
    std::vector<WPARAM> Commands() const {
        std::vector<WPARAM> out;
        for (const auto& m : MessagesTo(hwnd)) {
            if (m.message != WM_SYSCOMMAND) continue;
            const UINT c = m.wParam & 0xFFF0;
            if (c != SC_MOUSEMENU && c != SC_KEYMENU) out.push_back(m.wParam);
        }
        return out;
    }

    HWND hwnd;
};

inline std::string ClassOf(HWND hwnd) {
    char name[32] = "";
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// The open menu, the top-level window of the menu class, or none.
inline HWND OpenMenu() {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (ClassOf(w) == "#32768" && IsWindowVisible(w)) return w;
    return HWND();
}

// A point on the menu's last item (Close): just above the frame line and the shadow at the bottom.
inline POINT OnLastItem(HWND menu) {
    RECT r;
    GetWindowRect(menu, &r);
    return {static_cast<SHORT>(r.left + 30), static_cast<SHORT>(r.bottom - 8)};
}

}  // namespace win16::testing
