// A sample window class for USER's tests: DefWindowProc behaviour, with a few answers a test can change.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/support/win16/drivers/headless/headless_session.h"
#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

namespace win16::testing {

struct SampleWindowBehaviour {
    bool refuseDeactivation = false;  // WM_NCACTIVATE(FALSE) answers FALSE
    // When set, WM_PAINT fills the whole client area with this colour through BeginPaint (so only the
    // invalid part changes).
    std::optional<COLORREF> paintColour;
    std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;  // called before the default
};

inline SampleWindowBehaviour& SampleBehaviour() {
    static SampleWindowBehaviour b;
    return b;
}

inline LRESULT SampleWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SampleWindowBehaviour& b = SampleBehaviour();
    if (b.onMessage) b.onMessage(hwnd, msg, wParam, lParam);
    if (msg == WM_NCACTIVATE && !wParam && b.refuseDeactivation) return FALSE;
    if (msg == WM_PAINT && b.paintColour) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 2000, 2000};
        HBRUSH brush = CreateSolidBrush(*b.paintColour);
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A headless session with the sample class registered (black background, arrow cursor).
class SampleSession : public HeadlessSession {
public:
    explicit SampleSession(int width = 640, int height = 480) : HeadlessSession(width, height) {
        SampleBehaviour() = {};
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = SampleWindowProc;
        wc.hInstance = ProgramInstance();
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.hbrBackground = GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "Sample";
        RegisterClass(&wc);
    }
    ~SampleSession() { SampleBehaviour() = {}; }

    HWND Child(HWND parent, int x, int y, int cx, int cy, int id = 1, DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindow("Sample", "", style, x, y, cx, cy, parent, HMENU(static_cast<std::uint16_t>(id)),
                            ProgramInstance(), nullptr);
    }

    HWND Popup(int x, int y, int cx, int cy, DWORD style = WS_POPUP, DWORD exStyle = 0, HWND owner = HWND()) {
        return CreateWindowEx(exStyle, "Sample", "Sample", style, x, y, cx, cy, owner, HMENU(), ProgramInstance(),
                              nullptr);
    }
};

inline std::vector<UINT> Ids(const std::vector<RecordedMessage>& ms) {
    std::vector<UINT> out;
    for (const auto& m : ms) out.push_back(m.message);
    return out;
}

}  // namespace win16::testing
