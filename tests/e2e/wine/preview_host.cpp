// preview_host SCR: what the screen-saver settings of Windows do with a preview, as a program of its own for
// the Wine tests. It makes a window with two panes, starts "SCR /p HWND" for each pane (two at once: the
// preview knows no single-instance rule), checks that each pane holds the preview's window, filling it, and
// shows the saver (black, with the sprites on it), that the mouse moved over a pane and a key pressed end
// neither preview, then closes its window and checks that both previews end with exit code 0. Prints what it
// finds; exit code 0 when all holds.
//
// Wine 8 draws no window of another process inside a window of this one (a child window of another process
// stays as its parent painted it): under Wine the pixels are not looked at, everything else is.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/e2e/wine/host_program.h"

namespace {

constexpr int kPaneWidth = 320, kPaneHeight = 240;
constexpr int kPanes = 2;

using host_program::PumpFor;

struct PaneLook {
    int black = 0;
    int lit = 0;  // any other colour: the sprites
};

// What the screen shows over `pane`: the preview draws into a window of another process, which only the
// screen holds together with the pane.
PaneLook Look(HWND pane) {
    PaneLook look;
    RECT r;
    GetClientRect(pane, &r);
    POINT origin{0, 0};
    ClientToScreen(pane, &origin);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right, r.bottom, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < r.right * r.bottom; ++i) ((pixels[i] & 0xFFFFFF) == 0 ? look.black : look.lit)++;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return look;
}

// Wine says so through an export of its own.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool Fail(const char* what) {
    std::printf("preview_host: %s\n", what);
    std::fflush(stdout);
    return false;
}

bool Run(const std::wstring& saver) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    // White, so that a pane nobody draws on is told from a black preview.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"PreviewHost";
    if (!RegisterClassW(&wc)) return Fail("cannot register the window class");
    const HWND host =
        CreateWindowExW(0, L"PreviewHost", L"Preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                        kPanes * (kPaneWidth + 20), kPaneHeight + 20, nullptr, nullptr, wc.hInstance, nullptr);
    if (!host) return Fail("cannot make the host window");
    HWND panes[kPanes];
    PROCESS_INFORMATION previews[kPanes]{};
    for (int i = 0; i < kPanes; ++i) {
        panes[i] =
            CreateWindowExW(0, L"PreviewHost", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10 + i * (kPaneWidth + 20),
                            10, kPaneWidth, kPaneHeight, host, nullptr, wc.hInstance, nullptr);
        if (!panes[i]) return Fail("cannot make a pane");
    }
    PumpFor(300);
    for (int i = 0; i < kPanes; ++i) {
        std::wstring line = L"\"" + saver + L"\" /p " + std::to_wstring(reinterpret_cast<UINT_PTR>(panes[i]));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(saver.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &previews[i]))
            return Fail("cannot start the saver");
    }
    PumpFor(3000);
    const bool pixels = !UnderWine();
    for (int i = 0; i < kPanes; ++i) {
        if (WaitForSingleObject(previews[i].hProcess, 0) == WAIT_OBJECT_0) return Fail("a preview ended by itself");
        const HWND preview = FindWindowExW(panes[i], nullptr, L"LarkoWindow", nullptr);
        if (!preview) return Fail("a pane holds no window of the preview");
        DWORD owner = 0;
        GetWindowThreadProcessId(preview, &owner);
        RECT pane, shown;
        GetClientRect(panes[i], &pane);
        GetWindowRect(preview, &shown);
        MapWindowPoints(nullptr, panes[i], reinterpret_cast<POINT*>(&shown), 2);
        std::printf("preview_host: pane %d holds window %p of process %lu at %ld,%ld %ldx%ld\n", i,
                    static_cast<void*>(preview), static_cast<unsigned long>(owner), shown.left, shown.top,
                    shown.right - shown.left, shown.bottom - shown.top);
        if (owner != previews[i].dwProcessId) return Fail("the pane's window is not the preview's");
        if (!IsWindowVisible(preview) || !EqualRect(&pane, &shown)) return Fail("the preview does not fill its pane");
        if (!pixels) continue;
        const PaneLook look = Look(panes[i]);
        std::printf("preview_host: pane %d: %d black pixels, %d others\n", i, look.black, look.lit);
        if (look.black < kPaneWidth * kPaneHeight * 9 / 10)
            return Fail("a pane is not black: the preview did not draw");
        if (look.lit == 0) return Fail("a pane is all black: no sprite was drawn");
    }
    if (!pixels)
        std::puts("preview_host: under Wine, which draws no window of another process here: pixels not looked at");

    // The mouse over the first pane and a key: a preview ends on neither.
    POINT middle{kPaneWidth / 2, kPaneHeight / 2};
    ClientToScreen(panes[0], &middle);
    SetCursorPos(middle.x, middle.y);
    PumpFor(200);
    SetCursorPos(middle.x + 15, middle.y + 10);
    INPUT key[2]{};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = 'A';
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof key[0]);
    PumpFor(1500);
    for (int i = 0; i < kPanes; ++i)
        if (WaitForSingleObject(previews[i].hProcess, 0) == WAIT_OBJECT_0) return Fail("input ended a preview");

    // The settings dialog closes: its panes go, and so must the previews.
    const DWORD closedAt = GetTickCount();
    DestroyWindow(host);
    for (int i = 0; i < kPanes; ++i) {
        if (WaitForSingleObject(previews[i].hProcess, 10000) != WAIT_OBJECT_0)
            return Fail("a preview still runs 10 s after its window went");
        DWORD code = 1;
        GetExitCodeProcess(previews[i].hProcess, &code);
        std::printf("preview_host: preview %d ended with exit code %lu, %lu ms after its window went\n", i,
                    static_cast<unsigned long>(code), static_cast<unsigned long>(GetTickCount() - closedAt));
        if (code != 0) return Fail("a preview ended with another exit code than 0");
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: preview_host SAVER.scr\n", stderr);
        return 2;
    }
    return Run(host_program::Wide(argv[1])) ? 0 : 1;
}
